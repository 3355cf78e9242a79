#include "engine/platform/UrlOpener.h"

#include "engine/platform/win/WideText.h"

#include <windows.h>
#include <shellapi.h>

#include <mutex>

namespace Kivo::Platform {

namespace {

std::mutex gProgramLock;
std::string gProgram; // empty: the shell's own "open"

// One argument of a command line, quoted by the rules CommandLineToArgvW reads back.
std::wstring QuoteArgument(const std::wstring& argument) {
    std::wstring quoted = L"\"";
    size_t backslashes = 0;
    for (wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(backslashes * 2, L'\\');
    return quoted + L"\"";
}

} // namespace

void SetUrlOpenerProgram(const std::string& program) {
    std::lock_guard<std::mutex> lock(gProgramLock);
    gProgram = program;
}

bool OpenUrl(const std::string& url) {
    if (!IsOpenableUrl(url)) return false;
    std::string program;
    {
        std::lock_guard<std::mutex> lock(gProgramLock);
        program = gProgram;
    }
    const std::wstring address = Win::Widen(url);
    if (program.empty()) {
        // Above 32: started. The address is the file to open, never a command line.
        const auto result = reinterpret_cast<intptr_t>(
            ShellExecuteW(nullptr, L"open", address.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
        return result > 32;
    }
    const std::wstring wideProgram = Win::Widen(program);
    std::wstring commandLine = QuoteArgument(wideProgram) + L" " + QuoteArgument(address);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    // No application name: the program is looked for on the PATH, as posix_spawnp does.
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return false;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

} // namespace Kivo::Platform
