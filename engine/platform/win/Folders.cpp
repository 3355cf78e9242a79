#include "engine/platform/Folders.h"

#include "engine/platform/win/WideText.h"

#include <windows.h>
#include <shlobj.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace Kivo::Platform {

namespace {

bool IsAbsolute(const char* path) {
    if (!path || !*path) return false;
    if (path[0] == '/' || path[0] == '\\') return true;
    return ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z')) && path[1] == ':' &&
           (path[2] == '/' || path[2] == '\\');
}

std::string Tidy(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    while (path.size() > 1 && path.back() == '/' && !(path.size() == 3 && path[1] == ':')) path.pop_back();
    return path;
}

std::string KnownFolder(REFKNOWNFOLDERID id) {
    wchar_t* path = nullptr;
    std::string result;
    if (SHGetKnownFolderPath(id, KF_FLAG_CREATE, nullptr, &path) == S_OK) result = Tidy(Win::Narrow(path));
    CoTaskMemFree(path);
    return result;
}

// The XDG variables still win, so a test run points both folders at its own.
std::string Folder(const char* variable, REFKNOWNFOLDERID id) {
    const char* value = std::getenv(variable);
    if (IsAbsolute(value)) return Tidy(value);
    return KnownFolder(id);
}

} // namespace

// Both in the application-data folder that roams with the user, as the registry and the profiles did.
std::string GetConfigFolder() { return Folder("XDG_CONFIG_HOME", FOLDERID_RoamingAppData); }

std::string GetDataFolder() { return Folder("XDG_DATA_HOME", FOLDERID_RoamingAppData); }

std::string GetTempFolder() {
    wchar_t path[MAX_PATH + 1];
    const DWORD length = GetTempPathW(MAX_PATH + 1, path);
    return length > 0 && length <= MAX_PATH ? Tidy(Win::Narrow(path, static_cast<int>(length))) : std::string(".");
}

std::string MakeUniqueFolder(const std::string& prefix) {
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    uint64_t state = (static_cast<uint64_t>(GetCurrentProcessId()) << 32) ^ GetTickCount64();
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string path = prefix;
        for (int i = 0; i < 6; ++i) {
            state = state * 6364136223846793005ull + 1442695040888963407ull;
            path += kLetters[(state >> 33) % (sizeof kLetters - 1)];
        }
        if (CreateDirectoryW(Win::Widen(path).c_str(), nullptr)) return path;
        if (GetLastError() != ERROR_ALREADY_EXISTS) break;
    }
    return std::string();
}

} // namespace Kivo::Platform
