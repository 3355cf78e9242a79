#include "engine/app/http/HTTPTransfer.h"

#include "engine/app/http/HTTPDemoHooks.h"
#include "engine/app/http/HTTPResponseParser.h"
#include "engine/platform/Socket.h"

#include <chrono>
#include <system_error>

namespace Kivo {

namespace {

constexpr int kSocketWaitMs = 100;
constexpr auto kPollSleep = std::chrono::milliseconds(20);
constexpr size_t kReceiveChunk = 256;

// The digits at the start of text, as the C library reads a number; no digits,
// or more than a port can hold, give 0.
int LeadingPort(const std::string& text) {
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') break;
        value = value * 10 + (c - '0');
        if (value > 65535) return 0;
    }
    return value;
}

} // namespace

HTTPTransfer::HTTPTransfer() : mTransferId(GetHTTPDemoHooks().NextTransferId()) {}

HTTPTransfer::~HTTPTransfer() {
    Abort();
    while (mRunning) std::this_thread::sleep_for(kPollSleep);
    if (mThread.joinable()) mThread.join();
}

void HTTPTransfer::Abort() {
    mAborted = true;
    mStop = true;
}

void HTTPTransfer::Fail(HTTPResult result) {
    mResult = result;
    mStop = true;
}

void HTTPTransfer::Reset() {
    if (mRunning) {
        Abort();
        WaitFor();
    }
    if (mThread.joinable()) mThread.join();
    mResult = HTTPResult::Idle;
    mReportedResult = HTTPResult::Idle;
    mTransferId = GetHTTPDemoHooks().NextTransferId();
    {
        std::lock_guard<std::mutex> lock(mContentLock);
        mContent.clear();
    }
    mStop = false;
    mAborted = false;
    mUrl.clear();
    mSendBuffer.clear();
    mPath.clear();
}

void HTTPTransfer::ResetForUrl(const std::string& url) {
    Reset();
    // A second id, as the demo streams recorded so far number their transfers.
    mTransferId = GetHTTPDemoHooks().NextTransferId();
    mUrl = url;
    mStop = false;
    mAborted = false;
    mResult = HTTPResult::InProgress;
    mExpectedLength = 0;
    mPort = 80;

    const size_t slashes = url.find("//");
    const size_t hostStart = slashes == std::string::npos ? 0 : slashes + 2;
    const size_t pathStart = url.find('/', hostStart);
    if (pathStart != std::string::npos) {
        mHost = url.substr(hostStart, pathStart - hostStart);
        mPath = url.substr(pathStart);
    } else {
        mHost = url.substr(hostStart);
        mPath.assign(1, '/'); // not = "/": g++ 12 warns falsely (-Wrestrict) there
    }
    const size_t colon = mHost.find(':');
    if (colon != std::string::npos) {
        mPort = LeadingPort(mHost.substr(colon + 1));
        mHost.resize(colon);
    }
}

void HTTPTransfer::SendRawRequest(const std::string& host, const std::string& request) {
    ResetForUrl(host);
    mSendBuffer = request;
    StartThread();
}

void HTTPTransfer::StartThread() {
    mBusy = true;
    if (GetHTTPDemoHooks().IsPlayingDemo()) return; // the result comes from the demo stream
    mRunning = true;
    try {
        mThread = std::thread(&HTTPTransfer::ThreadProc, this);
    } catch (const std::system_error&) {
        Fail(HTTPResult::SocketFailure);
        mRunning = false;
        mBusy = false;
    }
}

void HTTPTransfer::ThreadProc(HTTPTransfer* transfer) { transfer->WorkerMain(); }

void HTTPTransfer::WaitFor() {
    while (mBusy) {
        UpdateStatus();
        std::this_thread::sleep_for(kPollSleep);
    }
    if (mThread.joinable()) mThread.join();
}

HTTPResult HTTPTransfer::PollResult() {
    UpdateStatus();
    return mResult;
}

std::string HTTPTransfer::GetContent() const {
    std::lock_guard<std::mutex> lock(mContentLock);
    return mContent;
}

