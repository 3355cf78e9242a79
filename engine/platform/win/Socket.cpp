#include "engine/platform/Socket.h"

#include <winsock2.h>
#include <ws2tcpip.h>

#include <mutex>

namespace Kivo::Platform {

namespace {

// Winsock starts once per process and stays up until it ends.
bool StartWinsock() {
    static std::once_flag once;
    static bool started = false;
    std::call_once(once, [] {
        WSADATA data;
        started = WSAStartup(MAKEWORD(2, 2), &data) == 0;
    });
    return started;
}

SOCKET Handle(intptr_t fd) { return static_cast<SOCKET>(fd); }

} // namespace

bool ResolveHostIPv4(const std::string& host, uint32_t* address) {
    if (host.empty() || !StartWinsock()) return false;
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
    if (!StartWinsock()) return false;
    // Not inherited by child processes, and non-blocking from the start.
    const SOCKET handle = WSASocketW(AF_INET, SOCK_STREAM, IPPROTO_TCP, nullptr, 0, WSA_FLAG_NO_HANDLE_INHERIT);
    if (handle == INVALID_SOCKET) return false;
    u_long nonBlocking = 1;
    if (ioctlsocket(handle, FIONBIO, &nonBlocking) != 0) {
        closesocket(handle);
        return false;
    }
    mFd = static_cast<intptr_t>(handle);
    return true;
}

void Socket::Close() {
    if (mFd >= 0) closesocket(Handle(mFd));
    mFd = -1;
}

Socket::ConnectStatus Socket::StartConnect(uint32_t address, int port) {
    if (mFd < 0 || port < 1 || port > 65535) return ConnectStatus::Failed;
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_port = htons(static_cast<uint16_t>(port));
    target.sin_addr.s_addr = address;
    if (connect(Handle(mFd), reinterpret_cast<const sockaddr*>(&target), sizeof target) == 0)
        return ConnectStatus::Connected;
    return WSAGetLastError() == WSAEWOULDBLOCK ? ConnectStatus::InProgress : ConnectStatus::Failed;
}

int Socket::ConnectError() const {
    if (mFd < 0) return WSAENOTSOCK;
    int error = 0;
    int size = sizeof error;
    if (getsockopt(Handle(mFd), SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&error), &size) != 0)
        return WSAGetLastError();
    return error;
}

Socket::WaitResult Socket::Wait(bool readable, bool writable, int timeoutMs) const {
    if (mFd < 0) return WaitResult::Error;
    WSAPOLLFD entry{};
    entry.fd = Handle(mFd);
    entry.events = static_cast<short>((readable ? POLLRDNORM : 0) | (writable ? POLLWRNORM : 0));
    const int rc = WSAPoll(&entry, 1, timeoutMs);
    if (rc < 0) return WaitResult::Error;
    if (rc == 0) return WaitResult::Timeout;
    if (entry.revents & (POLLERR | POLLNVAL)) return WaitResult::Error;
    if (readable && (entry.revents & (POLLRDNORM | POLLHUP))) return WaitResult::Ready;
    if (writable && (entry.revents & POLLWRNORM)) return WaitResult::Ready;
    if (entry.revents & POLLHUP) return WaitResult::Error; // hung up while waiting to write
    return WaitResult::Timeout;
}

long Socket::Send(const void* data, size_t size) {
    if (mFd < 0) return kFailed;
    // Winsock raises no signal for a closed peer; the send just fails.
    const int n = send(Handle(mFd), static_cast<const char*>(data), static_cast<int>(size > 0x40000000 ? 0x40000000 : size), 0);
    if (n >= 0) return static_cast<long>(n);
    return WSAGetLastError() == WSAEWOULDBLOCK ? kWouldBlock : kFailed;
}

long Socket::Receive(void* buffer, size_t capacity) {
    if (mFd < 0) return kFailed;
    const int n = recv(Handle(mFd), static_cast<char*>(buffer), static_cast<int>(capacity > 0x40000000 ? 0x40000000 : capacity), 0);
    if (n >= 0) return static_cast<long>(n);
    return WSAGetLastError() == WSAEWOULDBLOCK ? kWouldBlock : kFailed;
}

} // namespace Kivo::Platform
