#include "engine/platform/TempFiles.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <signal.h>
#include <unistd.h>

namespace Kivo::Platform {

std::string TempSiblingName(const std::string& path) {
    static std::atomic<unsigned> counter{0};
    return path + ".tmp" + std::to_string(static_cast<long>(::getpid())) + "-" + std::to_string(counter++);
}

long TempSiblingWriter(const std::string& name) {
    const size_t mark = name.rfind(".tmp");
    if (mark == std::string::npos || mark == 0) return 0;
    const std::string tail = name.substr(mark + 4);
    const size_t dash = tail.find('-');
    if (dash == std::string::npos || dash == 0 || dash + 1 == tail.size() || dash > 10) return 0;
    if (tail.find_first_not_of("0123456789-") != std::string::npos || tail.find('-', dash + 1) != std::string::npos) return 0;
    return std::strtol(tail.substr(0, dash).c_str(), nullptr, 10);
}

int RemoveDeadTempFiles(const std::string& folder) {
    DIR* listing = folder.empty() ? nullptr : ::opendir(folder.c_str());
    if (!listing) return 0;
    int removed = 0;
    while (const dirent* entry = ::readdir(listing)) {
        const std::string name = entry->d_name;
        const long pid = TempSiblingWriter(name);
        if (pid <= 0 || pid == static_cast<long>(::getpid())) continue;
        // A process that runs (or one that is not ours to signal) may still be writing.
        if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM) continue;
        if (::unlink((folder + "/" + name).c_str()) == 0) ++removed;
    }
    ::closedir(listing);
    return removed;
}

} // namespace Kivo::Platform
