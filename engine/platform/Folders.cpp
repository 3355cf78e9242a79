#include "engine/platform/Folders.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace Kivo::Platform {

namespace {

std::string WithoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return WithoutTrailingSlash(home);
    // No usable $HOME (a service account, a stripped environment): ask the user database.
    std::vector<char> buffer(16384);
    passwd entry;
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir &&
        found->pw_dir[0] == '/')
        return WithoutTrailingSlash(found->pw_dir);
    return std::string();
}

// The base-directory rules: a variable that is unset, empty or relative is ignored.
std::string XdgFolder(const char* variable, const char* homeRelative) {
    const char* value = std::getenv(variable);
    if (value && value[0] == '/') return WithoutTrailingSlash(value);
    const std::string home = HomeFolder();
    if (home.empty()) return std::string();
    return (home == "/" ? std::string() : home) + "/" + homeRelative;
}

} // namespace

std::string GetConfigFolder() { return XdgFolder("XDG_CONFIG_HOME", ".config"); }

std::string GetDataFolder() { return XdgFolder("XDG_DATA_HOME", ".local/share"); }

std::string GetTempFolder() {
    const char* tmp = std::getenv("TMPDIR");
    return tmp && tmp[0] == '/' ? std::string(tmp) : std::string("/tmp");
}

std::string MakeUniqueFolder(const std::string& prefix) {
    std::string pattern = prefix + "XXXXXX";
    return mkdtemp(pattern.data()) ? pattern : std::string();
}

} // namespace Kivo::Platform
