#include "engine/platform/FileSystem.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <dirent.h>
#include <fnmatch.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>

namespace Kivo::Platform {

namespace {

// Case folding for names is ASCII only, as the data's names are; bytes above
// 0x7F compare exactly.
char FoldCase(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoreCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (FoldCase(a[i]) != FoldCase(b[i])) return false;
    return true;
}

std::string Join(const std::string& dir, const std::string& name) {
    if (dir.empty()) return name;
    if (dir.back() == '/') return dir + name;
    return dir + "/" + name;
}

bool Exists(const std::string& path) {
    struct stat info;
    return lstat(path.c_str(), &info) == 0;
}

std::vector<std::string> ReadNames(const std::string& dir) {
    std::vector<std::string> names;
    DIR* stream = opendir(dir.empty() ? "." : dir.c_str());
    if (!stream) return names;
    while (const dirent* entry = readdir(stream)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    closedir(stream);
    // Sorted, so that among names differing only in case the same one always wins.
    std::sort(names.begin(), names.end());
    return names;
}

int64_t ModifiedNanos(const struct stat& info) {
    return static_cast<int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
}

// Folder listings by absolute folder path. A hit is checked on disk before it is
// returned. A miss re-reads the folder unless the listing is known to be current:
// the folder is the same one with the same change time, and that time lay well
// before the listing was read, so a later change could not have left it as it was.
// Files created, renamed or removed since the last read never give a stale answer,
// and a name that is not there (an image looked up by each of its extensions) does
// not cost a read of a folder that has not changed.
class FolderCache {
public:
    std::string FindIgnoreCase(const std::string& dir, const std::string& name) {
        const std::string key = AbsoluteKey(dir);
        std::lock_guard<std::mutex> lock(mutex);
        auto it = folders.find(key);
        if (it != folders.end()) {
            const std::string* found = Match(it->second.names, name);
            if (found && Exists(Join(dir, *found))) return *found;
            if (!found && it->second.settled && Unchanged(dir, it->second)) return std::string();
        }
        if (folders.size() >= kMaxFolders) folders.clear();
        Listing& listing = folders[key];
        struct stat info;
        listing.settled = stat(dir.empty() ? "." : dir.c_str(), &info) == 0;
        if (listing.settled) {
            listing.device = info.st_dev, listing.inode = info.st_ino, listing.modified = ModifiedNanos(info);
            struct timespec now;
            clock_gettime(CLOCK_REALTIME, &now);
            const int64_t nowNanos = static_cast<int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
            listing.settled = nowNanos - listing.modified > kSettledNanos;
        }
        listing.names = ReadNames(dir);
        const std::string* found = Match(listing.names, name);
        return found ? *found : std::string();
    }

private:
    static constexpr size_t kMaxFolders = 512;
    // Longer than the coarsest change-time step of the file systems the game meets.
    static constexpr int64_t kSettledNanos = int64_t(3) * 1000000000;

    struct Listing {
        std::vector<std::string> names;
        bool settled = false;
        dev_t device = 0;
        ino_t inode = 0;
        int64_t modified = 0;
    };

    static bool Unchanged(const std::string& dir, const Listing& listing) {
        struct stat info;
        return stat(dir.empty() ? "." : dir.c_str(), &info) == 0 && info.st_dev == listing.device &&
               info.st_ino == listing.inode && ModifiedNanos(info) == listing.modified;
    }

    static const std::string* Match(const std::vector<std::string>& names, const std::string& name) {
        for (const std::string& candidate : names)
            if (EqualsIgnoreCase(candidate, name)) return &candidate;
        return nullptr;
    }

    static std::string AbsoluteKey(const std::string& dir) {
        if (!dir.empty() && dir[0] == '/') return dir;
        return Join(GetCurrentDir(), dir);
    }

    std::mutex mutex;
    std::unordered_map<std::string, Listing> folders;
};

FolderCache& Cache() {
    static FolderCache cache;
    return cache;
}

} // namespace

std::string ResolvePath(const std::string& path) {
    std::string slashed = path;
    std::replace(slashed.begin(), slashed.end(), '\\', '/');
    if (slashed.empty()) return slashed;

    // The path as written, its repeated slashes once: when it names something, every folder
    // on its way exists as written too, and the walk below would give the same, one look-up
    // on disk for each of them instead of one in all.
    std::string written = slashed[0] == '/' ? "/" : "";
    for (size_t start = 0; start < slashed.size();) {
        size_t end = slashed.find('/', start);
        if (end == std::string::npos) end = slashed.size();
        if (end > start) {
            if (!written.empty() && written.back() != '/') written += '/';
            written.append(slashed, start, end - start);
        }
        start = end + 1;
    }
    auto finished = [&slashed](std::string resolved) {
        if (slashed.back() == '/' && (resolved.empty() || resolved.back() != '/')) resolved += '/';
        return resolved;
    };
    if (Exists(written)) return finished(written);
    // A name missing from a folder that stands as written (a file looked up by each of its
    // extensions): only that name needs the folder's listing.
    if (const size_t cut = written.rfind('/'); cut != std::string::npos && cut + 1 < written.size()) {
        const std::string folder = cut == 0 ? std::string("/") : written.substr(0, cut);
        const std::string name = written.substr(cut + 1);
        if (name != "." && name != ".." && Exists(folder)) {
            const std::string found = Cache().FindIgnoreCase(folder, name);
            return finished(Join(folder, found.empty() ? name : found));
        }
    }

    std::string resolved = slashed[0] == '/' ? "/" : "";
    bool onDisk = true; // false once a folder along the way does not exist
    size_t start = 0;
    while (start <= slashed.size()) {
        size_t end = slashed.find('/', start);
        if (end == std::string::npos) end = slashed.size();
        const std::string component = slashed.substr(start, end - start);
        start = end + 1;
        if (component.empty()) continue;

        std::string name = component;
        if (onDisk && component != "." && component != ".." && !Exists(Join(resolved, component))) {
            const std::string found = Cache().FindIgnoreCase(resolved, component);
            if (found.empty())
                onDisk = false;
            else
                name = found;
        }
        resolved = Join(resolved, name);
    }
    if (slashed.back() == '/' && (resolved.empty() || resolved.back() != '/')) resolved += '/';
    return resolved;
}

std::vector<DirEntry> ListDirectory(const std::string& pattern) {
    std::string slashed = pattern;
    std::replace(slashed.begin(), slashed.end(), '\\', '/');
    const size_t slash = slashed.rfind('/');
    std::string dir;
    std::string namePattern = slashed;
    if (slash != std::string::npos) {
        dir = ResolvePath(slash == 0 ? "/" : slashed.substr(0, slash));
        namePattern = slashed.substr(slash + 1);
    }
    std::vector<DirEntry> entries;
    if (namePattern.empty()) return entries;
    if (namePattern == "*.*") namePattern = "*";
    // '[' is an ordinary character in these patterns; fnmatch would start a set.
    std::string glob;
    for (char c : namePattern) glob += (c == '[') ? std::string("[[]") : std::string(1, c);

    for (const std::string& name : ReadNames(dir)) {
        if (fnmatch(glob.c_str(), name.c_str(), FNM_CASEFOLD | FNM_NOESCAPE) != 0) continue;
        const std::string full = Join(dir, name);
        struct stat info;
        if (lstat(full.c_str(), &info) != 0) continue; // removed while listing
        DirEntry entry;
        entry.name = name;
        entry.isDirectory = S_ISDIR(info.st_mode);
        entry.isSymbolicLink = S_ISLNK(info.st_mode);
        struct stat target;
        if (entry.isSymbolicLink && stat(full.c_str(), &target) == 0) info = target;
        entry.size = entry.isDirectory ? 0 : static_cast<uint64_t>(info.st_size);
        entry.modifiedUnixNanos = ModifiedNanos(info);
        entries.push_back(std::move(entry));
    }
    return entries;
}

bool PathExists(const std::string& path) { return !path.empty() && Exists(ResolvePath(path)); }

bool IsDirectory(const std::string& path) {
    struct stat info;
    return !path.empty() && stat(ResolvePath(path).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string DescribeUnreadable(const std::string& path) {
    const std::string resolved = ResolvePath(path);
    struct stat info;
    if (path.empty() || stat(resolved.c_str(), &info) != 0) {
        if (errno == ENOENT || errno == ENOTDIR || path.empty()) return "missing";
        return std::string("unreadable (") + std::strerror(errno) + ")";
    }
    if (S_ISDIR(info.st_mode)) return "a folder";
    const int fd = open(resolved.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::string("unreadable (") + std::strerror(errno) + ")";
    close(fd);
    return {};
}

bool MakeDirectory(const std::string& path) {
    return !path.empty() && mkdir(ResolvePath(path).c_str(), 0777) == 0;
}

bool RemoveDirectory(const std::string& path) {
    // rmdir refuses a symbolic link, so a link to a folder is never followed.
    return !path.empty() && rmdir(ResolvePath(path).c_str()) == 0;
}

bool RemoveFile(const std::string& path) {
    if (path.empty()) return false;
    const std::string resolved = ResolvePath(path);
    struct stat info;
    if (lstat(resolved.c_str(), &info) != 0 || S_ISDIR(info.st_mode)) return false;
    return unlink(resolved.c_str()) == 0;
}

bool GetFileSize(const std::string& path, uint64_t* size) {
    struct stat info;
    if (path.empty() || stat(ResolvePath(path).c_str(), &info) != 0 || S_ISDIR(info.st_mode)) return false;
    if (size) *size = static_cast<uint64_t>(info.st_size);
    return true;
}

bool IsOpenFolder(std::FILE* file) {
    struct stat info;
    return file && fstat(fileno(file), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string GetCurrentDir() {
    std::string buffer(256, '\0');
    while (!getcwd(buffer.data(), buffer.size())) {
        if (errno != ERANGE) return std::string();
        buffer.resize(buffer.size() * 2);
    }
    buffer.resize(buffer.find('\0'));
    if (buffer.size() > 1 && buffer.back() == '/') buffer.pop_back();
    return buffer;
}

} // namespace Kivo::Platform
