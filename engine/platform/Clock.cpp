#include "engine/platform/Clock.h"

#include <chrono>
#include <thread>

namespace Kivo::Platform {

namespace {

std::atomic<FakeClock*> gFakeClock{nullptr};

using SteadyClock = std::chrono::steady_clock;

// Counted from the first use, so the millisecond clock starts small, as a
// freshly booted timeGetTime does, and its wrap is far away.
const SteadyClock::time_point& Epoch() {
    static const SteadyClock::time_point epoch = SteadyClock::now();
    return epoch;
}

uint64_t RealNanoseconds() {
    return uint64_t(std::chrono::duration_cast<std::chrono::nanoseconds>(SteadyClock::now() - Epoch()).count());
}

} // namespace

uint64_t GetMicroseconds() {
    if (const FakeClock* fake = gFakeClock.load()) return fake->NowMicroseconds();
    return RealNanoseconds() / 1000;
}

uint32_t GetMilliseconds() { return uint32_t(GetMicroseconds() / 1000); }

uint32_t GetTickCount() { return GetMilliseconds(); }

uint32_t GetUptimeMilliseconds() {
    if (gFakeClock.load()) return GetMilliseconds();
    // The steady clock counts from boot on the systems we ship for.
    return uint32_t(std::chrono::duration_cast<std::chrono::milliseconds>(SteadyClock::now().time_since_epoch()).count());
}

uint64_t GetPerformanceCounter() {
    if (const FakeClock* fake = gFakeClock.load()) return fake->NowMicroseconds() * 1000;
    return RealNanoseconds();
}

uint64_t GetPerformanceFrequency() { return 1000000000; }

void SleepMilliseconds(uint32_t milliseconds) {
    if (FakeClock* fake = gFakeClock.load()) {
        fake->OnSleep(uint64_t(milliseconds) * 1000);
        return;
    }
    if (milliseconds == 0) std::this_thread::yield();
    else std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void SleepMicroseconds(uint64_t microseconds) {
    if (FakeClock* fake = gFakeClock.load()) {
        fake->OnSleep(microseconds);
        return;
    }
    if (microseconds == 0) std::this_thread::yield();
    else std::this_thread::sleep_for(std::chrono::microseconds(microseconds));
}

FakeClock::FakeClock(uint64_t startMicroseconds) : mNow(startMicroseconds), mPrevious(gFakeClock.exchange(this)) {}

FakeClock::~FakeClock() { gFakeClock = mPrevious; }

void FakeClock::OnSleep(uint64_t microseconds) {
    mSlept += microseconds;
    AdvanceMicroseconds(microseconds);
}

} // namespace Kivo::Platform
