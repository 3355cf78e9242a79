#pragma once

namespace Kivo {

// The outcome of one HTTP transfer, as the caller polls it. The numbers are
// also what a demo stream records.
enum class HTTPResult : int {
    Done = 0,          // ended without a failure
    Idle = 1,          // constructed or reset, nothing started
    InProgress = 2,
    NotFound = 3,      // status 404
    OtherStatus = 4,   // a status other than 200 and 404, or no status line at all
    Aborted = 5,       // the caller aborted
    SocketFailure = 6, // socket unusable, or the connection broke before the body was complete
    HostNotFound = 7,
    ConnectFailed = 8,
    SendFailed = 9,
};

} // namespace Kivo
