#include <gtest/gtest.h>

#include "tests/game/play/FakeLevel.h"

namespace {

using namespace PlayTest;

TEST(TGameScreens, ResultCodes) {
    struct Case {
        int mode;
        int code;
        const char* pop; // the pop the level asks for, "" none
        bool halted;
        int difficulty;
    };
    const Case cases[] = {
        {Levels_Manager::kStory, 0, "", false, -1},       {Levels_Manager::kStory, 4, "", false, -1},
        {Levels_Manager::kStory, 5, "Pop 7", false, -1},  {Levels_Manager::kStory, 6, "Pop 6", false, -1},
        {Levels_Manager::kStory, 8, "", false, -1},       {Levels_Manager::kSurvival, 9, "Pop 7", false, 0},
        {Levels_Manager::kStory, 13, "", false, -1},      {Levels_Manager::kStory, 99, "", false, -1},
    };
    for (const Case& c : cases) {
        LevelFixture level;
        Levels_Manager::GetInstance().SetMode(c.mode);
        level.profile.SetInteger("S_Difficult_Level", 3);
        TGame& game = level.Start();
        level.Play();
        game.buyWindowOpen = true;
        game.upgradeMode = true;
        if (c.code == 4 || c.code == 8) game.buyWindowOpen = false;
        game.OnActorClosed("Statistic", c.code);
        EXPECT_EQ(level.Has(c.pop), *c.pop != 0) << c.code;
        EXPECT_EQ(game.halted, c.halted) << c.code;
        if (c.code == 0 || c.code == 13) {
            EXPECT_FALSE(game.buyWindowOpen || game.upgradeMode);
        }
        if (c.mode == Levels_Manager::kSurvival) {
            EXPECT_EQ(game.difficulty, c.difficulty);
        }
    }
}

TEST(TGameScreens, ABoughtUpgradeGoesToItsFamily) {
    struct Case {
        char kind;
        const char* expected; // "" none
    };
    const Case cases[] = {{'a', "ApplyUpgrade Staff 0"},     {'f', "ApplyUpgrade FoodUpgrades 2"},
                          {'i', "ApplyUpgrade SideDishes 2"}, {'s', "ApplyUpgrade Stoves 2"},
                          {'t', "ApplyUpgrade Interior 2"},   {'x', ""}};
    for (const Case& c : cases) {
        LevelFixture level;
        TGame& game = level.Start();
        level.Play();
        game.upgradeKind = c.kind, game.upgradeIndex = 2;
        game.OpenUpgradeBuyWindow();
        EXPECT_TRUE(game.buyWindowOpen);
        EXPECT_TRUE(level.Has("Push Upgrade buy window 0"));
        level.trace.clear();
        game.OnActorClosed("Upgrade buy window", 13);
        EXPECT_FALSE(game.buyWindowOpen);
        int applied = 0;
        for (const std::string& t : level.trace) applied += t.rfind("ApplyUpgrade", 0) == 0;
        EXPECT_EQ(applied, *c.expected ? 1 : 0) << c.kind;
        if (*c.expected) {
            EXPECT_TRUE(level.Has(c.expected)) << c.kind;
        }
    }
}

TEST(TGameScreens, EscOpensThePauseMenuOnlyWhilePlaying) {
    struct Case {
        const char* when;
        int setup; // 0 playing, 1 intro, 2 paused, 3 winding up, 4 completed, 5 results
        bool opens;
    };
    const Case cases[] = {{"playing", 0, true}, {"intro", 1, false}, {"paused", 2, false},
                          {"wind-up", 3, false}, {"completed", 4, false}, {"results", 5, false}};
    for (const Case& c : cases) {
        LevelFixture level;
        TGame& game = level.Start();
        if (c.setup == 1) game.Update();
        else level.Play();
        if (c.setup == 2) game.KeyDown(27);
        if (c.setup == 3) game.finishing = true;
        if (c.setup == 4) game.CompleteLevel();
        if (c.setup == 5) game.CompleteLevel(), game.Update();
        level.trace.clear();
        game.KeyDown(27);
        EXPECT_EQ(level.Has("Push PauseMenu 0"), c.opens) << c.when;
        if (c.opens) {
            EXPECT_EQ(game.resultLetter, 'p');
            EXPECT_TRUE(game.halted);
        }
    }
}

TEST(TGameScreens, ACompletedLevelCompletesOnceWhateverComesBetween) {
    LevelFixture level;
    TGame& game = level.Start();
    level.Play();
    game.levelBrand = 0;
    game.CompleteLevel();
    const int brand = game.levelBrand;
    game.OpenPauseMenu(0);
    game.OnActorClosed("PauseMenu", 8);
    game.CompleteLevel();
    EXPECT_EQ(game.levelBrand, brand);
}

TEST(TGameScreens, ResumeUnderResultsStaysHaltedAndTheIntroUnderTheBuyWindowStartsNoBanner) {
    LevelFixture level;
    TGame& game = level.Start();
    game.Update(); // intro
    game.buyWindowOpen = true;
    game.OnActorClosed("Statistic", 4);
    EXPECT_TRUE(game.halted);
    EXPECT_FALSE(game.startBannerShown);
    game.buyWindowOpen = false;
    game.statisticScreen = level.factory.Screen("Statistic");
    game.pauseMenu = level.factory.Screen("PauseMenu");
    game.OnActorClosed("PauseMenu", 8);
    EXPECT_TRUE(game.halted);
    EXPECT_EQ(game.pauseMenu, nullptr);
    EXPECT_NE(game.statisticScreen, nullptr);
}

TEST(TGameScreens, TutorialRestartClosesTheGameScreen) {
    for (int code : {-1, 7, 12}) {
        LevelFixture level;
        TGame& game = level.Start();
        level.Play();
        game.OnActorClosed("Tutorial", code);
        EXPECT_EQ(level.Has("Pop 7"), code == 7) << code;
    }
}

TEST(TGameScreens, ReplaysGetNoInteriorOffer) {
    for (bool replay : {false, true}) {
        LevelFixture level;
        level.params.Interier.ComeLevels.Append(1);
        level.params.StageRanges.Append({1, 8});
        level.params.GameComplete.level_compl_ind = 8;
        Levels_Manager::GetInstance().currentLevel = 1;
        GameTheater::Stage::GetInstance().selectedLevel = replay ? 3 : -10;
        TGame& game = level.Start();
        game.Update();
        game.OnActorClosed("Statistic", 4);
        EXPECT_EQ(level.Has("InteriorOffer"), !replay);
        EXPECT_FALSE(game.halted);
    }
}

TEST(TGameScreens, ClockTexts) {
    LevelFixture level;
    level.params.levelRow.expertTime = 6000, level.params.levelRow.masterTime = 12000;
    TGame& story = level.Start();
    EXPECT_EQ(story.ClockText(0), "00:00");
    EXPECT_EQ(story.LimitText(6100), "01:00");
    EXPECT_EQ(story.LimitText(6101), "02:00");
    level.game.reset();
    Levels_Manager::GetInstance().SetMode(Levels_Manager::kSurvival);
    TGame& survival = level.Start();
    EXPECT_EQ(survival.ClockText(360000), "01:00:00");
}

TEST(TGameScreens, ClosedSignGlidesAndSnaps) {
    LevelFixture level;
    TGame& game = level.Start();
    game.closedSignSliding = true;
    game.StepClosedSign(1.0f);
    EXPECT_FLOAT_EQ(game.closedSignY, -148.0f); // top speed while far
    int steps = 1;
    float previous = game.closedSignY;
    while (game.closedSignSliding && steps < 10000) {
        game.StepClosedSign(1.0f);
        EXPECT_LE(game.closedSignY, -8.0f);
        EXPECT_GE(game.closedSignY, previous);
        previous = game.closedSignY, ++steps;
    }
    EXPECT_FALSE(game.closedSignSliding);
    EXPECT_FLOAT_EQ(game.closedSignY, -8.0f);
}

TEST(TGameScreens, PaymentPopupSlidesAndFades) {
    LevelFixture level;
    TGame& game = level.Start();
    game.payPopupShown = true, game.payPopupAmount = 50;
    struct Step {
        int steps;
        float x;
        int alpha;
    };
    // 0.9 per step from 76; opaque for the first 60 % of the 144 pixels.
    const Step table[] = {{80, 148.0f, 255}, {20, 166.0f, 239}, {40, 202.0f, 79}};
    for (const Step& s : table) {
        for (int i = 0; i < s.steps; ++i) game.StepPayPopup(1.0f);
        EXPECT_NEAR(game.payPopupX, s.x, 0.01f);
        EXPECT_NEAR(game.payPopupAlpha, s.alpha, 1);
    }
    for (int i = 0; i < 40; ++i) game.StepPayPopup(1.0f);
    EXPECT_FALSE(game.payPopupShown);
    EXPECT_EQ(game.payPopupAmount, -1);
}

struct Standing : Object {
    Standing(float y, int height, bool front = false) {
        this->y = y, hitHeight = height, overlay = front;
    }
};

TEST(TGameScreens, DrawListsMergeBackToFront) {
    LevelFixture level;
    TGame& game = level.Start();
    // Statics keyed by foot y, movers by y; equal keys put the longer list's first.
    Standing s1(0, 10), s2(0, 30), s3(0, 50, true);
    Standing m1(10, 0), m2(40, 0);
    game.staticDrawList = {&s1, &s2, &s3};
    game.movingDrawList = {&m1, &m2};
    game.MergeDrawLists();
    EXPECT_EQ(game.backDrawList, (std::vector<Object*>{&s1, &m1, &s2, &m2}));
    EXPECT_EQ(game.frontDrawList, std::vector<Object*>{&s3});
    game.movingDrawList = {&m1, &m2, &m1};
    game.staticDrawList = {&s1};
    game.MergeDrawLists();
    EXPECT_EQ(game.backDrawList, (std::vector<Object*>{&m1, &s1, &m2, &m1}));
}

TEST(TGameScreens, FirstStaticCollectionLeavesTheHandOut) {
    LevelFixture level;
    TGame& game = level.Start(); // the constructor's collection has cleared the flag again
    game.handObjects.push_back(std::make_unique<Standing>(0, 0));
    std::vector<Object*> first, second;
    game.CollectStaticDrawables(first, true);
    game.CollectStaticDrawables(second, true);
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(second.size(), 1u);
}

} // namespace
