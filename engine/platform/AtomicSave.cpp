#include "engine/platform/AtomicSave.h"

#include "engine/platform/TempFiles.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace Kivo::Platform {

std::FILE* CreateTempSibling(const std::string& path, std::string& tempPath, bool privateToUser) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = TempSiblingName(path);
        const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, privateToUser ? 0600 : 0666);
        if (fd >= 0) {
            std::FILE* file = ::fdopen(fd, "w");
            if (!file) {
                ::close(fd);
                ::unlink(tempPath.c_str());
                tempPath.clear();
            }
            return file;
        }
        if (errno != EEXIST) break;
    }
    tempPath.clear();
    return nullptr;
}

bool CommitTempSibling(std::FILE* file, const std::string& tempPath, const std::string& path) {
    // Every byte must be on the disk before the new file takes the old one's name.
    const bool flushed = std::fflush(file) == 0 && !std::ferror(file) && ::fsync(::fileno(file)) == 0;
    const bool closed = std::fclose(file) == 0;
    // The folder is not synced after the rename, as on Windows: a power cut just after
    // may bring the old file back, whole; a kill or crash of the game never loses the new one.
    if (flushed && closed && ::rename(tempPath.c_str(), path.c_str()) == 0) return true;
    ::unlink(tempPath.c_str());
    return false;
}

void DiscardTempSibling(std::FILE* file, const std::string& tempPath) {
    if (file) std::fclose(file);
    if (!tempPath.empty()) ::unlink(tempPath.c_str());
}

} // namespace Kivo::Platform
