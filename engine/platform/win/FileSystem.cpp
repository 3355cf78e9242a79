#include "engine/platform/FileSystem.h"

#include "engine/platform/win/WideText.h"

#include <windows.h>
#undef RemoveDirectory

#include <algorithm>

namespace Kivo::Platform {

namespace {

char FoldCase(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// '*' any run, '?' one character, letters compared ignoring ASCII case; nothing else is special.
bool MatchWildcard(const char* pattern, const char* name) {
    const char* star = nullptr;
    const char* resume = nullptr;
    while (*name) {
        if (*pattern == '*') {
            star = pattern++;
            resume = name;
        } else if (*pattern == '?' || (*pattern && FoldCase(*pattern) == FoldCase(*name))) {
            ++pattern;
            ++name;
        } else if (star) {
            pattern = star + 1;
            name = ++resume;
        } else {
            return false;
        }
    }
    while (*pattern == '*') ++pattern;
    return *pattern == '\0';
}

std::string Slashed(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

std::wstring Wide(const std::string& path) { return Win::Widen(ResolvePath(path)); }

int64_t UnixNanos(const FILETIME& time) {
    const int64_t ticks = (static_cast<int64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
    return (ticks - 116444736000000000LL) * 100;
}

DWORD Attributes(const std::string& path) {
    return path.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesW(Wide(path).c_str());
}

} // namespace

// The file system folds letter case itself; only the separators change.
std::string ResolvePath(const std::string& path) { return Slashed(path); }

std::vector<DirEntry> ListDirectory(const std::string& pattern) {
    const std::string slashed = Slashed(pattern);
    const size_t slash = slashed.rfind('/');
    std::string dir = slash == std::string::npos ? std::string() : (slash == 0 ? "/" : slashed.substr(0, slash));
    std::string namePattern = slash == std::string::npos ? slashed : slashed.substr(slash + 1);
    std::vector<DirEntry> entries;
    if (namePattern.empty()) return entries;
    if (namePattern == "*.*") namePattern = "*";
    const std::string search = (dir.empty() ? std::string() : (dir.back() == '/' ? dir : dir + "/")) + "*";
    WIN32_FIND_DATAW found;
    HANDLE handle = FindFirstFileExW(Win::Widen(search).c_str(), FindExInfoBasic, &found, FindExSearchNameMatch,
                                     nullptr, 0);
    if (handle == INVALID_HANDLE_VALUE) return entries;
    do {
        const std::string name = Win::Narrow(found.cFileName);
        if (name == "." || name == ".." || !MatchWildcard(namePattern.c_str(), name.c_str())) continue;
        DirEntry entry;
        entry.name = name;
        const bool reparse = (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
        entry.isSymbolicLink = reparse && found.dwReserved0 == IO_REPARSE_TAG_SYMLINK;
        entry.isDirectory = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 && !entry.isSymbolicLink;
        entry.size = entry.isDirectory ? 0 : (static_cast<uint64_t>(found.nFileSizeHigh) << 32) | found.nFileSizeLow;
        entry.modifiedUnixNanos = UnixNanos(found.ftLastWriteTime);
        entries.push_back(std::move(entry));
    } while (FindNextFileW(handle, &found));
    FindClose(handle);
    std::sort(entries.begin(), entries.end(), [](const DirEntry& a, const DirEntry& b) { return a.name < b.name; });
    return entries;
}

bool PathExists(const std::string& path) { return Attributes(path) != INVALID_FILE_ATTRIBUTES; }

bool IsDirectory(const std::string& path) {
    const DWORD attributes = Attributes(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::string DescribeUnreadable(const std::string& path) {
    if (path.empty()) return "missing";
    const DWORD attributes = Attributes(path);
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD code = GetLastError();
        if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND) return "missing";
        return "unreadable (" + Win::ErrorText(code) + ")";
    }
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return "a folder";
    HANDLE file = CreateFileW(Wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return "unreadable (" + Win::ErrorText(GetLastError()) + ")";
    CloseHandle(file);
    return {};
}

bool MakeDirectory(const std::string& path) { return !path.empty() && CreateDirectoryW(Wide(path).c_str(), nullptr); }

bool RemoveDirectory(const std::string& path) {
    // A link to a folder is a reparse point: removing it never touches the target.
    return !path.empty() && RemoveDirectoryW(Wide(path).c_str());
}

bool RemoveFile(const std::string& path) {
    const DWORD attributes = Attributes(path);
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return false;
    return DeleteFileW(Wide(path).c_str());
}

bool GetFileSize(const std::string& path, uint64_t* size) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (path.empty() || !GetFileAttributesExW(Wide(path).c_str(), GetFileExInfoStandard, &data) ||
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return false;
    if (size) *size = (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    return true;
}

// fopen refuses a folder here.
bool IsOpenFolder(std::FILE*) { return false; }

std::string GetCurrentDir() {
    const DWORD length = GetCurrentDirectoryW(0, nullptr);
    if (length == 0) return std::string();
    std::wstring buffer(length, L'\0');
    const DWORD written = GetCurrentDirectoryW(length, buffer.data());
    std::string text = Slashed(Win::Narrow(buffer.c_str(), static_cast<int>(written)));
    if (text.size() > 1 && text.back() == '/' && !(text.size() == 3 && text[1] == ':')) text.pop_back();
    return text;
}

} // namespace Kivo::Platform
