#include "engine/foundation/Profiler.h"

#include "engine/foundation/Common.h"
#include "engine/foundation/PerfTimer.h"

#include <map>
#include <vector>

namespace Kivo {

namespace {

struct PerfStats {
    uint64_t totalTicks = 0;
    double totalMs = 0;
    double longest = 0; // ticks while running, milliseconds after EndPerf
    int depth = 0;
    int calls = 0;
    uint64_t beginTick = 0;
};

// Queued samples are folded in batches of this size while the profiler runs.
constexpr size_t kMaxPendingSamples = 8192;

// The profiler runs on the main thread only.
struct ProfilerState {
    bool on = false;
    uint64_t startTick = 0;
    uint64_t overheadTicks = 0;
    double totalMs = 0;
    std::vector<PerfSample> pending;
    std::map<std::string, PerfStats> stats;
};

ProfilerState& State() {
    static ProfilerState state;
    return state;
}

} // namespace

void BeginPerf(bool measureOnly) {
    ProfilerState& state = State();
    state.stats.clear();
    state.pending.clear();
    state.overheadTicks = 0;
    if (!measureOnly) state.on = true;
    state.startTick = ReadTimeStamp();
}

void EndPerf() {
    ProfilerState& state = State();
    const uint64_t endTick = ReadTimeStamp();
    FlushPerfSamples();
    state.on = false;
    const double ticksPerSecond = double(GetTicksPerSecond());
    const auto toMs = [&](double ticks) { return ticks * 1000.0 / ticksPerSecond; };
    state.totalMs = toMs(double(endTick - state.startTick - state.overheadTicks));
    for (auto& [name, stats] : state.stats) {
        stats.totalMs = toMs(double(stats.totalTicks));
        stats.longest = toMs(stats.longest);
    }
}

bool IsPerfOn() { return State().on; }

void AddPerfSample(const PerfSample& sample) {
    auto& stats = State().stats;
    if (sample.begin) {
        PerfStats& section = stats[sample.name];
        ++section.calls;
        if (++section.depth == 1) section.beginTick = sample.tick;
        return;
    }
    const auto it = stats.find(sample.name);
    if (it == stats.end()) return;
    PerfStats& section = it->second;
    // An end without its begin (the profiler started inside the section) is ignored.
    if (section.depth <= 0) return;
    if (--section.depth == 0) {
        const uint64_t duration = sample.tick - section.beginTick;
        section.totalTicks += duration;
        if (double(duration) > section.longest) section.longest = double(duration);
    }
}

void FlushPerfSamples() {
    ProfilerState& state = State();
    const uint64_t begin = ReadTimeStamp();
    for (const PerfSample& sample : state.pending) AddPerfSample(sample);
    state.pending.clear();
    state.overheadTicks += ReadTimeStamp() - begin;
}

void RecordPerfSample(const char* name, bool begin) {
    ProfilerState& state = State();
    if (!state.on || !name) return;
    if (state.pending.size() >= kMaxPendingSamples) FlushPerfSamples();
    state.pending.push_back(PerfSample{name, ReadTimeStamp(), begin});
}

std::string ProfilerReport() {
    const ProfilerState& state = State();
    std::string report = FormatToString("Total Time: %.2f\n", state.totalMs);
    for (const auto& [name, stats] : state.stats) {
        const double share = state.totalMs > 0 ? stats.totalMs * 100.0 / state.totalMs : 0.0;
        const double average = stats.calls > 0 ? stats.totalMs / stats.calls : 0.0;
        report += FormatToString("%s (%d calls, %%%.2f time): %.2f (%.2f avg, %.2f longest)\n", name.c_str(),
                                 stats.calls, share, stats.totalMs, average, stats.longest);
    }
    return report;
}

} // namespace Kivo
