#include "engine/platform/AtomicSave.h"

#include "engine/platform/TempFiles.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace Kivo::Platform {

namespace {

void SyncFolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return; // the rename has happened; only its durability is in question
    ::fsync(fd);
    ::close(fd);
}

} // namespace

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
    if (flushed && closed && ::rename(tempPath.c_str(), path.c_str()) == 0) {
        SyncFolderOf(path);
        return true;
    }
    ::unlink(tempPath.c_str());
    return false;
}

void DiscardTempSibling(std::FILE* file, const std::string& tempPath) {
    if (file) std::fclose(file);
    if (!tempPath.empty()) ::unlink(tempPath.c_str());
}

} // namespace Kivo::Platform
