#include <gtest/gtest.h>
#include "engine/platform/Process.h"

#include <cstdlib>
#include <string>

#include "engine/platform/SingleInstance.h"
#include "tests/support/TempDir.h"

namespace Kivo::Platform {
namespace {

// Sets a variable for one scope and puts back what was there, on every path.
struct EnvironmentScope {
    EnvironmentScope(const char* variable, const std::string& value) : name(variable) {
        if (const char* old = std::getenv(variable)) previous = old, hadValue = true;
        Kivo::Platform::SetEnvironmentValue(variable, value.c_str());
    }
    ~EnvironmentScope() {
        if (hadValue) Kivo::Platform::SetEnvironmentValue(name, previous.c_str());
        else Kivo::Platform::UnsetEnvironmentValue(name);
    }
    EnvironmentScope(const EnvironmentScope&) = delete;
    EnvironmentScope& operator=(const EnvironmentScope&) = delete;
    const char* name;
    std::string previous;
    bool hadValue = false;
};

TEST(SingleInstanceTest, SecondCopyNotifiesTheFirst) {
    Kivo::Test::TempDir folder;
    EnvironmentScope runtime("XDG_RUNTIME_DIR", folder.Path());
    {
        SingleInstance first("Company\\Game/1");
        ASSERT_TRUE(first.IsFirst());
        EXPECT_EQ(first.GetLockPath(), folder.Path() + "/kivo-Company_Game_1.lock");
        EXPECT_FALSE(first.PollNotice());

        SingleInstance second("Company\\Game/1");
        EXPECT_FALSE(second.IsFirst());
        EXPECT_TRUE(second.NotifyFirst());
        EXPECT_TRUE(first.PollNotice());
        EXPECT_FALSE(first.PollNotice());

        SingleInstance other("Other");
        EXPECT_TRUE(other.IsFirst());
    }
    // The lock went with the first copy; a stale socket does not stop the next start.
    SingleInstance again("Company\\Game/1");
    EXPECT_TRUE(again.IsFirst());
    EXPECT_FALSE(again.PollNotice());
}

} // namespace
} // namespace Kivo::Platform
