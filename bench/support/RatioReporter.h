#pragma once

// The console reporter of every side-by-side benchmark: it keeps each
// benchmark's median time per iteration, so the program can print how the
// engine's code compares with the reference it is measured against.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace KivoBench {

class RatioReporter final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        // With repetitions the median stands for the benchmark: a shared machine
        // disturbs single runs, and the median ignores the outliers.
        for (const Run& run : runs) {
            if (run.error_occurred || run.iterations <= 0) continue;
            const bool aggregate = run.run_type == Run::RT_Aggregate;
            if (aggregate && run.aggregate_name != "median") continue;
            const std::string& name = run.run_name.function_name;
            if (aggregate || !times.count(name)) times[name] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Prints "<label>: <ours / reference>" (below 1: ours is faster), or says why it cannot.
    void PrintRatio(const char* ours, const char* reference, const char* label,
                    const char* belowOne = "the engine is faster") const {
        const auto a = times.find(ours);
        const auto b = times.find(reference);
        if (a == times.end() || b == times.end() || b->second <= 0) {
            std::printf("%s: not available, both %s and %s must run\n", label, ours, reference);
            return;
        }
        std::printf("%s: %.2f (below 1: %s)\n", label, a->second / b->second, belowOne);
    }

    std::map<std::string, double> times;
};

// Runs the benchmarks the command line selects, five repetitions each unless
// it asks otherwise, and reports them through the ratio reporter.
inline void RunBenchmarks(int argc, char** argv, RatioReporter& reporter) {
    std::vector<char*> args(argv, argv + argc);
    static char repetitions[] = "--benchmark_repetitions=5";
    static char aggregates[] = "--benchmark_report_aggregates_only=true";
    // Given first, so that the caller's own flags, parsed later, win.
    args.insert(args.begin() + (argc > 0 ? 1 : 0), {repetitions, aggregates});
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}

} // namespace KivoBench
