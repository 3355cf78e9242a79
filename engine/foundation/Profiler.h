#pragma once

// A sampling profiler for named sections, switched on and off by the debug keys.
// Samples are queued cheaply while it runs and folded into statistics later.

#include <cstdint>
#include <string>

namespace Kivo {

struct PerfSample {
    std::string name;
    uint64_t tick = 0; // ReadTimeStamp()
    bool begin = true;
};

// Clears the statistics and starts timing; with measureOnly the sections are not recorded.
void BeginPerf(bool measureOnly = false);
void EndPerf();
bool IsPerfOn();
// Folds one sample into the statistics.
void AddPerfSample(const PerfSample& sample);
// Folds every queued sample; the time it takes is left out of the total.
void FlushPerfSamples();
// "Total Time" and one line per section, in name order.
std::string ProfilerReport();

// Queues a begin or end sample of a section while the profiler is on.
void RecordPerfSample(const char* name, bool begin);

// Times one section for the rest of the block.
class PerfScope {
public:
    explicit PerfScope(const char* name) : mName(name) { RecordPerfSample(mName, true); }
    ~PerfScope() { RecordPerfSample(mName, false); }
    PerfScope(const PerfScope&) = delete;
    PerfScope& operator=(const PerfScope&) = delete;

private:
    const char* mName;
};

} // namespace Kivo
