#include "tests/engine/app/http/LoopbackServer.h"

#include <arpa/inet.h>
#include <chrono>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace Kivo::Test {

namespace {

int ListenOnLoopback(int* port) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) throw std::runtime_error("socket failed");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), size) != 0 || listen(fd, 1) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0)
        throw std::runtime_error("listen failed");
    *port = ntohs(address.sin_port);
    return fd;
}

// Waits for fd to become readable, giving up when stop is set.
bool WaitReadable(int fd, const std::atomic<bool>& stop) {
    while (!stop) {
        pollfd entry{fd, POLLIN, 0};
        if (poll(&entry, 1, 20) > 0) return true;
    }
    return false;
}

} // namespace

LoopbackServer::LoopbackServer(std::vector<std::string> pieces, bool holdOpen)
    : mPieces(std::move(pieces)), mHoldOpen(holdOpen) {
    mListenFd = ListenOnLoopback(&mPort);
    mThread = std::thread(&LoopbackServer::Serve, this);
}

LoopbackServer::~LoopbackServer() {
    mStop = true;
    mThread.join();
    close(mListenFd);
}

std::string LoopbackServer::Request() const {
    std::lock_guard<std::mutex> lock(mLock);
    return mRequest;
}

int LoopbackServer::UnusedPort() {
    int port = 0;
    close(ListenOnLoopback(&port));
    return port;
}

void LoopbackServer::Serve() {
    if (!WaitReadable(mListenFd, mStop)) return;
    const int fd = accept(mListenFd, nullptr, nullptr);
    if (fd < 0) return;
    std::string request;
    // The head, then as much body as its Content-Length names.
    size_t wanted = std::string::npos;
    while (request.size() < wanted && WaitReadable(fd, mStop)) {
        char buffer[512];
        const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        request.append(buffer, static_cast<size_t>(n));
        const size_t headEnd = request.find("\r\n\r\n");
        if (headEnd == std::string::npos) continue;
        const size_t field = request.find("\r\nContent-Length: ");
        wanted = headEnd + 4;
        if (field != std::string::npos && field < headEnd) wanted += std::stoul(request.substr(field + 18));
    }
    {
        std::lock_guard<std::mutex> lock(mLock);
        mRequest = request;
    }
    for (const std::string& piece : mPieces) {
        if (send(fd, piece.data(), piece.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(piece.size())) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(15));
    }
    while (mHoldOpen && !mStop) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    close(fd);
}

} // namespace Kivo::Test
