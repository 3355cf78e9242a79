#include "engine/platform/Clock.h"
#include "engine/platform/Thread.h"

#include <gtest/gtest.h>

#include <atomic>

using namespace Kivo::Platform;

TEST(ClockTest, RealClockMovesForward) {
    const uint64_t before = GetMicroseconds();
    const uint64_t counter = GetPerformanceCounter();
    SleepMilliseconds(2);
    EXPECT_GE(GetMicroseconds() - before, 2000u);
    EXPECT_GT(GetPerformanceCounter(), counter);
    EXPECT_GT(GetPerformanceFrequency(), 0u);
}

TEST(ClockTest, FakeClockDrivesEveryReadingAndSleep) {
    FakeClock clock(5000);
    EXPECT_EQ(GetMicroseconds(), 5000u);
    EXPECT_EQ(GetMilliseconds(), 5u);
    SleepMilliseconds(250); // returns at once, time moves
    EXPECT_EQ(GetMilliseconds(), 255u);
    EXPECT_EQ(GetTickCount(), 255u);
    EXPECT_EQ(clock.SleptMilliseconds(), 250u);
    EXPECT_EQ(GetPerformanceCounter() * 1000000 / GetPerformanceFrequency(), 255000u);
    SleepMicroseconds(1500);
    EXPECT_EQ(GetMicroseconds(), 256500u);
    EXPECT_EQ(clock.SleptMicroseconds(), 251500u);
    SleepMicroseconds(500);
    {
        FakeClock inner(1);
        EXPECT_EQ(GetMicroseconds(), 1u);
    }
    EXPECT_EQ(GetMicroseconds(), 257000u); // the outer clock is back
}

TEST(ClockTest, UptimeCountsFromTheMachinesStartNotTheProgramsUnlessFaked) {
    // The program has run a moment; the machine has run for longer than that.
    EXPECT_GT(GetUptimeMilliseconds(), GetTickCount() + 1000);
    FakeClock clock(7000);
    EXPECT_EQ(GetUptimeMilliseconds(), 7u);
}

TEST(ClockTest, MillisecondsWrapLikeA32BitTimer) {
    FakeClock clock((uint64_t(0xFFFFFFFFu) - 4) * 1000);
    const uint32_t start = GetMilliseconds();
    EXPECT_EQ(start, 0xFFFFFFFBu);
    clock.AdvanceMilliseconds(10);
    EXPECT_EQ(GetMilliseconds(), 5u);
    EXPECT_EQ(GetMilliseconds() - start, 10u); // unsigned differences survive the wrap
}

TEST(ThreadTest, RunsJoinsAndKeepsPriorityPerThread) {
    std::atomic<int> ran{0};
    ThreadPriority seenInWorker = ThreadPriority::Highest;
    SetCurrentThreadPriority(ThreadPriority::AboveNormal);
    {
        Thread worker;
        EXPECT_TRUE(worker.Start([&] {
            seenInWorker = GetCurrentThreadPriority();
            ++ran;
        }));
        EXPECT_FALSE(worker.Start([] {})); // still started
        worker.Join();
        EXPECT_FALSE(worker.IsStarted());
        EXPECT_TRUE(worker.Start([&] { ++ran; }));
    } // the destructor joins
    EXPECT_EQ(ran, 2);
    EXPECT_EQ(seenInWorker, ThreadPriority::Normal);
    EXPECT_EQ(GetCurrentThreadPriority(), ThreadPriority::AboveNormal);
    SetCurrentThreadPriority(ThreadPriority::Normal);
}
