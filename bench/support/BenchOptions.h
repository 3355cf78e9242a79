#pragma once

// The command line of a benchmark program: Google Benchmark's own flags, "-help" taken
// as "--help" (its usage, status 0), and any other option refused with status 1.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>

namespace KivoBench {

inline void ReadOptions(int* argc, char** argv) {
    static char help[] = "--help";
    for (int i = 1; i < *argc; ++i)
        if (std::strcmp(argv[i], "-help") == 0) argv[i] = help;
    benchmark::Initialize(argc, argv);
    if (benchmark::ReportUnrecognizedArguments(*argc, argv)) std::exit(1);
}

} // namespace KivoBench
