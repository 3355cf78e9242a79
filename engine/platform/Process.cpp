#include "engine/platform/Process.h"

#include <malloc.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/platform/FileSystem.h"

namespace Kivo::Platform {

std::string GetExecutablePath() {
    std::vector<char> path(4096);
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size() - 1);
    return length > 0 ? std::string(path.data(), size_t(length)) : std::string();
}

bool ChangeWorkingDirectory(const std::string& folder) {
    return !folder.empty() && chdir(ResolvePath(folder).c_str()) == 0;
}

std::string GetProcessCommandLine() {
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    const std::string raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> args;
    size_t start = 0;
    while (start < raw.size()) {
        size_t end = raw.find('\0', start);
        if (end == std::string::npos) end = raw.size();
        args.push_back(raw.substr(start, end - start));
        start = end + 1;
    }
    std::string line;
    for (size_t i = 0; i < args.size(); ++i) {
        if (i > 0) line += ' ';
        const bool quote = i == 0 || args[i].find(' ') != std::string::npos;
        line += quote ? "\"" + args[i] + "\"" : args[i];
    }
    return line;
}

long GetProcessId() { return static_cast<long>(::getpid()); }

bool IsProcessRunning(long pid) {
    return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
}

void SetEnvironmentValue(const std::string& name, const std::string& value) {
    ::setenv(name.c_str(), value.c_str(), 1);
}

void UnsetEnvironmentValue(const std::string& name) { ::unsetenv(name.c_str()); }

std::string GetLoginName() {
    const char* login = ::getlogin();
    return login ? std::string(login) : std::string();
}

void RaiseAccessFault() {
    std::raise(SIGSEGV);
    std::abort(); // a handler that returned must not let the program go on
}

void ReturnFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace Kivo::Platform
