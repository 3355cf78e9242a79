#pragma once

// A small HTTP client: sends one ready-made request on a worker thread of its
// own and reports a result that the caller polls. Every wait on the socket is
// bounded by 100 ms, so a stop or an abort is noticed within that time.

#include "engine/app/http/HTTPResult.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

namespace Kivo {

namespace Platform {
class Socket;
}

class HTTPTransfer {
public:
    HTTPTransfer();
    // Aborts a running transfer and waits for its worker.
    virtual ~HTTPTransfer();
    HTTPTransfer(const HTTPTransfer&) = delete;
    HTTPTransfer& operator=(const HTTPTransfer&) = delete;

    // Sends request (request line, headers, empty line and body, as they
    // stand) to host: a name, "name:port", or a URL whose host part is used.
    // Returns at once; the transfer runs on the worker.
    void SendRawRequest(const std::string& host, const std::string& request);
    // Poll until the result is neither Idle nor InProgress.
    HTTPResult PollResult();
    // The worker stops within 100 ms and the transfer ends as Aborted.
    void Abort();
    // Ends a running transfer and clears the object for a new one.
    void Reset();
    void ResetForUrl(const std::string& url);

    // The body received so far.
    std::string GetContent() const;
    int GetTransferId() const { return mTransferId; }

protected:
    void StartThread();
    void WaitFor();
    // Demo recording and playback of the result, on the caller's thread.
    void UpdateStatus();
    void Fail(HTTPResult result);
    // Waits until the socket is ready as asked; false (after Fail) on a socket
    // error. A stop request ends the wait with true: the caller checks stop.
    bool WaitForSocket(Platform::Socket& socket, bool readable, bool writable);
    void WorkerMain();
    static void ThreadProc(HTTPTransfer* transfer);

private:
    void Connect(Platform::Socket& socket);
    void SendAll(Platform::Socket& socket);
    void ReceiveResponse(Platform::Socket& socket);

    int mTransferId;
    std::string mSendBuffer;
    std::string mUrl;
    std::string mHost;
    int mPort = 80;
    std::string mPath;
    std::atomic<int64_t> mExpectedLength{0};

    mutable std::mutex mContentLock; // the worker appends while the caller may read
    std::string mContent;

    std::atomic<bool> mBusy{false};
    std::atomic<bool> mRunning{false};
    std::atomic<bool> mStop{false};
    std::atomic<bool> mAborted{false};
    std::atomic<HTTPResult> mResult{HTTPResult::Idle};
    HTTPResult mReportedResult = HTTPResult::Idle;
    std::thread mThread;
};

} // namespace Kivo
