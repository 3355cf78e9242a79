#pragma once

// Clocks and sleeping in place of timeGetTime, GetTickCount,
// QueryPerformanceCounter and Sleep. Tests swap in a FakeClock so that
// anything timed runs without waiting.

#include <atomic>
#include <cstdint>

namespace Kivo::Platform {

// Milliseconds since an arbitrary start; wraps at 2^32 as timeGetTime does,
// so callers subtract with unsigned arithmetic.
uint32_t GetMilliseconds();
// The same clock, for the activity bookkeeping that used GetTickCount.
uint32_t GetTickCount();
// Milliseconds since the machine started (what GetTickCount meant where it seeds
// the random numbers), so the seed differs from one start of the game to the next;
// the millisecond clock above starts at 0 with the program and gave a few hundred seeds.
// Under a FakeClock it is the fake milliseconds, so tests stay repeatable.
uint32_t GetUptimeMilliseconds();
uint64_t GetMicroseconds();
// A high-resolution counter and its ticks per second (never 0).
uint64_t GetPerformanceCounter();
uint64_t GetPerformanceFrequency();
void SleepMilliseconds(uint32_t milliseconds);
// The same, finer: the main loop sleeps to its deadline rather than to the millisecond before it.
void SleepMicroseconds(uint64_t microseconds);

// timeBeginPeriod/timeEndPeriod: the clock already has 1 ms resolution.
inline void BeginTimerPeriod(uint32_t) {}
inline void EndTimerPeriod(uint32_t) {}

// Replaces the clock while it exists: every function above reads its time, and
// a sleep advances it instead of blocking. One at a time; not for production.
class FakeClock {
public:
    explicit FakeClock(uint64_t startMicroseconds = 0);
    ~FakeClock();
    FakeClock(const FakeClock&) = delete;
    FakeClock& operator=(const FakeClock&) = delete;

    uint64_t NowMicroseconds() const { return mNow.load(); }
    void SetMicroseconds(uint64_t now) { mNow = now; }
    void AdvanceMicroseconds(uint64_t delta) { mNow += delta; }
    void AdvanceMilliseconds(uint64_t delta) { mNow += delta * 1000; }
    // Total time "slept" through the sleeps while installed.
    uint64_t SleptMilliseconds() const { return mSlept.load() / 1000; }
    uint64_t SleptMicroseconds() const { return mSlept.load(); }
    void OnSleep(uint64_t microseconds);

private:
    std::atomic<uint64_t> mNow;
    std::atomic<uint64_t> mSlept{0}; // microseconds
    FakeClock* mPrevious;
};

} // namespace Kivo::Platform
