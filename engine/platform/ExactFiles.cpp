#include "engine/platform/ExactFiles.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <ctime>
#include <sys/stat.h>
#include <unistd.h>

namespace Kivo::Platform {

bool GetFileStatus(const std::string& path, FileStatus* status, bool followLinks) {
    struct stat info {};
    if ((followLinks ? ::stat(path.c_str(), &info) : ::lstat(path.c_str(), &info)) != 0) return false;
    if (status) {
        status->isRegular = S_ISREG(info.st_mode);
        status->isDirectory = S_ISDIR(info.st_mode);
        status->isSymbolicLink = S_ISLNK(info.st_mode);
        status->size = static_cast<uint64_t>(info.st_size);
        status->modifiedUnixNanos = static_cast<int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    }
    return true;
}

std::vector<std::string> ListFolderNames(const std::string& folder) {
    std::vector<std::string> names;
    DIR* listing = folder.empty() ? nullptr : ::opendir(folder.c_str());
    if (!listing) return names;
    names.reserve(8); // a profile folder's few files without growing the list one by one
    while (const dirent* entry = ::readdir(listing)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(listing);
    return names;
}

bool RemoveExactFile(const std::string& path) { return !path.empty() && ::unlink(path.c_str()) == 0; }

bool RenameExactFile(const std::string& from, const std::string& to) { return ::rename(from.c_str(), to.c_str()) == 0; }

MoveAsideResult MoveFileAside(const std::string& from, const std::string& to) {
    // link fails rather than replace a file that has the name.
    if (::link(from.c_str(), to.c_str()) == 0) {
        ::unlink(from.c_str());
        return MoveAsideResult::Moved;
    }
    return errno == EEXIST ? MoveAsideResult::NameTaken : MoveAsideResult::Failed;
}

bool MakePrivateFolders(const std::string& folder) {
    for (size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        const std::string part = folder.substr(0, slash);
        if (!part.empty() && ::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
        if (slash == std::string::npos) break;
    }
    struct stat info {};
    return ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

ReadResult ReadWholeFile(const std::string& path, std::string* bytes) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return (errno == ENOENT || errno == ENOTDIR) ? ReadResult::Missing : ReadResult::Unreadable;
    bytes->clear();
    char buffer[4096];
    bool failed = false;
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) failed = true;
        if (n <= 0) break;
        bytes->append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return failed ? ReadResult::Unreadable : ReadResult::Read;
}

bool GetSettledFileStamp(std::FILE* file, std::string* stamp) {
    struct stat info {};
    if (!file || ::fstat(::fileno(file), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    const auto nanos = [](const struct timespec& t) { return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec; };
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    // Longer than the coarsest change-time step of the file systems the game meets.
    constexpr int64_t kSettledNanos = int64_t(3) * 1000000000;
    if (nanos(now) - nanos(info.st_mtim) <= kSettledNanos) return false;
    *stamp = std::to_string(info.st_dev) + ':' + std::to_string(info.st_ino) + ':' + std::to_string(info.st_size) + ':' +
             std::to_string(nanos(info.st_mtim)) + ':' + std::to_string(nanos(info.st_ctim));
    return true;
}

} // namespace Kivo::Platform
