#include "engine/platform/AtomicSave.h"

#include "engine/platform/TempFiles.h"
#include "engine/platform/win/WideText.h"

#include <windows.h>
#include <fcntl.h>
#include <io.h>

namespace Kivo::Platform {

std::FILE* CreateTempSibling(const std::string& path, std::string& tempPath, bool) {
    // The user's own folders are private already; the file takes their permissions.
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = TempSiblingName(path);
        HANDLE handle = CreateFileW(Win::Widen(tempPath).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle != INVALID_HANDLE_VALUE) {
            const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_WRONLY | _O_BINARY);
            std::FILE* file = fd >= 0 ? _fdopen(fd, "wb") : nullptr;
            if (!file) {
                if (fd >= 0)
                    _close(fd);
                else
                    CloseHandle(handle);
                DeleteFileW(Win::Widen(tempPath).c_str());
                tempPath.clear();
            }
            return file;
        }
        if (GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS) break;
    }
    tempPath.clear();
    return nullptr;
}

bool CommitTempSibling(std::FILE* file, const std::string& tempPath, const std::string& path) {
    // Every byte must be on the disk before the new file takes the old one's name.
    bool flushed = std::fflush(file) == 0 && !std::ferror(file);
    if (flushed) flushed = FlushFileBuffers(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file))));
    const bool closed = std::fclose(file) == 0;
    const std::wstring temp = Win::Widen(tempPath);
    const std::wstring target = Win::Widen(path);
    if (flushed && closed) {
        // ReplaceFileW keeps the old file's identity; where there is none yet (or the
        // file system cannot), a write-through move replaces it in one step. Either
        // leaves the old file in place when it fails.
        if (ReplaceFileW(target.c_str(), temp.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr))
            return true;
        if (MoveFileExW(temp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
    }
    DeleteFileW(temp.c_str());
    return false;
}

void DiscardTempSibling(std::FILE* file, const std::string& tempPath) {
    if (file) std::fclose(file);
    if (!tempPath.empty()) DeleteFileW(Win::Widen(tempPath).c_str());
}

} // namespace Kivo::Platform
