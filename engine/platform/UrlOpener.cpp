#include "engine/platform/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <mutex>
#include <thread>

extern char** environ;

namespace Kivo::Platform {

namespace {

std::mutex gProgramLock;
std::string gProgram = "xdg-open";

bool StartsWithIgnoreCase(const std::string& text, const char* prefix) {
    for (size_t i = 0; prefix[i]; ++i)
        if (i >= text.size() || std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

} // namespace

bool IsOpenableUrl(const std::string& url) {
    const size_t schemeLength = StartsWithIgnoreCase(url, "http://")    ? 7
                                : StartsWithIgnoreCase(url, "https://") ? 8
                                                                        : 0;
    if (schemeLength == 0 || url.size() == schemeLength) return false;
    for (unsigned char c : url)
        if (c < 0x20 || c == 0x7F) return false;
    return true;
}

void SetUrlOpenerProgram(const std::string& program) {
    std::lock_guard<std::mutex> lock(gProgramLock);
    gProgram = program.empty() ? "xdg-open" : program;
}

bool OpenUrl(const std::string& url) {
    if (!IsOpenableUrl(url)) return false;
    std::string program;
    {
        std::lock_guard<std::mutex> lock(gProgramLock);
        program = gProgram;
    }
    char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) return false;
    // The opener ends on its own; reap it so that no zombie stays behind.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

} // namespace Kivo::Platform
