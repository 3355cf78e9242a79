#include "tools/support/LevelRun.h"

#include <gtest/gtest.h>

TEST(LevelRunTest, ParseModeTakesTheThreeModeWordsAndNothingElse) {
    struct Case {
        const char* word;
        bool taken;
        int mode; // the mode after parsing, from -1 before
    };
    const Case cases[] = {{"story", true, 0},  {"survival", true, 1}, {"relax", true, 2},
                          {"Story", false, -1}, {"", false, -1},       {"survival ", false, -1}};
    for (const Case& c : cases) {
        int mode = -1;
        EXPECT_EQ(LevelRun::ParseMode(c.word, mode), c.taken) << c.word;
        EXPECT_EQ(mode, c.mode) << c.word;
    }
}
