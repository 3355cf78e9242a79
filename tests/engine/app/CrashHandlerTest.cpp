#include <gtest/gtest.h>
#include "engine/platform/Process.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <thread>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <pthread.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/app/CrashHandler.h"
#include "engine/app/http/HTTPTransfer.h"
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

volatile int gZero = 0;
volatile int* volatile gNowhere = nullptr;

// Real faults, not caught earlier by the sanitizer builds' own checks.
#define KIVO_REAL_FAULT __attribute__((noinline, no_sanitize("address", "undefined")))

KIVO_REAL_FAULT void WriteNowhere() { *gNowhere = 1; }

KIVO_REAL_FAULT void DivideByZero() { gZero = 10 / gZero; }

[[gnu::noinline]] int Recurse(int depth) {
    volatile char room[1024];
    room[0] = char(depth);
    return gZero == 0 ? Recurse(depth + 1) + room[0] : 0; // gZero stays 0: the stack runs out
}

TEST(CrashHandlerTest, FaultsInAChildAreReportedAndEndTheProcessBySignal) {
    struct Case {
        const char* name;
        void (*fault)();
        int signal;
        const char* firstLine;
    };
    const Case cases[] = {
        {"null write", [] { WriteNowhere(); }, SIGSEGV, "Exception: Access Violation (code 0xc0000005) at address "},
        {"recursion", [] { Recurse(0); }, SIGSEGV, "Exception: Stack Overflow (code 0xc00000fd) at address "},
        {"divide", [] { DivideByZero(); }, SIGFPE, "Exception: Integer Divide by Zero (code 0xc0000094) at address "},
        {"abort", [] { std::abort(); }, SIGABRT, "Unknown exception: (code 0x40000015) at address "},
        // Outside any catch: a thread whose exception nothing catches.
        {"uncaught", [] { std::thread([] { throw std::runtime_error("nobody catches this"); }).join(); }, SIGABRT,
         "Unknown exception: (code 0xe06d7363) at address "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Kivo::Test::TempDir dir;
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            if (chdir(dir.Path().c_str()) != 0) _exit(3);
            CrashHandler::Install();
            c.fault();
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << status;
        EXPECT_EQ(WTERMSIG(status), c.signal);
        const std::string report = Kivo::Test::ReadWholeFile(dir.File("crash.txt"));
        EXPECT_EQ(FirstLine(report).rfind(c.firstLine, 0), 0u) << report;
        EXPECT_EQ(report.back(), '\n');
        if (c.fault == cases[0].fault) {
            // The walk starts at the faulting function, named from the program's own symbols.
            const size_t stack = report.find("\r\n\r\n") + 4;
            const std::string firstFrame = report.substr(stack, report.find("\r\n", stack) - stack);
            EXPECT_NE(firstFrame.find(" Kivo::(anonymous namespace)::WriteNowhere()+"), std::string::npos) << report;
            EXPECT_EQ(report.find("Module: app_tests\r\n"), FirstLine(report).size() + 2);
        }
    }
}

// After heap damage the C library's fork handlers wait for the allocator's lock
// for ever; a fork handler that never returns stands in for them here. The
// reporter (a script writing its arguments) must start all the same.
TEST(CrashHandlerTest, ReporterStartsAfterHeapDamage) {
    if (!CrashHandler::kInstalledAtStart) GTEST_SKIP() << "sanitizer builds keep their own fault reports";
    Kivo::Test::TempDir dir;
    const std::string reporter = dir.Write("reporter.sh", "#!/bin/sh\necho \"$1|$2|$KIVO_CRASH_TEST\" > started\n");
    ASSERT_EQ(chmod(reporter.c_str(), 0755), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (chdir(dir.Path().c_str()) != 0) _exit(3);
        Kivo::Platform::SetEnvironmentValue("KIVO_CRASH_TEST", "env");
        pthread_atfork([] { for (;;) pause(); }, nullptr, nullptr);
        CrashHandler::Install(reporter.c_str());
        // Called through pointers, so the compiler cannot drop the pair.
        void* (*volatile allocate)(size_t) = std::malloc;
        void (*volatile release)(void*) = std::free;
        char* block = static_cast<char*>(allocate(64));
        std::memset(block - 8, 0xFF, 8); // the allocator's size word of the block
        release(block);                  // the allocator sees the damage and aborts
        _exit(0);
    }
    int status = 0;
    pid_t ended = 0;
    for (int wait = 0; wait < 200 && ended == 0; ++wait) {
        ended = waitpid(child, &status, WNOHANG);
        if (ended == 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (ended == 0) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        FAIL() << "the crash handler hung";
    }
    EXPECT_TRUE(WIFSIGNALED(status)) << status;
    // The report, the title, and the environment of the crashed program.
    const std::string started = Kivo::Test::ReadWholeFile(dir.File("started"));
    EXPECT_EQ(started.rfind(dir.File("crash.txt") + "|Exception at ", 0), 0u) << started;
    EXPECT_EQ(started.substr(started.size() - std::min<size_t>(started.size(), 5)), "|env\n") << started;
}

// The demo program's "-crash" option faults on purpose; the handler installed
// with the application writes the report, and the process ends by the signal.
TEST(CrashHandlerTest, EngineDemoCrashWritesReportAndEndsBySignal) {
    const std::string demo = ExecutableFolder() + "../bin/enginedemo";
    if (!CrashHandler::kInstalledAtStart) GTEST_SKIP() << "sanitizer builds keep their own fault reports";
    if (access(demo.c_str(), X_OK) != 0) GTEST_SKIP() << "enginedemo is not built";
    Kivo::Test::TempDir dir;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (chdir(dir.Path().c_str()) != 0) _exit(3);
        Kivo::Platform::SetEnvironmentValue("SDL_VIDEODRIVER", "dummy");
        Kivo::Platform::SetEnvironmentValue("SDL_AUDIODRIVER", "dummy");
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

// The upload reaches a report server: a one-shot server on 127.0.0.1 reads the
// whole request (head and the Content-Length body) and answers 200.
TEST(CrashHandlerTest, UploadReachesALoopbackServer) {
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ASSERT_EQ(listen(listener, 1), 0);
    socklen_t length = sizeof(address);
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    const std::string host = "127.0.0.1:" + std::to_string(ntohs(address.sin_port));

    std::string received;
    std::thread server([&] {
        const int connection = accept(listener, nullptr, nullptr);
        if (connection < 0) return;
        char buffer[4096];
        size_t wanted = std::string::npos;
        while (received.size() < wanted) {
            const ssize_t got = recv(connection, buffer, sizeof(buffer), 0);
            if (got <= 0) break;
            received.append(buffer, size_t(got));
            const size_t headEnd = received.find("\r\n\r\n");
            const size_t field = received.find("Content-Length: ");
            if (headEnd != std::string::npos && field != std::string::npos)
                wanted = headEnd + 4 + std::stoul(received.substr(field + 16));
        }
        const std::string answer = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok";
        send(connection, answer.data(), answer.size(), MSG_NOSIGNAL);
        close(connection);
    });

    const std::string request =
        CrashHandler::BuildReportRequest(host, {}, "Game", "1.0", "", "Exception at 0002:00000010", "report", nullptr);
    HTTPTransfer transfer;
    CrashHandler::SubmitReport(transfer, host, request);
    HTTPResult result = transfer.PollResult();
    for (int i = 0; i < 500 && (result == HTTPResult::Idle || result == HTTPResult::InProgress); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        result = transfer.PollResult();
    }
    server.join();
    close(listener);
    EXPECT_EQ(result, HTTPResult::Done);
    EXPECT_EQ(transfer.GetContent(), "ok");
    EXPECT_EQ(received, request);
}

} // namespace
} // namespace Kivo
