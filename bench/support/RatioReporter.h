#pragma once

// The console reporter of every side-by-side benchmark. A shared machine
// disturbs single runs, so every ratio is taken from many rounds: the benchmark
// library runs the repetitions of all benchmarks in a random interleaved order,
// each round is timed by the thread's CPU time (a manually timed one by the time it
// gives), and the ratio printed is the
// median of the per-round ratios with their spread (the middle half of them).

#include <benchmark/benchmark.h>

#include "bench/support/BenchOptions.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <cstdlib>
#include <vector>

namespace KivoBench {

// The median of a list of values (the list is sorted in place).
inline double Median(std::vector<double>& values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The median and the quartiles of a list of values.
struct Spread {
    double median = 0, low = 0, high = 0;
    size_t count = 0;
};

inline Spread SpreadOf(std::vector<double> values) {
    Spread s;
    s.count = values.size();
    if (values.empty()) return s;
    s.median = Median(values);
    s.low = values[(values.size() - 1) / 4];
    s.high = values[values.size() - 1 - (values.size() - 1) / 4];
    return s;
}

class RatioReporter final : public benchmark::ConsoleReporter {
public:
    // A round timed by the benchmark itself (a child process's wall time) by that time;
    // the others by the thread's CPU time.
    static double TimeOf(const Run& run) {
        return run.run_name.time_type == "manual_time" ? run.GetAdjustedRealTime() : run.GetAdjustedCPUTime();
    }
    void ReportRuns(const std::vector<Run>& runs) override {
        std::vector<Run> shown;
        for (const Run& run : runs) {
            if (run.error_occurred || run.iterations <= 0) continue;
            const std::string& name = run.run_name.function_name;
            if (run.run_type == Run::RT_Aggregate) {
                if (run.aggregate_name == "median") times[name] = TimeOf(run);
                shown.push_back(run);
            } else {
                rounds[name].push_back(TimeOf(run));
                if (!times.count(name)) times[name] = TimeOf(run);
            }
        }
        // One line per benchmark on the console: its aggregates when it has some.
        if (shown.empty()) shown = runs;
        ConsoleReporter::ReportRuns(shown);
    }

    // The per-round ratios of ours to the reference, round i against round i.
    Spread Ratio(const char* ours, const char* reference) const {
        const auto a = rounds.find(ours);
        const auto b = rounds.find(reference);
        std::vector<double> ratios;
        if (a == rounds.end() || b == rounds.end()) return {};
        for (size_t i = 0; i < a->second.size() && i < b->second.size(); ++i)
            if (b->second[i] > 0) ratios.push_back(a->second[i] / b->second[i]);
        return SpreadOf(ratios);
    }

    // Prints "<label>: <median of ours / reference> (spread low-high, N rounds)"
    // (below 1: ours is faster), or says why it cannot.
    void PrintRatio(const char* ours, const char* reference, const char* label,
                    const char* belowOne = "the engine is faster") const {
        const Spread s = Ratio(ours, reference);
        if (s.count == 0) {
            std::printf("%s: not available, both %s and %s must run\n", label, ours, reference);
            return;
        }
        std::printf("%s: %.3f (middle half %.3f-%.3f over %zu rounds; below 1: %s)\n", label, s.median, s.low,
                    s.high, s.count, belowOne);
    }

    std::map<std::string, double> times;               // median CPU time per iteration
    std::map<std::string, std::vector<double>> rounds; // CPU time per iteration of each round
};

// Runs the benchmarks the command line selects, twelve interleaved repetitions
// each unless it asks otherwise, and reports them through the ratio reporter.
inline void RunBenchmarks(int argc, char** argv, RatioReporter& reporter) {
    std::vector<char*> args(argv, argv + argc);
    static char repetitions[] = "--benchmark_repetitions=12";
    static char interleave[] = "--benchmark_enable_random_interleaving=true";
    static char minTime[] = "--benchmark_min_time=0.05";
    // Given first, so that the caller's own flags, parsed later, win.
    args.insert(args.begin() + (argc > 0 ? 1 : 0), {repetitions, interleave, minTime});
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    ReadOptions(&count, args.data());
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}

} // namespace KivoBench