void HTTPTransfer::UpdateStatus() {
    HTTPDemoHooks& hooks = GetHTTPDemoHooks();
    if (hooks.IsPlayingDemo()) {
        HTTPResult played = HTTPResult::Idle;
        std::string content;
        if (hooks.TakeTransferResult(mTransferId, played, content)) {
            mResult = played;
            mReportedResult = played;
            std::lock_guard<std::mutex> lock(mContentLock);
            mContent = std::move(content);
        }
    } else if (hooks.IsRecordingDemo()) {
        const HTTPResult current = mResult;
        if (current != mReportedResult) {
            hooks.RecordTransferResult(mTransferId, current,
                                       current == HTTPResult::InProgress ? std::string() : GetContent());
            mReportedResult = current;
        }
    }
}

bool HTTPTransfer::WaitForSocket(Platform::Socket& socket, bool readable, bool writable) {
    while (!mStop) {
        switch (socket.Wait(readable, writable, kSocketWaitMs)) {
        case Platform::Socket::WaitResult::Ready:
            return true;
        case Platform::Socket::WaitResult::Error:
            Fail(HTTPResult::SocketFailure);
            return false;
        case Platform::Socket::WaitResult::Timeout:
            break;
        }
    }
    return true;
}

void HTTPTransfer::Connect(Platform::Socket& socket) {
    uint32_t address = 0;
    if (!Platform::ResolveHostIPv4(mHost, &address)) {
        Fail(HTTPResult::HostNotFound);
        return;
    }
    const Platform::Socket::ConnectStatus status = socket.StartConnect(address, mPort);
    if (status == Platform::Socket::ConnectStatus::Connected) return;
    if (status == Platform::Socket::ConnectStatus::Failed) {
        Fail(HTTPResult::ConnectFailed);
        return;
    }
    if (!WaitForSocket(socket, false, true)) {
        Fail(HTTPResult::ConnectFailed);
        return;
    }
    // A refused or unreachable connect shows up as the socket's pending error.
    if (!mStop && socket.ConnectError() != 0) Fail(HTTPResult::ConnectFailed);
}

void HTTPTransfer::SendAll(Platform::Socket& socket) {
    while (!mSendBuffer.empty() && !mStop) {
        if (!WaitForSocket(socket, false, true) || mStop) return;
        const long n = socket.Send(mSendBuffer.data(), mSendBuffer.size());
        if (n == Platform::Socket::kWouldBlock) continue;
        if (n < 1) {
            Fail(HTTPResult::SendFailed);
            return;
        }
        mSendBuffer.erase(0, static_cast<size_t>(n));
    }
}

void HTTPTransfer::ReceiveResponse(Platform::Socket& socket) {
    HTTPResponseParser parser;
    std::string body;
    char chunk[kReceiveChunk];
    HTTPResponseParser::State state = HTTPResponseParser::State::NeedMore;
    while (!mStop && state == HTTPResponseParser::State::NeedMore) {
        if (!WaitForSocket(socket, true, false) || mStop) return;
        const long n = socket.Receive(chunk, sizeof chunk);
        if (n == Platform::Socket::kWouldBlock) continue;
        if (n < 0) {
            Fail(HTTPResult::SocketFailure);
            return;
        }
        if (n == 0) {
            state = parser.Finish();
        } else {
            body.clear();
            state = parser.Feed(chunk, static_cast<size_t>(n), body);
            if (!body.empty()) {
                std::lock_guard<std::mutex> lock(mContentLock);
                mContent += body;
            }
        }
        mExpectedLength = parser.GetExpectedLength() < 0 ? 0 : parser.GetExpectedLength();
    }
    if (state == HTTPResponseParser::State::Failed) Fail(parser.GetFailure());
}

void HTTPTransfer::WorkerMain() {
    {
        Platform::Socket socket;
        if (!socket.Open()) Fail(HTTPResult::SocketFailure);
        if (!mStop) Connect(socket);
        if (!mStop) SendAll(socket);
        if (!mStop) ReceiveResponse(socket);
    } // the socket closes here
    if (mAborted) {
        Fail(HTTPResult::Aborted);
    } else {
        HTTPResult expected = HTTPResult::InProgress;
        mResult.compare_exchange_strong(expected, HTTPResult::Done);
    }
    mRunning = false;
    mBusy = false;
}

} // namespace Kivo
