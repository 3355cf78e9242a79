#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "engine/platform/CrashSignals.h"

// Sanitizer builds keep the sanitizer's own fault reports: there the handler
// is installed only when a program asks for it.
#if defined(__SANITIZE_ADDRESS__)
#define KIVO_CRASH_HANDLER_AT_START 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KIVO_CRASH_HANDLER_AT_START 0
#endif
#endif
#ifndef KIVO_CRASH_HANDLER_AT_START
#define KIVO_CRASH_HANDLER_AT_START 1
#endif

namespace Kivo {

class HTTPTransfer;

// The process's crash handler. A fatal signal or an uncaught exception gets a
// plain-text report (exception, module, logical address, stack with symbol
// names, registers, system and application information) written to
// "crash.txt"; a separate reporter process copies it to the clipboard and
// shows it; then the process ends with the original signal.
//
// The report is built in fixed buffers inside the fault. The application's
// hooks (which may need the heap) run only after the file has been written,
// so a second fault there cannot lose it; a demo being recorded is written by
// the forked child, never by the crashed process itself.
class CrashHandler {
public:
    static constexpr size_t kReportSize = 64 * 1024;
    static constexpr size_t kTitleSize = 64;
    static constexpr const char* kReportFileName = "crash.txt";
    static constexpr const char* kReporterName = "crashreporter";

    static constexpr bool kInstalledAtStart = KIVO_CRASH_HANDLER_AT_START;

    // Static construction installs the handler, destruction restores what was there.
    CrashHandler() {
        if (kInstalledAtStart) Install();
    }
    ~CrashHandler() { Restore(); }
    CrashHandler(const CrashHandler&) = delete;
    CrashHandler& operator=(const CrashHandler&) = delete;

    // The reporter is the program beside the executable unless a path is given.
    static void Install(const char* reporterPath = nullptr);
    static void Restore();

    // What the handler does in the fault: report, file, hooks, reporter.
    static void HandleCrash(const Platform::CrashContext& context);

    // The report's exception code for a signal (the codes the report names), and its name; null when unknown.
    static uint32_t GetExceptionCode(const Platform::CrashContext& context);
    static const char* GetExceptionName(uint32_t code);
    // The part after the last '\' or '/'; the whole path without one.
    static const char* GetFilePart(const char* path);

    // Builds the report without the application's part: lines 1 to 3, the
    // stack, the registers and the system line. Returns its length. The title
    // gets "Exception at SSSS:OOOOOOOO".
    static size_t WriteExceptionReport(const Platform::CrashContext& context, char* report, size_t size, char* title,
                                       size_t titleSize);

    // The upload of a report (only offered with a report host, which this program never sets).
    static std::string BuildReportRequest(const std::string& host, const std::map<std::string, std::string>& fields,
                                          const std::string& productName, const std::string& productVersion,
                                          const std::string& userText, const std::string& errorTitle,
                                          const std::string& errorText, const std::string* attachment);

    // Sends a report's request on the transfer (the submit step of the upload);
    // the caller polls the transfer for the result.
    static void SubmitReport(HTTPTransfer& transfer, const std::string& host, const std::string& request);

    // The report server's host ("name:port"); empty, as in this program, and
    // the crash window offers no upload. The reporter is started as
    // "crashreporter REPORT_FILE TITLE HOST PRODUCT VERSION ATTACHMENT FROM_APP".
    static std::string sReportHost;
};

} // namespace Kivo
