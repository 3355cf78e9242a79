#include "engine/platform/Thread.h"

#include "engine/platform/CrashSignals.h"

namespace Kivo::Platform {

namespace {
thread_local ThreadPriority tPriority = ThreadPriority::Normal;
} // namespace

ThreadPriority GetCurrentThreadPriority() { return tPriority; }

void SetCurrentThreadPriority(ThreadPriority priority) { tPriority = priority; }

bool Thread::Start(std::function<void()> body) {
    if (mThread.joinable() || !body) return false;
    mThread = std::thread([body = std::move(body)] {
        // The crash handler's alternate stack covers only the thread that installed it.
        const ThreadCrashStack crashStack;
        body();
    });
    return true;
}

void Thread::Join() {
    if (!mThread.joinable()) return;
    // A thread cannot wait for itself; let it run out on its own instead.
    if (mThread.get_id() == std::this_thread::get_id()) mThread.detach();
    else mThread.join();
}

} // namespace Kivo::Platform
