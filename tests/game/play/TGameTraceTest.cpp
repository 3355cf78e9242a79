#include <gtest/gtest.h>

#include "tests/game/play/FakeLevel.h"

namespace {

using namespace PlayTest;

Trace Without(const Trace& trace, const std::string& prefix) {
    Trace kept;
    for (const std::string& line : trace)
        if (line.rfind(prefix, 0) != 0) kept.push_back(line);
    return kept;
}

TEST(TGameTrace, ConstructionCreatesTheManagersInOrderAndTeardownDeletesThem) {
    LevelFixture level;
    level.game = std::make_unique<TGame>(nullptr);
    const Trace expected = {"debug Game constructor start",
                            "new Bonuses", "Init Bonuses", "new FoodUpgrades", "Init FoodUpgrades",
                            "new UpgradeMarker", "Init UpgradeMarker", "new ClientPlaces", "Init ClientPlaces",
                            "new Recycler", "Init Recycler", "new Stoves", "Init Stoves", "new Tables", "Init Tables",
                            "new Interior", "Init Interior", "new CenterTable", "Init CenterTable", "new Passers",
                            "Init Passers", "new SideDishes", "Init SideDishes", "new InteriorTables",
                            "Init InteriorTables", "new Clients", "Init Clients", "Reset Clients", "new Staff",
                            "Init Staff", "new UiFolders", "Init UiFolders"};
    EXPECT_EQ(level.trace, expected);
    EXPECT_EQ(TInstances::GetInstance().game, level.game.get());
    EXPECT_EQ(level.game->resultLetter, 'i');
    EXPECT_TRUE(level.game->halted);

    level.trace.clear();
    level.game.reset();
    const Trace teardown = {"delete ClientPlaces", "delete Clients", "delete Recycler", "delete UpgradeMarker",
                            "delete FoodUpgrades", "delete UiFolders", "delete Interior", "delete Tables",
                            "delete Stoves", "delete InteriorTables", "delete Staff", "delete CenterTable",
                            "delete Passers", "delete SideDishes", "delete Bonuses"};
    EXPECT_EQ(level.trace, teardown);
}

TEST(TGameTrace, OneTickRunsTheManagersInOrderWithTheClientPlacesTwice) {
    LevelFixture level;
    level.Start();
    level.Play();
    level.game->Update();
    const Trace expected = {"Update UiFolders", "cursor 0", "Update Clients", "Update UpgradeMarker",
                            "Update ClientPlaces", "Update Recycler", "Update Tables", "Update FoodUpgrades",
                            "Update Stoves", "Update Interior", "Update ClientPlaces", "Update Staff",
                            "Update CenterTable", "Update Passers", "Update SideDishes", "Update Bonuses"};
    EXPECT_EQ(level.trace, expected);
    EXPECT_EQ(level.game->clock, 1);
}

TEST(TGameTrace, AHaltedTickOnlyChecksTheResultAndUpdatesTheBar) {
    LevelFixture level;
    TGame& game = level.Start();
    game.Update(); // the intro is pushed
    EXPECT_EQ(level.trace, (Trace{"sound Level_start", "make Statistic", "Push Statistic 0", "Update UiFolders"}));
    level.trace.clear();
    game.Update();
    EXPECT_EQ(level.trace, Trace{"Update UiFolders"});
    EXPECT_EQ(game.clock, 0);
}

TEST(TGameTrace, SmoothUpdateOrder) {
    LevelFixture level;
    level.Start();
    level.Play();
    level.game->UpdateF(1.0f);
    const Trace expected = {"UpdateF UiFolders", "UpdateF Clients", "UpdateF Staff", "UpdateF Recycler",
                            "UpdateF Stoves", "UpdateF FoodUpgrades", "UpdateF Passers", "UpdateF SideDishes",
                            "UpdateF ClientPlaces", "UpdateF Bonuses", "UpdateF Tables"};
    EXPECT_EQ(level.trace, expected);
    level.trace.clear();
    level.game->halted = true;
    level.game->UpdateF(1.0f);
    EXPECT_EQ(level.trace, Trace{"UpdateF UiFolders"});
}

TEST(TGameTrace, CursorRule) {
    struct Case {
        int held;
        bool menuHover, finishing, windowShown;
        int expected; // 0 shown, 11 hidden, -1 unchanged
    };
    const Case cases[] = {
        {-1, false, false, false, 0}, {3, true, false, false, 0},  {3, false, false, false, 11},
        {3, false, true, false, -1},  {3, false, false, true, 0},
    };
    for (const Case& c : cases) {
        LevelFixture level;
        TGame& game = level.Start();
        level.Play();
        game.heldHandId = c.held, game.menuButtonHover = c.menuHover, game.tutorialWindowShown = c.windowShown;
        game.finishing = c.finishing;
        game.closedSignShown = c.finishing; // a level winds up only once closed
        game.taskList->recentCompletion = true; // and holds there
        game.cursorShown = -1;
        game.ClockTick();
        game.cursorShown = -1;
        game.Update();
        EXPECT_EQ(game.cursorShown, c.expected) << c.held << c.menuHover << c.finishing << c.windowShown;
    }
}

TEST(TGameTrace, DrawOrderOfTheManagersLayers) {
    LevelFixture level;
    level.Start();
    level.Play();
    Kivo::Graphics g;
    level.game->Draw(&g);
    const Trace expected = {"Draw FoodUpgrades", "Draw ClientPlaces", "Draw Stoves", "Draw UiFolders", "Draw Interior",
                            "Draw ClientPlaces", "Draw SideDishes", "Draw InteriorTables", "Draw Bonuses", "Draw Tables"};
    EXPECT_EQ(Without(level.trace, "sound"), expected);
}

TEST(TGameTrace, AskingForTheParametersLeavesTheGamesRecordInPlace) {
    LevelFixture level;
    level.game = std::make_unique<TGame>(nullptr);
    EXPECT_EQ(&level.game->Params(), &level.params);
    level.game->params = nullptr; // a level without parameters reads a blank record
    EXPECT_NE(&level.game->Params(), &level.params);
    EXPECT_EQ(TInstances::GetInstance().parameters, &level.params);
}

} // namespace

namespace PlayTest {
namespace {

// A device that notes when the level asks it to lay its foods.
class LayingDevice : public TDevice {
public:
    explicit LayingDevice(Trace& trace) : trace(trace) {}
    void LayItems() override { trace.push_back("lay"); }
    Trace& trace;
};

} // namespace

TEST(TGameTrace, LyingFoodsAreLaidAfterEachUpdateAndNeverWhileDrawing) {
    LevelFixture level;
    level.Start();
    level.Play();
    LayingDevice stove(level.trace);
    level.factory.parts[int(LevelPartKind::Stoves)]->objects.push_back(&stove);
    level.game->SortBodiesByDepth();
    level.trace.clear();
    level.game->Update();
    EXPECT_EQ(level.trace.back(), "lay");
    level.game->UpdateF(1.0f);
    EXPECT_EQ(level.trace.back(), "lay");
    level.trace.clear();
    Kivo::Graphics g;
    level.game->Draw(&g);
    EXPECT_FALSE(level.Has("lay"));
    level.factory.parts[int(LevelPartKind::Stoves)]->objects.clear();
    level.game->SortBodiesByDepth();
}

} // namespace PlayTest
