#include "engine/platform/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <mutex>
#include <thread>

extern char** environ;

namespace Kivo::Platform {

namespace {

std::mutex gProgramLock;
std::string gProgram = "xdg-open";

} // namespace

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
