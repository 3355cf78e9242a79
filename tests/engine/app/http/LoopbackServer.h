#pragma once

// A one-connection HTTP server on 127.0.0.1 for tests: it reads the request
// head and the body its Content-Length names, answers with scripted pieces (a
// short pause between them, so the client sees them arrive apart), then closes
// or keeps the connection open.

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Kivo::Test {

class LoopbackServer {
public:
    // holdOpen: after the last piece keep the connection until destruction.
    explicit LoopbackServer(std::vector<std::string> pieces, bool holdOpen = false);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int Port() const { return mPort; }
    // What the client sent before the answer began.
    std::string Request() const;

    // A port on 127.0.0.1 where nothing listens.
    static int UnusedPort();

private:
    void Serve();

    std::vector<std::string> mPieces;
    bool mHoldOpen;
    int mListenFd = -1;
    int mPort = 0;
    std::atomic<bool> mStop{false};
    mutable std::mutex mLock;
    std::string mRequest;
    std::thread mThread;
};

} // namespace Kivo::Test
