#include "engine/foundation/PerfTimer.h"

#include "engine/platform/Clock.h"
#include "engine/platform/Thread.h"

#include <atomic>
#include <chrono>

#if defined(__x86_64__) || defined(__i386__)
#include <x86intrin.h>
#define KIVO_HAVE_RDTSC 1
#endif

namespace Kivo {

void PerfTimer::Start() {
    mStart = Platform::GetPerformanceCounter();
    mRunning = true;
}

void PerfTimer::Stop() {
    if (!mRunning) return;
    mDuration = CalcDuration();
    mRunning = false;
}

double PerfTimer::GetDuration() const { return mRunning ? CalcDuration() : mDuration; }

double PerfTimer::CalcDuration() const {
    const uint64_t elapsed = Platform::GetPerformanceCounter() - mStart;
    return double(elapsed * 1000) / double(Platform::GetPerformanceFrequency());
}

uint64_t ReadTimeStamp() {
#ifdef KIVO_HAVE_RDTSC
    return __rdtsc();
#else
    return Platform::GetMicroseconds();
#endif
}

uint64_t CalibrateTicksPerSecond() {
    const Platform::ThreadPriority saved = Platform::GetCurrentThreadPriority();
    Platform::SetCurrentThreadPriority(Platform::ThreadPriority::Highest);

    const uint64_t target = Platform::GetPerformanceCounter() + Platform::GetPerformanceFrequency() / 100;
    // The wall-clock guard only matters under a test clock that does not move.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    const uint64_t begin = ReadTimeStamp();
    while (Platform::GetPerformanceCounter() < target && std::chrono::steady_clock::now() < giveUp) {
    }
    const uint64_t end = ReadTimeStamp();

    Platform::SetCurrentThreadPriority(saved);
    return (end - begin) * 100;
}

namespace {
std::atomic<uint64_t> gTicksPerSecond{0};
} // namespace

uint64_t GetTicksPerSecond() {
    uint64_t ticks = gTicksPerSecond.load();
    if (ticks > 0) return ticks;
    ticks = CalibrateTicksPerSecond();
    if (ticks == 0) ticks = 1;
    gTicksPerSecond = ticks;
    return ticks;
}

} // namespace Kivo
