#pragma once

// Reads one HTTP/1.x response as its bytes arrive: the status line, the
// headers, and a body that is chunked, has a Content-Length, or runs to the
// close of the connection.

#include "engine/app/http/HTTPResult.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace Kivo {

class HTTPResponseParser {
public:
    // A status, header or chunk-size line longer than this, or a status line and
    // headers longer together than the block limit, fail the response: a peer
    // that never ends a line must not grow memory without bound.
    static constexpr size_t kMaxLine = 8 * 1024;
    static constexpr size_t kMaxHeaderBlock = 64 * 1024;

    enum class State { NeedMore, Done, Failed };

    // Consumes bytes and appends the body bytes they complete to body.
    // Once Done or Failed, further bytes are ignored.
    State Feed(const char* data, size_t size, std::string& body);
    // The peer closed the connection: a body that runs to the close is now
    // complete; anything unfinished is a failure.
    State Finish();

    State GetState() const { return mState; }
    // NotFound, OtherStatus or SocketFailure once Failed.
    HTTPResult GetFailure() const { return mFailure; }
    // The Content-Length of the response; -1 when it gave none.
    int64_t GetExpectedLength() const { return mExpectedLength; }
    bool IsChunked() const { return mChunked; }

private:
    enum class Stage { StatusLine, Headers, ChunkSize, ChunkData, ChunkEnd, LengthBody, BodyToClose, End };

    // One complete line from the buffer, without its "\r\n"; false when none yet
    // (then mLineTooLong tells whether the unfinished line is past kMaxLine).
    bool TakeLine(std::string& line);
    void StatusLine(const std::string& line);
    void Header(const std::string& line);
    void BeginBody();
    State Fail(HTTPResult failure);

    Stage mStage = Stage::StatusLine;
    State mState = State::NeedMore;
    HTTPResult mFailure = HTTPResult::Done;
    std::string mBuffer; // received and not yet consumed
    size_t mPos = 0;     // parse position in mBuffer
    bool mChunked = false;
    int64_t mExpectedLength = -1;
    int64_t mRemaining = 0; // of the current chunk or of the Content-Length
    size_t mHeaderBytes = 0; // status line and headers so far, with their line ends
    bool mLineTooLong = false;
};

} // namespace Kivo
