#pragma once

// TCP client sockets in place of Winsock: IPv4, non-blocking from the start,
// every wait bounded so a caller can notice a stop request.

#include <cstddef>
#include <cstdint>
#include <string>

namespace Kivo::Platform {

// Resolves a dotted address or a host name to its first IPv4 address, in
// network byte order. False when the name has no IPv4 address.
bool ResolveHostIPv4(const std::string& host, uint32_t* address);

class Socket {
public:
    enum class ConnectStatus { Connected, InProgress, Failed };
    enum class WaitResult { Ready, Timeout, Error };
    // Send and Receive return a byte count, or one of these.
    static constexpr long kWouldBlock = -1;
    static constexpr long kFailed = -2;

    Socket() = default;
    ~Socket();
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;

    // A new non-blocking IPv4 TCP socket; false when none could be made.
    bool Open();
    bool IsOpen() const { return mFd >= 0; }
    void Close();

    // Starts connecting to the address (network byte order) and port. A
    // connection in progress is finished by waiting for writability and then
    // asking ConnectError.
    ConnectStatus StartConnect(uint32_t address, int port);
    // The pending error of the socket (0 once a connect has succeeded).
    int ConnectError() const;

    // Waits at most timeoutMs for the socket to become readable (a closed or
    // reset peer counts as readable) or writable, as asked. Error: the socket
    // reports an error condition or the wait itself failed.
    WaitResult Wait(bool readable, bool writable, int timeoutMs) const;

    // Never raises SIGPIPE; a closed peer is kFailed.
    long Send(const void* data, size_t size);
    // 0: the peer closed the connection.
    long Receive(void* buffer, size_t capacity);

private:
    intptr_t mFd = -1; // the system's socket handle, -1 when none
};

} // namespace Kivo::Platform
