#include "engine/platform/TempFiles.h"

#include "engine/platform/ExactFiles.h"
#include "engine/platform/Process.h"

#include <atomic>
#include <cstdlib>

namespace Kivo::Platform {

std::string TempSiblingName(const std::string& path) {
    static std::atomic<unsigned> counter{0};
    const std::string writer = std::to_string(GetProcessId());
    const std::string number = std::to_string(counter++);
    std::string name;
    name.reserve(path.size() + writer.size() + number.size() + 5);
    name.append(path).append(".tmp").append(writer).append("-").append(number);
    return name;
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
    int removed = 0;
    for (const std::string& name : ListFolderNames(folder)) {
        const long pid = TempSiblingWriter(name);
        if (pid <= 0 || pid == GetProcessId() || IsProcessRunning(pid)) continue;
        if (RemoveExactFile(folder + "/" + name)) ++removed;
    }
    return removed;
}

} // namespace Kivo::Platform
