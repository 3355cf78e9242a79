#include "tests/game/data/ParamFixture.h"

#include <gtest/gtest.h>

namespace {

std::string Levels(bool withLastEnd) {
    std::string attrs;
    for (int i = 1; i <= 8; ++i) {
        attrs += " s" + std::to_string(i) + "_s=\"" + std::to_string(i * 10 - 9) + "\"";
        if (i < 8 || withLastEnd) attrs += " s" + std::to_string(i) + "_e=\"" + std::to_string(i * 10) + "\"";
    }
    return "<Levels s0_s=\"99\" s9_s=\"99\"" + attrs + "/>\n";
}

TEST(StagesTest, RangesLastLevelAndStageRecordsInFileOrder) {
    ParamFixture f;
    f.WriteSettings("<Stage_9 Track=\"5\"/>\n<Stages>\n" + Levels(false) +
                    "<GameComplete level_compl_ind=\"75\"/>\n"
                    "<Stage_3 Door_x_1=\"1\" Door_y_1=\"2\" Door_x_2=\"3\" Door_y_2=\"4\" Orders=\"5\" Track=\"6\""
                    " Wall_Cost=\"7\" ClientFloor_Cost=\"8\" Tables_Cost=\"9\"/>\n"
                    "<Stage_1 Track=\"1\"/>\n<Stage_2/>\n</Stages>\n");
    ASSERT_TRUE(f.params.LoadInGameSettings());
    const TXML_params& p = f.params;
    ASSERT_EQ(p.StageRanges.Size(), 8);
    EXPECT_EQ(p.StageRanges.At(0), (IntPair{1, 10}));
    EXPECT_EQ(p.StageRanges.At(7), (IntPair{71, 0})); // s8_e missing
    EXPECT_EQ(p.GameComplete.level_compl_ind, 75);
    // Stage_9 under the root is not a stage; Stage_3, 1, 2 are stages 1, 2, 3.
    ASSERT_EQ(p.Stage_Track.Size(), 3);
    EXPECT_EQ(p.Stage_Track.At(0), 6);
    EXPECT_EQ(p.Stage_Track.At(1), 1);
    EXPECT_EQ(p.Stage_Track.At(2), 0);
    EXPECT_EQ(p.Stage_Door_1.At(0), (IntPair{1, 2}));
    EXPECT_EQ(p.Stage_Door_2.At(0), (IntPair{3, 4}));
    EXPECT_EQ(p.Stage_Orders.At(0), 5);
    EXPECT_EQ(p.Stage_Wall_Cost.At(0), 7);
    EXPECT_EQ(p.Stage_ClientFloor_Cost.At(0), 8);
    EXPECT_EQ(p.Stage_Tables_Cost.At(0), 9);
}

TEST(StagesTest, SecondLevelsElementAppendsEightMore) {
    ParamFixture f;
    f.WriteSettings("<Stages>\n" + Levels(true) + Levels(true) + "<GameComplete/>\n</Stages>\n");
    f.params.GameComplete.level_compl_ind = 5;
    f.params.LoadInGameSettings();
    EXPECT_EQ(f.params.StageRanges.Size(), 16);
    EXPECT_EQ(f.params.StageRanges.At(15), (IntPair{71, 80}));
    EXPECT_EQ(f.params.GameComplete.level_compl_ind, 0); // present element, missing attribute
}

} // namespace
