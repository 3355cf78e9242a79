#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/platform/SingleInstance.h"
#include "tests/support/TempDir.h"

namespace Kivo::Platform {
namespace {

TEST(SingleInstanceTest, SecondCopyNotifiesTheFirst) {
    Kivo::Test::TempDir folder;
    setenv("XDG_RUNTIME_DIR", folder.Path().c_str(), 1);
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
    unsetenv("XDG_RUNTIME_DIR");
}

} // namespace
} // namespace Kivo::Platform
