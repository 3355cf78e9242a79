#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <thread>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/app/CrashHandler.h"
#include "engine/foundation/Common.h"
#include "engine/platform/CrashSignals.h"
#include "tests/support/TempDir.h"

namespace Kivo {
namespace {

std::string FirstLine(const std::string& text) { return text.substr(0, text.find("\r\n")); }

std::string ExecutableFolder() {
    char folder[1024];
    Platform::GetExecutableFolder(folder, sizeof(folder));
    return folder;
}

TEST(CrashHandlerTest, FirstLineNamesTheFaultOrGivesItsCode) {
    struct Case {
        Platform::CrashFault fault;
        const char* start;
    };
    const Case cases[] = {
        {Platform::CrashFault::AccessViolation, "Exception: Access Violation (code 0xc0000005) at address "},
        {Platform::CrashFault::StackOverflow, "Exception: Stack Overflow (code 0xc00000fd) at address "},
        {Platform::CrashFault::IntegerDivide, "Exception: Integer Divide by Zero (code 0xc0000094) at address "},
        {Platform::CrashFault::IllegalInstruction, "Exception: Illegal Instruction (code 0xc000001d) at address "},
        {Platform::CrashFault::Misaligned, "Exception: Data Type Misalignment (code 0x80000002) at address "},
        {Platform::CrashFault::Abort, "Unknown exception: (code 0x40000015) at address "},
        {Platform::CrashFault::UncaughtException, "Unknown exception: (code 0xe06d7363) at address "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        Platform::CrashContext context;
        context.fault = c.fault;
        context.programCounter = 0x1234;
        context.threadId = 0xAB;
        static char report[CrashHandler::kReportSize];
        char title[CrashHandler::kTitleSize];
        CrashHandler::WriteExceptionReport(context, report, sizeof(report), title, sizeof(title));
        EXPECT_EQ(FirstLine(report), std::string(c.start) + "00001234 in thread AB");
    }
}

TEST(CrashHandlerTest, ReportLayout) {
    Platform::CrashContext context;
    context.fault = Platform::CrashFault::AccessViolation;
    // An address inside this program's code: module, segment and a title built from them.
    context.programCounter = reinterpret_cast<uintptr_t>(&ExecutableFolder) + 4;
    context.registers.rax = 0x1122334455667788;
    context.registers.rip = context.programCounter;
    context.registers.rsp = 0x7FFC0010;
    context.registers.rbp = 0x7FFC0020;
    context.registers.cs = 0x33;
    context.registers.ss = 0x2B;
    context.registers.flags = 0x246;
    static char report[CrashHandler::kReportSize];
    char title[CrashHandler::kTitleSize];
    const size_t length = CrashHandler::WriteExceptionReport(context, report, sizeof(report), title, sizeof(title));
    const std::string text(report, length);

    Platform::CrashAddressInfo where;
    ASSERT_TRUE(Platform::DescribeCrashAddress(context.programCounter, where));
    const std::string logical = FormatToString("%04X:%08llX", where.segment, (unsigned long long)where.segmentOffset);
    const std::string expectedHead = "Module: app_tests\r\nLogical Address: " + logical + "\r\n\r\n";
    EXPECT_EQ(text.substr(text.find("\r\n") + 2, expectedHead.size()), expectedHead);
    EXPECT_EQ(std::string(title), "Exception at " + logical);
    EXPECT_NE(text.find("\r\nRAX:1122334455667788 RBX:0000000000000000 "), std::string::npos);
    EXPECT_NE(text.find("\r\nRIP:" + FormatToString("%016llX", (unsigned long long)context.programCounter) +
                        " RSP:000000007FFC0010  RBP:000000007FFC0020\r\n"),
              std::string::npos);
    EXPECT_NE(text.find("\r\nCS:0033 SS:002B FS:0000 GS:0000\r\nFlags:00000246\r\n\r\nSystem: Linux "),
              std::string::npos);

    // A buffer too small keeps what fits, ended.
    char tiny[16];
    EXPECT_EQ(CrashHandler::WriteExceptionReport(context, tiny, sizeof(tiny), nullptr, 0), 15u);
    EXPECT_EQ(std::string(tiny), "Exception: Acce");
}

TEST(CrashHandlerTest, UncaughtExceptionIsReportedAndEndsByAbort) {
    Kivo::Test::TempDir dir;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (chdir(dir.Path().c_str()) != 0) _exit(3);
        CrashHandler::Install();
        // Outside the test's own catch: a thread whose exception nothing catches.
        std::thread([] { throw std::runtime_error("nobody catches this"); }).join();
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), SIGABRT);
    const std::string report = Kivo::Test::ReadWholeFile(dir.File("crash.txt"));
    EXPECT_EQ(FirstLine(report).rfind("Unknown exception: (code 0xe06d7363) at address ", 0), 0u) << report;
    EXPECT_EQ(report.back(), '\n');
}

// The demo program's "-crash" option faults on purpose; the handler installed
// with the application writes the report, and the process ends by the signal.
TEST(CrashHandlerTest, EngineDemoCrashWritesReportAndEndsBySignal) {
    const std::string demo = ExecutableFolder() + "../bin/enginedemo";
    if (access(demo.c_str(), X_OK) != 0) GTEST_SKIP() << "enginedemo is not built";
    Kivo::Test::TempDir dir;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (chdir(dir.Path().c_str()) != 0) _exit(3);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        execl(demo.c_str(), demo.c_str(), "-crash", static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), SIGSEGV);
    const std::string report = Kivo::Test::ReadWholeFile(dir.File("crash.txt"));
    EXPECT_EQ(FirstLine(report).rfind("Exception: Access Violation (code 0xc0000005) at address ", 0), 0u)
        << report;
    EXPECT_NE(report.find("\r\nProduct: "), std::string::npos); // the application's part follows
    EXPECT_NE(report.find("\r\nPrimary ThreadId: "), std::string::npos);
}

TEST(CrashHandlerTest, UploadRequestLayout) {
    const std::string attachment("DMO\0x", 5);
    const std::string request = CrashHandler::BuildReportRequest(
        "reports.example:8080", {{"b", "2"}, {"a", "1"}}, "Game", "1.0", "typed", "Exception at 0002:00000010",
        "the report", &attachment);
    const std::string b = "---------------------------7d3e1f30eec";
    const size_t bodyStart = request.find("\r\n\r\n") + 4;
    const std::string body = request.substr(bodyStart);
    EXPECT_EQ(request.substr(0, bodyStart),
              "POST /palvex_error.php HTTP/1.1\r\nContent-Type: multipart/form-data; boundary=" + b +
                  "\r\nUser-Agent: Mozilla/4.0 (compatible; vantor)\r\nHost: reports.example:8080\r\n"
                  "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n");
    auto part = [&](const std::string& name, const std::string& value) {
        return "--" + b + "\r\nContent-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" + value + "\r\n";
    };
    EXPECT_EQ(body, part("a", "1") + part("b", "2") + part("prod", "Game") + part("version", "1.0") +
                        part("usertext", "typed") + part("errortitle", "Exception at 0002:00000010") +
                        part("errortext", "the report") + "--" + b +
                        "\r\nContent-Disposition: form-data; name=\"demofile\"; filename=\"vantor.dmo\"\r\n"
                        "Content-Type: application/octet-stream\r\n\r\n" + attachment + "\r\n--" + b + "--\r\n");
}

} // namespace
} // namespace Kivo
