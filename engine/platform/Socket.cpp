#include "engine/platform/Socket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Kivo::Platform {

bool ResolveHostIPv4(const std::string& host, uint32_t* address) {
    if (host.empty()) return false;
    in_addr dotted{};
    if (inet_pton(AF_INET, host.c_str(), &dotted) == 1) {
        *address = dotted.s_addr;
        return true;
    }
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || !found) return false;
    bool ok = false;
    for (addrinfo* entry = found; entry; entry = entry->ai_next) {
        if (entry->ai_family == AF_INET && entry->ai_addr) {
            *address = reinterpret_cast<const sockaddr_in*>(entry->ai_addr)->sin_addr.s_addr;
            ok = true;
            break;
        }
    }
    freeaddrinfo(found);
    return ok;
}

Socket::~Socket() { Close(); }

bool Socket::Open() {
    Close();
    mFd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_TCP);
    return mFd >= 0;
}

void Socket::Close() {
    if (mFd >= 0) ::close(mFd);
    mFd = -1;
}

Socket::ConnectStatus Socket::StartConnect(uint32_t address, int port) {
    if (mFd < 0 || port < 1 || port > 65535) return ConnectStatus::Failed;
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_port = htons(static_cast<uint16_t>(port));
    target.sin_addr.s_addr = address;
    int rc;
    do {
        rc = ::connect(mFd, reinterpret_cast<const sockaddr*>(&target), sizeof target);
    } while (rc != 0 && errno == EINTR);
    if (rc == 0) return ConnectStatus::Connected;
    return errno == EINPROGRESS ? ConnectStatus::InProgress : ConnectStatus::Failed;
}

int Socket::ConnectError() const {
    if (mFd < 0) return EBADF;
    int error = 0;
    socklen_t size = sizeof error;
    if (getsockopt(mFd, SOL_SOCKET, SO_ERROR, &error, &size) != 0) return errno;
    return error;
}

Socket::WaitResult Socket::Wait(bool readable, bool writable, int timeoutMs) const {
    if (mFd < 0) return WaitResult::Error;
    // poll rather than select: no limit on the descriptor's number.
    pollfd entry{};
    entry.fd = mFd;
    entry.events = static_cast<short>((readable ? POLLIN : 0) | (writable ? POLLOUT : 0));
    const int rc = ::poll(&entry, 1, timeoutMs);
    if (rc < 0) return errno == EINTR ? WaitResult::Timeout : WaitResult::Error;
    if (rc == 0) return WaitResult::Timeout;
    if (entry.revents & (POLLERR | POLLNVAL)) return WaitResult::Error;
    if (readable && (entry.revents & (POLLIN | POLLHUP))) return WaitResult::Ready;
    if (writable && (entry.revents & POLLOUT)) return WaitResult::Ready;
    if (entry.revents & POLLHUP) return WaitResult::Error; // hung up while waiting to write
    return WaitResult::Timeout;
}

long Socket::Send(const void* data, size_t size) {
    if (mFd < 0) return kFailed;
    ssize_t n;
    do {
        n = ::send(mFd, data, size, MSG_NOSIGNAL);
    } while (n < 0 && errno == EINTR);
    if (n >= 0) return static_cast<long>(n);
    return (errno == EAGAIN || errno == EWOULDBLOCK) ? kWouldBlock : kFailed;
}

long Socket::Receive(void* buffer, size_t capacity) {
    if (mFd < 0) return kFailed;
    ssize_t n;
    do {
        n = ::recv(mFd, buffer, capacity, 0);
    } while (n < 0 && errno == EINTR);
    if (n >= 0) return static_cast<long>(n);
    return (errno == EAGAIN || errno == EWOULDBLOCK) ? kWouldBlock : kFailed;
}

} // namespace Kivo::Platform
