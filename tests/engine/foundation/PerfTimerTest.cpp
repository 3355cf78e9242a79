#include "engine/foundation/Debug.h"
#include "engine/foundation/PerfTimer.h"
#include "engine/foundation/Profiler.h"
#include "engine/platform/Clock.h"
#include "engine/platform/DebugOutput.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <regex>

using namespace Kivo;

TEST(PerfTimerTest, RunsThenStaysFixed) {
    Platform::FakeClock clock(1000);
    PerfTimer timer;
    EXPECT_EQ(timer.GetDuration(), 0.0);
    timer.Start();
    clock.AdvanceMicroseconds(1500);
    EXPECT_DOUBLE_EQ(timer.GetDuration(), 1.5);
    clock.AdvanceMilliseconds(2);
    EXPECT_DOUBLE_EQ(timer.GetDuration(), 3.5);
    timer.Stop();
    clock.AdvanceMilliseconds(100);
    EXPECT_DOUBLE_EQ(timer.GetDuration(), 3.5);
    timer.Stop(); // not running: nothing changes
    EXPECT_DOUBLE_EQ(timer.GetDuration(), 3.5);
}

TEST(PerfTimerTest, TicksPerSecondMeasuredOnce) {
    const uint64_t first = GetTicksPerSecond();
    EXPECT_GT(first, 0u);
    EXPECT_EQ(GetTicksPerSecond(), first);
}

TEST(ProfilerTest, ReportWithoutSections) {
    BeginPerf(true);
    EXPECT_FALSE(IsPerfOn());
    EndPerf();
    const std::string report = ProfilerReport();
    EXPECT_TRUE(std::regex_match(report, std::regex("Total Time: [0-9]+\\.[0-9]{2}\n"))) << report;
}

TEST(ProfilerTest, SectionsNestAndReport) {
    BeginPerf();
    EXPECT_TRUE(IsPerfOn());
    const uint64_t tps = GetTicksPerSecond();
    const uint64_t ms = tps / 1000;
    // "outer" runs twice (10 ms, then 30 ms with a nested re-entry), "inner" once.
    const PerfSample samples[] = {
        {"outer", 0, true},        {"outer", 10 * ms, false}, {"outer", 20 * ms, true}, {"inner", 25 * ms, true},
        {"outer", 30 * ms, true},  {"outer", 35 * ms, false}, {"inner", 40 * ms, false}, {"outer", 50 * ms, false},
        {"unknown", 60 * ms, false},
    };
    for (const PerfSample& s : samples) AddPerfSample(s);
    {
        PerfScope scope("queued"); // goes through the pending samples
    }
    EndPerf();
    EXPECT_FALSE(IsPerfOn());
    const std::string report = ProfilerReport();
    EXPECT_NE(report.find("outer (3 calls, %"), std::string::npos) << report;
    EXPECT_NE(report.find("time): 40.00 (13.33 avg, 30.00 longest)\n"), std::string::npos) << report;
    EXPECT_NE(report.find("inner (1 calls, %"), std::string::npos) << report;
    EXPECT_NE(report.find("queued (1 calls, %"), std::string::npos) << report;
    EXPECT_EQ(report.find("unknown"), std::string::npos);
    EXPECT_EQ(report.rfind("Total Time: ", 0), 0u);
}

TEST(DebugTest, LeakReportListsLiveAllocations) {
    Kivo::Test::TempDir temp;
    AllocationTracker tracker;
    static const int a = 0, b = 0, c = 0;
    tracker.Add(&a, 1, "one.cpp", 10);
    tracker.Add(&b, 2048, "two.cpp", 20);
    tracker.Add(&c, 5, "gone.cpp", 30);
    tracker.Remove(&c);
    EXPECT_EQ(tracker.GetLiveCount(), 2u);

    const std::string path = temp.File("mem_leaks.txt");
    {
        // Quiet for the failing write, then as it was, whatever the assertions do.
        struct Quiet {
            bool was = Platform::IsDebugOutputEnabled();
            Quiet() { Platform::SetDebugOutputEnabled(false); }
            ~Quiet() { Platform::SetDebugOutputEnabled(was); }
        } quiet;
        ASSERT_TRUE(tracker.WriteReport(path));
        EXPECT_FALSE(tracker.WriteReport(temp.File("missing/folder.txt")));
    }

    // Read as the text file it is: Windows writes its lines ending in CR LF.
    std::ifstream in(path);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text.rfind("Memory Leak Report for ", 0), 0u);
    const std::string first = &a < &b ? "one.cpp(10) : Leak 1 byte\n" : "two.cpp(20) : Leak 2048 bytes\n";
    const std::string second = &a < &b ? "two.cpp(20) : Leak 2048 bytes\n" : "one.cpp(10) : Leak 1 byte\n";
    const std::string tail = first + second + std::string(59, '-') + "\nTotal Unfreed: 2049 bytes (2KB)\n\n";
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
    EXPECT_NE(GetAllocationTracker(), nullptr);
}

TEST(DebugTest, DebugPrintFormats) {
    testing::internal::CaptureStderr();
    DebugPrint("Update Count  = %d\r\n", 42);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Update Count  = 42\r\n");
}

// A line without its own end gets one, so that the next output starts a line.
TEST(DebugTest, DebugPrintEndsTheLine) {
    testing::internal::CaptureStderr();
    DebugPrint("theParamName = \"%s\"", "-x");
    std::fputs("next", stderr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "theParamName = \"-x\"\nnext");
}
