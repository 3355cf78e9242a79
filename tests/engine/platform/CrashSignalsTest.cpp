#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/platform/CrashSignals.h"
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
