#pragma once

#include <mutex>

namespace Kivo {

// The engine's lock: recursive, so a thread may enter it again while holding it.
class CriticalSection {
public:
    CriticalSection() = default;
    ~CriticalSection() = default;
    CriticalSection(const CriticalSection&) = delete;
    CriticalSection& operator=(const CriticalSection&) = delete;

    void Enter() { mMutex.lock(); }
    void Leave() { mMutex.unlock(); }
    bool TryEnter() { return mMutex.try_lock(); }

private:
    std::recursive_mutex mMutex;
};

// Holds a critical section for the rest of the block, on every way out of it.
class ScopedLock {
public:
    explicit ScopedLock(CriticalSection& section) : mSection(&section) { mSection->Enter(); }
    explicit ScopedLock(CriticalSection* section) : mSection(section) {
        if (mSection) mSection->Enter();
    }
    ~ScopedLock() {
        if (mSection) mSection->Leave();
    }
    ScopedLock(const ScopedLock&) = delete;
    ScopedLock& operator=(const ScopedLock&) = delete;

private:
    CriticalSection* mSection;
};

} // namespace Kivo
