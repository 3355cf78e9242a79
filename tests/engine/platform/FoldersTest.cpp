#include "engine/platform/Folders.h"
#include "engine/platform/Process.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

using namespace Kivo::Platform;

namespace {
// Sets or clears an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : mName(name) {
        if (const char* old = std::getenv(name)) mOld = old;
        if (value) Kivo::Platform::SetEnvironmentValue(name, value);
        else Kivo::Platform::UnsetEnvironmentValue(name);
    }
    ~ScopedEnv() {
        if (mOld) Kivo::Platform::SetEnvironmentValue(mName, mOld->c_str());
        else Kivo::Platform::UnsetEnvironmentValue(mName);
    }

private:
    const char* mName;
    std::optional<std::string> mOld;
};
} // namespace

TEST(FoldersTest, FollowBaseDirectoryVariables) {
    struct Case { const char* home; const char* config; const char* data; const char* configOut; const char* dataOut; };
    const Case kCases[] = {
        {"/home/p", "/tmp/cfg", "/tmp/dat/", "/tmp/cfg", "/tmp/dat"},
        {"/home/p", nullptr, nullptr, "/home/p/.config", "/home/p/.local/share"},
        {"/home/p/", "", "relative/dir", "/home/p/.config", "/home/p/.local/share"}, // ignored as invalid
        {"/", nullptr, nullptr, "/.config", "/.local/share"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.home) + " " + (c.config ? c.config : "-"));
        ScopedEnv home("HOME", c.home), config("XDG_CONFIG_HOME", c.config), data("XDG_DATA_HOME", c.data);
        EXPECT_EQ(GetConfigFolder(), c.configOut);
        EXPECT_EQ(GetDataFolder(), c.dataOut);
    }
}

TEST(FoldersTest, WithoutHomeAsksTheUserDatabase) {
    ScopedEnv home("HOME", nullptr), data("XDG_DATA_HOME", nullptr);
    const std::string folder = GetDataFolder();
    // Either the account's home folder or nothing at all; never a relative path.
    if (!folder.empty()) {
        EXPECT_EQ(folder[0], '/');
        EXPECT_NE(folder.find("/.local/share"), std::string::npos);
    }
}
