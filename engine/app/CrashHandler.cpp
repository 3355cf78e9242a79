#include "engine/app/CrashHandler.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "engine/app/KivoAppBase.h"
#include "engine/app/http/HTTPTransfer.h"

namespace Kivo {

std::string CrashHandler::sReportHost;

namespace {

struct ExceptionName {
    uint32_t code;
    const char* name;
};

constexpr ExceptionName kExceptionNames[] = {
    {0x40000005, "Segment Notification"},
    {0x80000003, "Breakpoint"},
    {0x80000004, "Single step"},
    {0x00000000, "Wait 0"},
    {0x00000080, "Abandoned Wait 0"},
    {0x000000C0, "User APC"},
    {0x00000102, "Timeout"},
    {0x00000103, "Pending"},
    {0x80000001, "Guard Page Violation"},
    {0x80000002, "Data Type Misalignment"},
    {0xC0000005, "Access Violation"},
    {0xC0000006, "In Page Error"},
    {0xC0000017, "No Memory"},
    {0xC000001D, "Illegal Instruction"},
    {0xC0000025, "Noncontinuable Exception"},
    {0xC0000026, "Invalid Disposition"},
    {0xC000008C, "Array Bounds Exceeded"},
    {0xC000008D, "Float Denormal Operand"},
    {0xC000008E, "Divide by Zero"},
    {0xC000008F, "Float Inexact Result"},
    {0xC0000090, "Float Invalid Operation"},
    {0xC0000091, "Float Overflow"},
    {0xC0000092, "Float Stack Check"},
    {0xC0000093, "Float Underflow"},
    {0xC0000094, "Integer Divide by Zero"},
    {0xC0000095, "Integer Overflow"},
    {0xC0000096, "Privileged Instruction"},
    {0xC00000FD, "Stack Overflow"},
    {0xC000013A, "Ctrl+C Exit"},
};

// Codes without a name in the table: they print in the "Unknown exception" form.
constexpr uint32_t kCodeAbort = 0x40000015;             // a fatal application exit
constexpr uint32_t kCodeUncaughtException = 0xE06D7363; // a C++ exception nothing caught
constexpr int kMaxFrames = 64;

// Appends formatted text to a fixed buffer; what does not fit is dropped.
class ReportWriter {
public:
    ReportWriter(char* buffer, size_t size) : mBuffer(buffer), mSize(size) {
        if (mSize) mBuffer[0] = 0;
    }
    void Add(const char* format, ...) __attribute__((format(printf, 2, 3))) {
        if (mLength + 1 >= mSize) return;
        va_list args;
        va_start(args, format);
        const int written = std::vsnprintf(mBuffer + mLength, mSize - mLength, format, args);
        va_end(args);
        if (written > 0) mLength = std::min(mSize - 1, mLength + size_t(written));
    }
    size_t Length() const { return mLength; }

private:
    char* mBuffer;
    size_t mSize;
    size_t mLength = 0;
};

// The state of the one crash the process reports.
char gReport[CrashHandler::kReportSize + 2];
char gTitle[CrashHandler::kTitleSize];
char gReportPath[1200];
char gReporterPath[1200];
// What the reporter needs for an upload; all empty when none can be offered.
char gHost[256];
char gProduct[256];
char gVersion[128];
char gAttachment[1200];
char gFromApplication[2];
// Set up at install time; the fault only fills the buffers they point to.
const char* gReporterArguments[] = {gReporterPath, gReportPath, gTitle,    gHost, gProduct,
                                    gVersion,      gAttachment, gFromApplication, nullptr};

void CopyText(char* buffer, size_t size, const std::string& text) {
    const size_t length = std::min(size - 1, text.size());
    std::memcpy(buffer, text.data(), length);
    buffer[length] = 0;
}

unsigned long long U(uint64_t value) { return static_cast<unsigned long long>(value); }

void WriteStack(ReportWriter& out, uintptr_t startPc) {
    Platform::CrashFrame frames[kMaxFrames];
    const int count = Platform::WalkCrashStack(startPc, frames, kMaxFrames);
    static Platform::CrashAddressInfo info; // large; the alternate stack is kept for the walk
    for (int i = 0; i < count; ++i) {
        const uintptr_t pc = frames[i].programCounter;
        const uintptr_t frame = frames[i].frameAddress;
        // A caller's address is a return address, which may already lie in the
        // next function after a call that never returns: name the call's byte.
        const uintptr_t back = i > 0 ? 1 : 0;
        const bool known = Platform::DescribeCrashAddress(pc - back, info);
        if (known && info.symbol[0])
            out.Add("%08llX %08llX %s+%llX\r\n", U(frame), U(pc), info.symbol, U(info.symbolOffset + back));
        else
            out.Add("%08llX %08llX %04X:%08llX %s\r\n", U(frame), U(pc), info.segment,
                    U(known ? info.segmentOffset + back : 0), CrashHandler::GetFilePart(info.modulePath));
        // The four words at the frame address, where the caller's arguments lay on i386.
        uint64_t params[4] = {};
        Platform::ReadCrashMemory(frame, params, sizeof(params));
        out.Add("Params: %08llX %08llX %08llX %08llX\r\n", U(params[0]), U(params[1]), U(params[2]), U(params[3]));
        out.Add("\r\n");
    }
}

// The demo being recorded is closed and written by the forked child: the
// crashed process's own state is never written to from the fault.
void ChildHook() {
    KivoAppBase* app = gKivoApp;
    if (!app || !app->mRecordingDemo) return;
    app->mDemoWriter.BeginEvent(app->mUpdateCount, false, 31);
    app->WriteDemoFile();
}

} // namespace

void CrashHandler::Install(const char* reporterPath) {
    if (reporterPath) {
        std::snprintf(gReporterPath, sizeof(gReporterPath), "%s", reporterPath);
    } else {
        char folder[1024];
        Platform::GetExecutableFolder(folder, sizeof(folder));
        std::snprintf(gReporterPath, sizeof(gReporterPath), "%s%s", folder, kReporterName);
    }
    Platform::InstallCrashHandlers(HandleCrash);
}

void CrashHandler::Restore() { Platform::RestoreCrashHandlers(); }

uint32_t CrashHandler::GetExceptionCode(const Platform::CrashContext& context) {
    using Platform::CrashFault;
    switch (context.fault) {
    case CrashFault::AccessViolation: return 0xC0000005;
    case CrashFault::StackOverflow: return 0xC00000FD;
    case CrashFault::Misaligned: return 0x80000002;
    case CrashFault::InPageError: return 0xC0000006;
    case CrashFault::IntegerDivide: return 0xC0000094;
    case CrashFault::IntegerOverflow: return 0xC0000095;
    case CrashFault::FloatDivide: return 0xC000008E;
    case CrashFault::FloatOverflow: return 0xC0000091;
    case CrashFault::FloatUnderflow: return 0xC0000093;
    case CrashFault::FloatInexact: return 0xC000008F;
    case CrashFault::FloatInvalid: return 0xC0000090;
    case CrashFault::FloatSubscript: return 0xC000008C;
    case CrashFault::IllegalInstruction: return 0xC000001D;
    case CrashFault::PrivilegedInstruction: return 0xC0000096;
    case CrashFault::UncaughtException: return kCodeUncaughtException;
    case CrashFault::Abort: break;
    }
    return kCodeAbort;
}

const char* CrashHandler::GetExceptionName(uint32_t code) {
    for (const ExceptionName& entry : kExceptionNames)
        if (entry.code == code) return entry.name;
    return nullptr;
}

const char* CrashHandler::GetFilePart(const char* path) {
    const char* part = path;
    for (const char* c = path; *c; ++c)
        if (*c == '/' || *c == '\\') part = c + 1;
    return part;
}

size_t CrashHandler::WriteExceptionReport(const Platform::CrashContext& context, char* report, size_t size,
                                          char* title, size_t titleSize) {
    ReportWriter out(report, size);
    const uint32_t code = GetExceptionCode(context);
    const uintptr_t pc = context.programCounter;
    if (const char* name = GetExceptionName(code))
        out.Add("Exception: %s (code 0x%x) at address %08llX in thread %llX\r\n", name, code, U(pc),
                U(context.threadId));
    else
        out.Add("Unknown exception: (code 0x%x) at address %08llX in thread %llX\r\n", code, U(pc),
                U(context.threadId));

    static Platform::CrashAddressInfo where;
    if (!Platform::DescribeCrashAddress(pc, where)) where.modulePath[0] = 0;
    out.Add("Module: %s\r\n", GetFilePart(where.modulePath));
    out.Add("Logical Address: %04X:%08llX\r\n", where.segment, U(where.segmentOffset));
    out.Add("\r\n");
    if (titleSize) std::snprintf(title, titleSize, "Exception at %04X:%08llX", where.segment, U(where.segmentOffset));

    WriteStack(out, pc);
    out.Add("\r\n");

    const Platform::CrashRegisters& r = context.registers;
    out.Add("RAX:%016llX RBX:%016llX RCX:%016llX RDX:%016llX RSI:%016llX RDI:%016llX\r\n", U(r.rax), U(r.rbx),
            U(r.rcx), U(r.rdx), U(r.rsi), U(r.rdi));
    out.Add("R8:%016llX R9:%016llX R10:%016llX R11:%016llX R12:%016llX R13:%016llX R14:%016llX R15:%016llX\r\n",
            U(r.r8), U(r.r9), U(r.r10), U(r.r11), U(r.r12), U(r.r13), U(r.r14), U(r.r15));
    out.Add("RIP:%016llX RSP:%016llX  RBP:%016llX\r\n", U(r.rip), U(r.rsp), U(r.rbp));
    out.Add("CS:%04X SS:%04X FS:%04X GS:%04X\r\n", r.cs, r.ss, r.fs, r.gs);
    out.Add("Flags:%08llX\r\n", U(r.flags));
    out.Add("\r\n");

    char system[256];
    Platform::GetCrashSystemText(system, sizeof(system));
    out.Add("System: %s\r\n", system);
    return out.Length();
}

void CrashHandler::HandleCrash(const Platform::CrashContext& context) {
    size_t length = WriteExceptionReport(context, gReport, kReportSize, gTitle, sizeof(gTitle));
    // The file ends with one line feed after the report.
    gReport[length] = '\n';
    Platform::WriteCrashFile(kReportFileName, gReport, length + 1);

    CopyText(gHost, sizeof(gHost), sReportHost);
    gFromApplication[0] = gKivoApp ? '1' : '0';
    if (KivoAppBase* app = gKivoApp) {
        CopyText(gProduct, sizeof(gProduct), app->mProductName);
        CopyText(gVersion, sizeof(gVersion), app->mProductVersion);
        if (app->mRecordingDemo) CopyText(gAttachment, sizeof(gAttachment), app->mDemoFileName);
        app->EnterCrashState();
        const std::string info = app->GetCrashInfo();
        if (!info.empty()) {
            ReportWriter more(gReport + length, kReportSize - length);
            more.Add("\r\n%s", info.c_str());
            length += more.Length();
            gReport[length] = '\n';
            Platform::WriteCrashFile(kReportFileName, gReport, length + 1);
        }
        const std::string extra = app->GetCrashExtraText();
        if (!extra.empty()) CopyText(gAttachment, sizeof(gAttachment), extra);
    }

    // The reporter reads the file from the folder the program ran in.
    Platform::GetCrashCurrentFolder(gReportPath, sizeof(gReportPath) - 16);
    std::strncat(gReportPath, kReportFileName, sizeof(gReportPath) - std::strlen(gReportPath) - 1);
    const KivoAppBase* app = gKivoApp;
    Platform::RunCrashReporter(gReporterPath, gReporterArguments, app && app->mRecordingDemo ? ChildHook : nullptr);
}

std::string CrashHandler::BuildReportRequest(const std::string& host, const std::map<std::string, std::string>& fields,
                                             const std::string& productName, const std::string& productVersion,
                                             const std::string& userText, const std::string& errorTitle,
                                             const std::string& errorText, const std::string* attachment) {
    static const std::string kBoundary = "---------------------------7d3e1f30eec";
    auto part = [](const std::string& name, const std::string& value) {
        return "--" + kBoundary + "\r\nContent-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" + value + "\r\n";
    };
    std::string body;
    for (const auto& [name, value] : fields) body += part(name, value);
    body += part("prod", productName);
    body += part("version", productVersion);
    body += part("usertext", userText);
    body += part("errortitle", errorTitle);
    body += part("errortext", errorText);
    if (attachment) {
        body += "--" + kBoundary +
                "\r\nContent-Disposition: form-data; name=\"demofile\"; filename=\"vantor.dmo\"\r\n"
                "Content-Type: application/octet-stream\r\n\r\n" +
                *attachment + "\r\n";
    }
    body += "--" + kBoundary + "--\r\n";
    return "POST /palvex_error.php HTTP/1.1\r\nContent-Type: multipart/form-data; boundary=" + kBoundary +
           "\r\nUser-Agent: Mozilla/4.0 (compatible; vantor)\r\nHost: " + host +
           "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

void CrashHandler::SubmitReport(HTTPTransfer& transfer, const std::string& host, const std::string& request) {
    transfer.SendRawRequest(host, request);
}

} // namespace Kivo
