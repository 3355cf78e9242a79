#include <gtest/gtest.h>

#include "game/play/GameManager.h"
#include "game/play/TGameWidget.h"
#include "tests/game/play/FakeLevel.h"

namespace {

using namespace PlayTest;

// A game manager whose running level is a fixture level (no host widget).
struct ManagerFixture : LevelFixture {
    GameManager manager{'g'};
    GameTheater::Stage& real = GameTheater::Stage::GetInstance();
};

TEST(GameManagerRecord, StoryLevelStoresItsRecordsUnderItsNumber) {
    ManagerFixture f;
    Levels_Manager::GetInstance().currentLevel = 5;
    f.profile.SetInteger("Level", 5);
    f.real.selectedLevel = 5;
    TGame& game = f.Start();
    game.cash = 120, game.totalMoney = 300, game.clock = 4000, game.smiles = 7, game.levelBrand = 44;
    game.resultLetter = 'G';
    f.manager.OnActorClosed("Game", 6);
    EXPECT_EQ(Levels_Manager::GetInstance().GetCurrentLevel(), 6);
    EXPECT_EQ(f.profile.GetInteger("Level", 0), 6);
    EXPECT_EQ(f.profile.GetInteger("Money_05", 0), 420);
    EXPECT_EQ(f.profile.GetInteger("ServedBran_05", 0), 44);
    EXPECT_EQ(f.profile.GetInteger("WinMode_05", 0), 'G');
    EXPECT_TRUE(f.Has("Push Map exclusive -1"));
    EXPECT_EQ(TInstances::GetInstance().game, nullptr);
    const std::string written = Kivo::Test::ReadWholeFile(f.folder.File("Ann.xml"));
    EXPECT_NE(written.find("<Integer id=\"Level\" value=\"6\"/>"), std::string::npos) << written;
    EXPECT_NE(written.find("<Integer id=\"Time_05\" value=\"4000\"/>"), std::string::npos) << written;
}

TEST(GameManagerRecord, Replays) {
    struct Case {
        int brand;
        bool storedServed;
        int served, brandKey, totalBrand;
        int smiles, smilesKept;
    };
    // Stored for level 3: ServedBran 100, Brand 100, SmilesNum 9; the pending total is 500.
    // A better score with fewer smiles keeps the 9.
    const Case cases[] = {{120, true, 120, 120, 520, 5, 9}, {90, true, 100, 100, 500, 12, 12},
                          {30, false, 30, 130, 530, 11, 11}};
    for (const Case& c : cases) {
        ManagerFixture f;
        Levels_Manager::GetInstance().currentLevel = 5;
        f.profile.SetInteger("Level", 5);
        if (c.storedServed) f.profile.SetInteger("ServedBran_03", 100);
        f.profile.SetInteger("Brand_03", 100);
        f.profile.SetInteger("SmilesNum_03", 9);
        f.profile.SetInteger("WinMode_04", 'S');
        f.profile.SetLevelValue("Brand", 500);
        f.real.selectedLevel = 3;
        TGame& game = f.Start();
        game.levelBrand = c.brand, game.smiles = c.smiles, game.resultLetter = 'G';
        f.manager.OnActorClosed("Game", 6);
        EXPECT_EQ(f.profile.GetInteger("SmilesNum_03", -1), c.smilesKept) << c.brand;
        EXPECT_EQ(f.profile.GetInteger("ServedBran_03", -1), c.served) << c.brand;
        EXPECT_EQ(f.profile.GetInteger("Brand_03", -1), c.brandKey) << c.brand;
        EXPECT_EQ(f.profile.GetInteger("Brand_04", -1), c.totalBrand) << c.brand; // the pending total, stored again
        EXPECT_EQ(f.profile.GetInteger("WinMode_04", -1), 'S');                  // the latest level's own letter
        EXPECT_EQ(f.profile.GetInteger("Level", 0), 5);
    }
}

TEST(GameManagerRecord, MissingRowShowsTheEndOfTheStory) {
    ManagerFixture f;
    f.real.selectedLevel = 9; // the levels file has no row
    f.manager.ShowStateScreen();
    EXPECT_TRUE(f.Has("Push ToBeContinue exclusive -1"));
    EXPECT_NE(f.manager.endScreen, nullptr);
}

TEST(GameManagerRecord, LeavingSurvivalResetsTheDifficulty) {
    ManagerFixture f;
    Levels_Manager::GetInstance().SetMode(Levels_Manager::kSurvival);
    f.profile.SetInteger("S_Difficult_Level", 4);
    TGame& game = f.Start();
    EXPECT_EQ(game.difficulty, 4);
    f.manager.OnActorClosed("Game", 0);
    EXPECT_EQ(f.profile.GetInteger("S_Difficult_Level", -1), 0);
    EXPECT_EQ(TInstances::GetInstance().game, nullptr);
}

// A won survival day left for the map: the day's progress is kept, and the records of the story
// level that shares the survival stage's number stay as they were.
TEST(GameManagerRecord, ASurvivalDayLeftForTheMapLeavesTheStoryAlone) {
    ManagerFixture f;
    Levels_Manager::GetInstance().SetMode(Levels_Manager::kSurvival);
    f.profile.SetInteger("Level", 5);
    f.profile.SetInteger("Time_01", 9000);
    f.profile.SetInteger("SmilesNum_01", 3);
    f.real.selectedLevel = 1; // the survival stage picked on the map
    TGame& game = f.Start();
    Levels_Manager::GetInstance().currentLevel = 5;
    game.difficulty = 2, game.clock = 4000, game.smiles = 20;
    f.manager.OnActorClosed("Game", 6);
    EXPECT_EQ(f.profile.GetInteger("Time_01", -1), 9000);
    EXPECT_EQ(f.profile.GetInteger("SmilesNum_01", -1), 3);
    EXPECT_EQ(f.profile.GetInteger("S_Difficult_Level", -1), 2);
    EXPECT_TRUE(f.Has("Push Map exclusive -1"));
    Levels_Manager::GetInstance().SetMode(Levels_Manager::kStory);
}

TEST(GameManagerRecord, ARestartDefersTheOldGameScreen) {
    ManagerFixture f;
    f.real.selectedLevel = -1;
    f.manager.ShowStateScreen();
    TGameWidget* first = f.manager.gameWidget;
    ASSERT_NE(first, nullptr);
    f.manager.OnActorClosed("Game", 7);
    EXPECT_TRUE(f.Has("DeferDelete"));
    EXPECT_NE(f.manager.gameWidget, first);
    delete f.manager.gameWidget; // before the fixture's level world goes
    f.manager.gameWidget = nullptr;
    f.factory.deferred.clear();
}

} // namespace
