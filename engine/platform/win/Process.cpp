#include "engine/platform/Process.h"

#include "engine/platform/FileSystem.h"
#include "engine/platform/win/WideText.h"

#include <windows.h>
#include <shellapi.h>

#include <algorithm>
#include <cstdlib>
#include <malloc.h>
#include <vector>

namespace Kivo::Platform {

std::string GetExecutablePath() {
    std::vector<wchar_t> path(MAX_PATH);
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return std::string();
        if (length < path.size()) {
            // The engine's paths use '/', which the system takes as well.
            std::string text = Win::Narrow(path.data(), static_cast<int>(length));
            std::replace(text.begin(), text.end(), '\\', '/');
            return text;
        }
        path.resize(path.size() * 2);
    }
}

bool ChangeWorkingDirectory(const std::string& folder) {
    return !folder.empty() && SetCurrentDirectoryW(Win::Widen(ResolvePath(folder)).c_str()) != 0;
}

std::string GetProcessCommandLine() {
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!arguments) return std::string();
    std::string line;
    for (int i = 0; i < count; ++i) {
        const std::string argument = Win::Narrow(arguments[i]);
        if (i > 0) line += ' ';
        const bool quote = i == 0 || argument.find(' ') != std::string::npos;
        line += quote ? "\"" + argument + "\"" : argument;
    }
    LocalFree(arguments);
    return line;
}

long GetProcessId() { return static_cast<long>(GetCurrentProcessId()); }

bool IsProcessRunning(long pid) {
    if (pid <= 0) return false;
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
    if (!process) return GetLastError() == ERROR_ACCESS_DENIED; // there, but not ours to ask
    DWORD code = 0;
    const bool running = GetExitCodeProcess(process, &code) && code == STILL_ACTIVE;
    CloseHandle(process);
    return running;
}

void SetEnvironmentValue(const std::string& name, const std::string& value) {
    // The C library's copy, which getenv reads, and the system's, which child processes get.
    _putenv_s(name.c_str(), value.c_str());
}

void UnsetEnvironmentValue(const std::string& name) { _putenv_s(name.c_str(), ""); }

std::string GetLoginName() {
    wchar_t name[257];
    DWORD size = sizeof name / sizeof name[0];
    return GetUserNameW(name, &size) ? Win::Narrow(name) : std::string();
}

void RaiseAccessFault() {
    RaiseException(EXCEPTION_ACCESS_VIOLATION, 0, 0, nullptr);
    std::abort(); // a handler that returned must not let the program go on
}

void ReturnFreedMemory() { _heapmin(); }

} // namespace Kivo::Platform
