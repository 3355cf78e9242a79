#pragma once

// Threads in place of CreateThread and the thread-priority calls.

#include <functional>
#include <thread>

namespace Kivo::Platform {

enum class ThreadPriority { Normal, AboveNormal, Highest };

// Priorities are remembered per thread, so save-and-restore code reads back what
// it set, but never applied: an ordinary user process cannot raise them anyway,
// and the loops that asked for them pace themselves with sleeps.
ThreadPriority GetCurrentThreadPriority();
void SetCurrentThreadPriority(ThreadPriority priority);

// One worker thread, joined at the latest by the destructor.
class Thread {
public:
    Thread() = default;
    ~Thread() { Join(); }
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    // False when a thread started earlier has not been joined yet.
    bool Start(std::function<void()> body);
    void Join();
    bool IsStarted() const { return mThread.joinable(); }

private:
    std::thread mThread;
};

} // namespace Kivo::Platform
