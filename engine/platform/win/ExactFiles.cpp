#include "engine/platform/ExactFiles.h"

#include "engine/platform/win/WideText.h"

#include <windows.h>

namespace Kivo::Platform {

namespace {

int64_t UnixNanos(const FILETIME& time) {
    const int64_t ticks = (static_cast<int64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
    return (ticks - 116444736000000000LL) * 100;
}

} // namespace

bool GetFileStatus(const std::string& path, FileStatus* status, bool followLinks) {
    if (path.empty()) return false;
    const std::wstring wide = Win::Widen(path);
    // Opening the file follows a link to its target; the attributes alone describe the link.
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(wide.c_str(), GetFileExInfoStandard, &data)) return false;
    const bool isLink = (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
    if (isLink && followLinks) {
        HANDLE file = CreateFileW(wide.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        if (file == INVALID_HANDLE_VALUE) return false;
        BY_HANDLE_FILE_INFORMATION info;
        const bool read = GetFileInformationByHandle(file, &info);
        CloseHandle(file);
        if (!read) return false;
        data.dwFileAttributes = info.dwFileAttributes;
        data.ftLastWriteTime = info.ftLastWriteTime;
        data.nFileSizeHigh = info.nFileSizeHigh;
        data.nFileSizeLow = info.nFileSizeLow;
    }
    if (status) {
        status->isDirectory = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        status->isSymbolicLink = isLink && !followLinks;
        status->isRegular = !status->isDirectory && !status->isSymbolicLink;
        status->size = (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
        status->modifiedUnixNanos = UnixNanos(data.ftLastWriteTime);
    }
    return true;
}

std::vector<std::string> ListFolderNames(const std::string& folder) {
    std::vector<std::string> names;
    if (folder.empty()) return names;
    WIN32_FIND_DATAW found;
    HANDLE handle = FindFirstFileExW(Win::Widen(folder + "/*").c_str(), FindExInfoBasic, &found, FindExSearchNameMatch,
                                     nullptr, 0);
    if (handle == INVALID_HANDLE_VALUE) return names;
    do {
        const std::string name = Win::Narrow(found.cFileName);
        if (name != "." && name != "..") names.push_back(name);
    } while (FindNextFileW(handle, &found));
    FindClose(handle);
    return names;
}

bool RemoveExactFile(const std::string& path) { return !path.empty() && DeleteFileW(Win::Widen(path).c_str()); }

bool RenameExactFile(const std::string& from, const std::string& to) {
    return MoveFileExW(Win::Widen(from).c_str(), Win::Widen(to).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}

MoveAsideResult MoveFileAside(const std::string& from, const std::string& to) {
    // Without MOVEFILE_REPLACE_EXISTING the move fails rather than replace a file that has the name.
    if (MoveFileExW(Win::Widen(from).c_str(), Win::Widen(to).c_str(), MOVEFILE_WRITE_THROUGH))
        return MoveAsideResult::Moved;
    const DWORD code = GetLastError();
    return (code == ERROR_ALREADY_EXISTS || code == ERROR_FILE_EXISTS) ? MoveAsideResult::NameTaken
                                                                         : MoveAsideResult::Failed;
}

bool MakePrivateFolders(const std::string& folder) {
    // The folders sit in the user's own profile, which only the user can read.
    for (size_t slash = folder.find_first_of("/\\", 1);; slash = folder.find_first_of("/\\", slash + 1)) {
        const std::string part = folder.substr(0, slash);
        const bool drive = part.size() == 2 && part[1] == ':';
        if (!part.empty() && !drive && !CreateDirectoryW(Win::Widen(part).c_str(), nullptr) &&
            GetLastError() != ERROR_ALREADY_EXISTS)
            return false;
        if (slash == std::string::npos) break;
    }
    const DWORD attributes = GetFileAttributesW(Win::Widen(folder).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

ReadResult ReadWholeFile(const std::string& path, std::string* bytes) {
    HANDLE file = CreateFileW(Win::Widen(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD code = GetLastError();
        return (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND) ? ReadResult::Missing
                                                                               : ReadResult::Unreadable;
    }
    bytes->clear();
    char buffer[4096];
    bool failed = false;
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(file, buffer, sizeof buffer, &got, nullptr)) failed = true;
        if (failed || got == 0) break;
        bytes->append(buffer, got);
    }
    CloseHandle(file);
    return failed ? ReadResult::Unreadable : ReadResult::Read;
}

// No stamp: each open reads the file again.
bool GetSettledFileStamp(std::FILE*, std::string*) { return false; }

} // namespace Kivo::Platform
