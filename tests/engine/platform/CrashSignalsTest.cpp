#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/platform/CrashSignals.h"
#include "engine/platform/Thread.h"
#include "tests/support/TempDir.h"

namespace Kivo::Platform {
namespace {

volatile int* volatile gNowhere = nullptr;
int gMarkFd = -1;

__attribute__((noinline, no_sanitize("address", "undefined"))) void WriteNowhere() { *gNowhere = 1; }

// Marks each run, then faults itself: the guard must end the process rather than run it again.
void FaultingCallback(const CrashContext& context) {
    const char mark = context.fault == CrashFault::AccessViolation ? 'A' : '?';
    if (write(gMarkFd, &mark, 1) != 1) _exit(4);
    WriteNowhere();
}

TEST(CrashSignalsTest, FaultInsideTheReportEndsTheProcessWithTheSignal) {
    Kivo::Test::TempDir dir;
    const std::string marks = dir.File("marks");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        gMarkFd = open(marks.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        InstallCrashHandlers(FaultingCallback);
        WriteNowhere();
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), SIGSEGV);
    EXPECT_EQ(Kivo::Test::ReadWholeFile(marks), "A"); // one report, from the first fault
}

volatile int gRecursionLimit = 0; // 0: none; keeps the compiler from calling the recursion endless

__attribute__((noinline, no_sanitize("address", "undefined"))) int Recurse(int depth) {
    volatile char frame[512];
    frame[0] = char(depth);
    if (gRecursionLimit && depth >= gRecursionLimit) return frame[0];
    return Recurse(depth + 1) + frame[0];
}

void MarkFault(const CrashContext& context) {
    const char mark = context.fault == CrashFault::StackOverflow ? 'S' : '?';
    if (write(gMarkFd, &mark, 1) != 1) _exit(4);
}

// Without a stack of its own the thread's overflow could not run the handler at
// all: the kernel would end the process with no report.
TEST(CrashSignalsTest, StackOverflowOnAStartedThreadIsReported) {
    Kivo::Test::TempDir dir;
    const std::string marks = dir.File("marks");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        gMarkFd = open(marks.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        InstallCrashHandlers(MarkFault);
        Thread thread;
        thread.Start([] { Recurse(0); });
        thread.Join();
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), SIGSEGV);
    EXPECT_EQ(Kivo::Test::ReadWholeFile(marks), "S");
}

TEST(CrashSignalsTest, ThreadStackIsPutBackAndFreedAtItsEnd) {
    stack_t before{};
    ASSERT_EQ(sigaltstack(nullptr, &before), 0);
    {
        ThreadCrashStack stack;
        ASSERT_TRUE(stack.IsInstalled());
        stack_t during{};
        ASSERT_EQ(sigaltstack(nullptr, &during), 0);
        EXPECT_FALSE(during.ss_flags & SS_DISABLE);
        EXPECT_NE(during.ss_sp, before.ss_sp);
    }
    stack_t after{};
    ASSERT_EQ(sigaltstack(nullptr, &after), 0);
    EXPECT_EQ(after.ss_sp, before.ss_sp);
    EXPECT_EQ(after.ss_flags & SS_DISABLE, before.ss_flags & SS_DISABLE);
}

TEST(CrashSignalsTest, StackWalkStartsAtTheGivenFrame) {
    CrashFrame frames[8];
    const int all = WalkCrashStack(0, frames, 8);
    ASSERT_GE(all, 2);
    const uintptr_t caller = frames[1].programCounter;
    CrashFrame fromCaller[8];
    ASSERT_GE(WalkCrashStack(caller, fromCaller, 8), 1);
    EXPECT_EQ(fromCaller[0].programCounter, caller);
    CrashAddressInfo info;
    ASSERT_TRUE(DescribeCrashAddress(frames[0].programCounter, info));
    EXPECT_NE(std::string(info.symbol).find("StackWalkStartsAtTheGivenFrame"), std::string::npos) << info.symbol;
    EXPECT_FALSE(DescribeCrashAddress(16, info)); // no module there
}

} // namespace
} // namespace Kivo::Platform
