#include "engine/app/http/HTTPResponseParser.h"

#include <algorithm>

namespace Kivo {

namespace {

char FoldCase(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoreCase(const std::string& a, const char* b) {
    size_t i = 0;
    for (; i < a.size() && b[i]; ++i)
        if (FoldCase(a[i]) != FoldCase(b[i])) return false;
    return i == a.size() && !b[i];
}

std::string TrimBlanks(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    const size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// Non-negative decimal or hexadecimal text, nothing else; false on overflow.
// Lengths beyond 2^48 are no body we could hold, so they count as overflow.
bool ParseCount(const std::string& text, int base, int64_t* value) {
    constexpr int64_t kLimit = int64_t(1) << 48;
    if (text.empty()) return false;
    int64_t result = 0;
    for (char c : text) {
        int digit;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        else return false;
        result = result * base + digit;
        if (result > kLimit) return false;
    }
    *value = result;
    return true;
}

} // namespace

HTTPResponseParser::State HTTPResponseParser::Fail(HTTPResult failure) {
    mFailure = failure;
    mState = State::Failed;
    mStage = Stage::End;
    return mState;
}

bool HTTPResponseParser::TakeLine(std::string& line) {
    const size_t end = mBuffer.find("\r\n", mPos);
    if (end == std::string::npos || end - mPos > kMaxLine) {
        // A "\r" at the very end may still be followed by its "\n".
        const size_t pending = mBuffer.size() - mPos;
        mLineTooLong = end != std::string::npos || pending > kMaxLine + 1;
        return false;
    }
    line.assign(mBuffer, mPos, end - mPos);
    mPos = end + 2;
    return true;
}

void HTTPResponseParser::StatusLine(const std::string& line) {
    // Anything but an HTTP/1.x status line means this is no response we understand.
    if (line.compare(0, 7, "HTTP/1.") != 0 || line.size() < 12) {
        Fail(HTTPResult::OtherStatus);
        return;
    }
    const std::string status = line.substr(9, 3);
    if (status == "404") Fail(HTTPResult::NotFound);
    else if (status != "200") Fail(HTTPResult::OtherStatus);
    else mStage = Stage::Headers;
}

void HTTPResponseParser::Header(const std::string& line) {
    if (line.empty()) {
        BeginBody();
        return;
    }
    const size_t colon = line.find(':');
    if (colon == std::string::npos) return;
    const std::string name = line.substr(0, colon);
    const std::string value = TrimBlanks(line.substr(colon + 1));
    if (EqualsIgnoreCase(name, "Transfer-Encoding")) {
        if (!EqualsIgnoreCase(value, "identity")) mChunked = true;
    } else if (EqualsIgnoreCase(name, "Content-Length")) {
        int64_t length;
        if (ParseCount(value, 10, &length)) mExpectedLength = length; // a bad length is no length
    }
}

void HTTPResponseParser::BeginBody() {
    if (mChunked) {
        mStage = Stage::ChunkSize;
    } else if (mExpectedLength >= 0) {
        mRemaining = mExpectedLength;
        mStage = Stage::LengthBody;
        if (mRemaining == 0) {
            mStage = Stage::End;
            mState = State::Done;
        }
    } else {
        mStage = Stage::BodyToClose;
    }
}

HTTPResponseParser::State HTTPResponseParser::Feed(const char* data, size_t size, std::string& body) {
    if (mState != State::NeedMore) return mState;
    mBuffer.append(data, size);
    std::string line;
    bool progress = true;
    while (progress && mState == State::NeedMore) {
        progress = false;
        const size_t available = mBuffer.size() - mPos;
        switch (mStage) {
        case Stage::StatusLine:
        case Stage::Headers:
            if (TakeLine(line)) {
                mHeaderBytes += line.size() + 2;
                if (mHeaderBytes > kMaxHeaderBlock) return Fail(HTTPResult::OtherStatus);
                if (mStage == Stage::StatusLine) StatusLine(line);
                else Header(line);
                progress = true;
            } else if (mLineTooLong || mHeaderBytes + available > kMaxHeaderBlock + 1) {
                return Fail(HTTPResult::OtherStatus);
            }
            break;
        case Stage::ChunkSize:
            if (!TakeLine(line)) {
                if (mLineTooLong) return Fail(HTTPResult::SocketFailure); // no chunk size we can read
            } else {
                // A chunk extension after ';' carries nothing we use.
                int64_t chunkSize;
                if (!ParseCount(TrimBlanks(line.substr(0, line.find(';'))), 16, &chunkSize))
                    return Fail(HTTPResult::SocketFailure);
                if (chunkSize == 0) {
                    mStage = Stage::End; // trailers, if any, are not read
                    mState = State::Done;
                } else {
                    mRemaining = chunkSize;
                    mStage = Stage::ChunkData;
                }
                progress = true;
            }
            break;
        case Stage::ChunkData:
        case Stage::LengthBody:
            if (available > 0) {
                const size_t n = static_cast<size_t>(std::min<int64_t>(mRemaining, static_cast<int64_t>(available)));
                body.append(mBuffer, mPos, n);
                mPos += n;
                mRemaining -= static_cast<int64_t>(n);
                if (mRemaining == 0) {
                    if (mStage == Stage::ChunkData) {
                        mStage = Stage::ChunkEnd;
                    } else {
                        mStage = Stage::End;
                        mState = State::Done;
                    }
                }
                progress = true;
            }
            break;
        case Stage::ChunkEnd:
            // The "\r\n" that closes a chunk's data; wait until both bytes are here.
            if (available >= 2) {
                mPos += 2;
                mStage = Stage::ChunkSize;
                progress = true;
            }
            break;
        case Stage::BodyToClose:
            if (available > 0) {
                body.append(mBuffer, mPos, available);
                mPos = mBuffer.size();
            }
            break;
        case Stage::End:
            break;
        }
    }
    // Drop what has been consumed, so a long body does not pile up here.
    if (mPos > 0 && mPos * 2 >= mBuffer.size()) {
        mBuffer.erase(0, mPos);
        mPos = 0;
    }
    return mState;
}

HTTPResponseParser::State HTTPResponseParser::Finish() {
    if (mState != State::NeedMore) return mState;
    if (mStage == Stage::BodyToClose) {
        mStage = Stage::End;
        mState = State::Done;
        return mState;
    }
    // Closed before a complete status line: no response at all. Later: cut short.
    return Fail(mStage == Stage::StatusLine ? HTTPResult::OtherStatus : HTTPResult::SocketFailure);
}

} // namespace Kivo
