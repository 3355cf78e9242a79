#pragma once

#include <cstdint>

namespace Kivo {

// A millisecond stopwatch on the platform's high-resolution counter.
class PerfTimer {
public:
    PerfTimer() = default;

    void Start();
    // Fixes the duration; does nothing unless running.
    void Stop();
    // Milliseconds: up to now while running, else the stopped duration.
    double GetDuration() const;
    bool IsRunning() const { return mRunning; }

private:
    double CalcDuration() const;

    uint64_t mStart = 0;
    double mDuration = 0;
    bool mRunning = false;
};

// The processor's time-stamp counter where the machine has one (x86-64), else
// the microsecond clock. The profiler measures in these ticks.
uint64_t ReadTimeStamp();
// Time-stamp ticks in one hundredth of a second on the performance counter, x 100.
uint64_t CalibrateTicksPerSecond();
// Measured once and cached; never 0.
uint64_t GetTicksPerSecond();

} // namespace Kivo
