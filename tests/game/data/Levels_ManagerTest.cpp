#include "game/data/Levels_Manager.h"
#include "game/data/Profile.h"
#include "game/data/TInstances.h"
#include "game/data/TXML_params.h"
#include "tests/game/data/KeptSelection.h"

#include <gtest/gtest.h>

namespace {

class Levels_ManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        params.StageRanges.Append({1, 5});
        params.StageRanges.Append({6, 10});
        for (int i = 0; i < 6; ++i) params.StageRanges.Append({0, 0}); // stages the data leaves out
        params.GameComplete.level_compl_ind = 10;
        GamePlay::Profile::GetInstance().SetInteger("Level", 1);
    }
    KeptSelection selection;
    TXML_params params; // the game's record while the test runs
    Levels_Manager manager;
};

TEST_F(Levels_ManagerTest, StageOfLevelFollowsTheRanges) {
    manager.currentLevel = 1;
    EXPECT_EQ(manager.GetStageOfLevel(5), 1);
    EXPECT_EQ(manager.GetStageOfLevel(6), 2);
    EXPECT_EQ(manager.GetStageOfLevel(11), 8);
}

TEST_F(Levels_ManagerTest, PastTheLastLevelTheCurrentLevelStaysInTheLastStage) {
    manager.currentLevel = 11;
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(manager.GetStageOfLevel(-1), 2);
        EXPECT_EQ(manager.GetStageOfLevel(11), 2);
    }
    EXPECT_EQ(manager.GetStageOfLevel(12), 8); // not the current level: no cap
}

TEST_F(Levels_ManagerTest, OutsideTheStoryTheChoiceIsTheStage) {
    manager.SetMode(Levels_Manager::kSurvival);
    selection.level = 2;
    EXPECT_EQ(manager.GetStageOfLevel(7), 2);
    EXPECT_EQ(manager.GetStageOfLevel(-1), 2);
    selection.level = -10;
    GamePlay::Profile::GetInstance().SetInteger("Level", 7);
    EXPECT_EQ(manager.GetStageOfLevel(1), 2);
    EXPECT_EQ(manager.GetStageOfLevel(-1), 2);
}

TEST_F(Levels_ManagerTest, ReplaysAndNextLevel) {
    manager.currentLevel = 4;
    selection.level = 4;
    EXPECT_EQ(manager.GetPlayLevel(), 4);
    EXPECT_FALSE(manager.IsReplay());
    selection.level = 2;
    EXPECT_EQ(manager.GetPlayLevel(), 2);
    EXPECT_TRUE(manager.IsReplay());
    manager.NextLevel();
    EXPECT_EQ(manager.GetCurrentLevel(), 5);
    EXPECT_EQ(selection.level, -10);
    EXPECT_FALSE(manager.IsReplay());
    EXPECT_EQ(manager.GetPlayLevel(), 5);
    manager.currentLevel = 12;
    EXPECT_EQ(manager.GetPlayLevelClamped(), 10);
}

TEST_F(Levels_ManagerTest, StageFirstLevelsAndOtherStages) {
    manager.currentLevel = 1;
    EXPECT_FALSE(manager.IsStageFirstLevel()); // stage 1 starts there, but only later stages count
    EXPECT_TRUE(manager.IsOtherStage(6));
    EXPECT_FALSE(manager.IsOtherStage(3));
    manager.currentLevel = 6;
    EXPECT_TRUE(manager.IsStageFirstLevel());
}

TEST_F(Levels_ManagerTest, LastLevelIsTheSmallerOfTheStoryEndAndTheLastRange) {
    EXPECT_EQ(manager.GetLastLevel(), 0); // the eighth range ends at 0
    TXML_params none;
    none.GameComplete.level_compl_ind = 30;
    EXPECT_EQ(manager.GetLastLevel(), 30);
}

TEST_F(Levels_ManagerTest, ThreeRangesOnlyLeaveTheRestInStageEight) {
    TXML_params three;
    three.StageRanges.Append({1, 5});
    three.StageRanges.Append({6, 10});
    three.StageRanges.Append({11, 15});
    three.GameComplete.level_compl_ind = 15;
    manager.currentLevel = 1;
    EXPECT_EQ(manager.GetStageOfLevel(12), 3);
    EXPECT_EQ(manager.GetStageOfLevel(16), 8);
    EXPECT_EQ(manager.GetLastLevel(), 15);
}

TEST_F(Levels_ManagerTest, LoadLevelRaisesTheCurrentLevelOnly) {
    params.dataRoot = "/nonexistent/";
    manager.currentLevel = 5;
    EXPECT_FALSE(manager.LoadLevel(3));
    EXPECT_EQ(manager.GetCurrentLevel(), 5);
    manager.LoadLevel(8);
    EXPECT_EQ(manager.GetCurrentLevel(), 8);
}

} // namespace
