#include "engine/platform/MappedFile.h"

#include "engine/platform/win/WideText.h"

#include <windows.h>

namespace Kivo::Platform {

MappedFile::~MappedFile() {
    if (mData) UnmapViewOfFile(mData);
}

bool MappedFile::Open(const std::string& path, std::string* error) {
    HANDLE file = CreateFileW(Win::Widen(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD code = GetLastError();
        // A folder opens only with backup semantics: the name is there, but no file.
        const DWORD attributes = GetFileAttributesW(Win::Widen(path).c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
            *error = "is not a regular file";
            return false;
        }
        *error = "cannot be opened (" + Win::ErrorText(code) + ")";
        return false;
    }
    LARGE_INTEGER size{};
    FILETIME written{};
    GetFileTime(file, nullptr, nullptr, &written);
    if (!GetFileSizeEx(file, &size) || GetFileType(file) != FILE_TYPE_DISK || size.QuadPart <= 0) {
        CloseHandle(file);
        *error = size.QuadPart == 0 ? "is empty" : "is not a regular file";
        return false;
    }
    HANDLE mapping = CreateFileMappingW(file, nullptr, PAGE_READONLY, 0, 0, nullptr);
    const DWORD mappingCode = mapping ? 0 : GetLastError();
    CloseHandle(file); // the mapping keeps the file
    if (!mapping) {
        *error = "cannot be mapped (" + Win::ErrorText(mappingCode) + ")";
        return false;
    }
    void* view = MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0);
    const DWORD viewCode = view ? 0 : GetLastError();
    CloseHandle(mapping); // the view keeps the mapping
    if (!view) {
        *error = "cannot be mapped (" + Win::ErrorText(viewCode) + ")";
        return false;
    }
    if (mData) UnmapViewOfFile(mData);
    mData = static_cast<const uint8_t*>(view);
    mSize = static_cast<size_t>(size.QuadPart);
    const int64_t ticks = (static_cast<int64_t>(written.dwHighDateTime) << 32) | written.dwLowDateTime;
    mModifiedUnixNanos = (ticks - 116444736000000000LL) * 100;
    return true;
}

} // namespace Kivo::Platform
