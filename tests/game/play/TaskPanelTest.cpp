#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/graphics/MemoryImage.h"
#include "tests/game/play/HandFixture.h"

namespace PlayTest {
namespace {

// An opaque 32-bit picture of one colour, w x h (BGRA bytes, top-down).
std::string Tga(uint32_t argb, int w, int h) {
    std::string bytes("\0\0\x02\0\0\0\0\0\0\0\0\0", 12);
    bytes += char(w), bytes += char(0), bytes += char(h), bytes += char(0), bytes += '\x20', bytes += '\x28';
    for (int i = 0; i < w * h; ++i)
        for (int shift : {0, 8, 16, 24}) bytes += char(argb >> shift & 0xFF);
    return bytes;
}

constexpr uint32_t kClients = 0xFF0000FF, kMoney = 0xFF00FF00, kCheck = 0xFFFF0000, kPatty3 = 0xFFFFFF00, kPatty2 = 0xFF00FFFF;

class TaskPanelTest : public HandFixture, public ::testing::Test {
protected:
    void SetUp() override {
        previous = std::filesystem::current_path();
        std::filesystem::current_path(data.Path());
        data.Write("data/images/gfx/tasks/smalls/guests.tga", Tga(kClients, 4, 4));
        data.Write("data/images/gfx/tasks/smalls/money.tga", Tga(kMoney, 4, 4));
        data.Write("data/images/gfx/tasks/smalls/task_check.tga", Tga(kCheck, 2, 2));
        data.Write("data/images/gfx/objects/foods/foods_3_1.tga", Tga(kPatty3, 8, 8));
        data.Write("data/images/gfx/objects/foods/foods_2_1.tga", Tga(kPatty2, 8, 8));
        params.Task_ui.x = 10, params.Task_ui.y = 20;
        for (int p = 0; p < 3; ++p) {
            params.TaskUi_xy.Append({0, 40 * p});
            params.TaskUi_text_xy.Append({20, 40 * p});
            params.TaskUi_check_xy.Append({30, 40 * p});
        }
        target.Create(60, 140);
    }
    void TearDown() override { std::filesystem::current_path(previous); }
    // Each channel within one step: the blend of an opaque pixel rounds down.
    static bool Same(uint32_t a, uint32_t b) {
        for (int shift : {0, 8, 16})
            if (std::abs(int(a >> shift & 0xFF) - int(b >> shift & 0xFF)) > 1) return false;
        return true;
    }
    bool IsAt(int x, int y, uint32_t colour) { return Same(At(x, y), colour); }
    uint32_t At(int x, int y) { return target.GetBits()[y * 60 + x] | 0xFF000000; }
    bool Holds(uint32_t colour, int top, int bottom) {
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < 60; ++x)
                if (Same(At(x, y), colour)) return true;
        return false;
    }
    void DrawSmallPanel() {
        Kivo::Graphics g(&target);
        game->taskList->Draw(&g);
    }
    std::filesystem::path previous;
    Kivo::MemoryImage target;
};

TEST_F(TaskPanelTest, AHiddenFirstTaskLeavesPositionZeroToTheNext) {
    params.levelRow.moneyTarget = 0; // met at once: hidden
    params.levelRow.clientsTarget = 5;
    Start();
    DrawSmallPanel();
    EXPECT_TRUE(IsAt(10, 20, kClients)); // origin + icon point 0
    EXPECT_FALSE(IsAt(10, 60, kClients));
}

TEST_F(TaskPanelTest, ADoneTaskCarriesItsCheckMark) {
    params.levelRow.moneyTarget = 500;
    TGame& g = Start();
    g.cash = 500;
    g.taskList->Update();
    g.cash = 320;
    ASSERT_TRUE(g.taskList->IsDone(0));
    DrawSmallPanel();
    EXPECT_TRUE(IsAt(10, 20, kMoney));
    EXPECT_TRUE(IsAt(40, 20, kCheck)); // origin + check point 0
}

// A survival day's board shows its money row where the first task stands (and
// its time below); the task dialog's panel stays empty.
TEST_F(TaskPanelTest, SurvivalShowsItsMoneyRowOnTheBoardOnly) {
    Levels_Manager::GetInstance().SetMode(Levels_Manager::kSurvival);
    TGame& g = Start();
    Kivo::Graphics graphics(&target);
    g.DrawTaskPanel(&graphics, 0, 0, 'T');
    EXPECT_FALSE(Holds(kMoney, 0, 140));
    DrawSmallPanel();
    EXPECT_TRUE(IsAt(10, 20, kMoney)); // origin + icon point 0
    EXPECT_FALSE(Holds(kMoney, 40, 140));
    Levels_Manager::GetInstance().SetMode(Levels_Manager::kStory);
}

TEST_F(TaskPanelTest, EachCookTaskShowsItsOwnFood) {
    params.levelRow.moneyTarget = 0;
    params.levelRow.cookFoods["3000001,2000001"] = 0; // the larger code first
    Start();
    DrawSmallPanel();
    EXPECT_TRUE(Holds(kPatty3, 20, 60));
    EXPECT_FALSE(Holds(kPatty2, 20, 60));
    EXPECT_TRUE(Holds(kPatty2, 60, 100));
}

// A well stands behind each task the board shows and nowhere else: two tasks, two wells.
TEST_F(TaskPanelTest, OnlyTheTasksShownHaveAWell) {
    constexpr uint32_t kWell = 0xFF808080;
    data.Write("data/images/gui/ingame/task_well.tga", Tga(kWell, 8, 8));
    params.levelRow.moneyTarget = 50;
    params.levelRow.clientsTarget = 5;
    Start();
    DrawSmallPanel();
    // Around each 4 px icon by (8 - 4) / 2: the wells at (8, 18), (8, 58); the third place empty.
    EXPECT_TRUE(IsAt(8, 18, kWell));
    EXPECT_TRUE(IsAt(15, 25, kWell));
    EXPECT_TRUE(IsAt(10, 20, kMoney));
    EXPECT_TRUE(IsAt(8, 58, kWell));
    EXPECT_TRUE(IsAt(10, 60, kClients));
    EXPECT_FALSE(Holds(kWell, 90, 140));
}

// Where the layout gives a lone task a place of its own, a board of one task (a story level's
// one task, a survival day's money) draws it there, in the wide well with the large icon;
// a board of two keeps its cells and shows no wide well.
TEST_F(TaskPanelTest, ALoneTaskTakesTheWholeBoardAndTwoKeepTheirCells) {
    constexpr uint32_t kLoneWell = 0xFF808080, kBigMoney = 0xFF008000;
    data.Write("data/images/gui/ingame/task_well_lone.tga", Tga(kLoneWell, 40, 30));
    data.Write("data/images/gfx/tasks/money.tga", Tga(kBigMoney, 6, 6));
    params.Task_ui_lone = {2, 2, 5, 6, 30, 20, 12, 4}; // well, icon, count, check
    const struct {
        int mode, clients;
        bool alone;
    } cases[] = {{Levels_Manager::kStory, 0, true}, {Levels_Manager::kSurvival, 0, true}, {Levels_Manager::kStory, 5, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + " " + std::to_string(c.clients));
        Levels_Manager::GetInstance().SetMode(c.mode);
        params.levelRow.moneyTarget = 50;
        params.levelRow.clientsTarget = c.clients;
        Start();
        target.Create(60, 140);
        DrawSmallPanel();
        Levels_Manager::GetInstance().SetMode(Levels_Manager::kStory);
        EXPECT_EQ(IsAt(12, 22, kLoneWell), c.alone); // the board at (10, 20) + the well's corner
        EXPECT_EQ(IsAt(15, 26, kBigMoney), c.alone); // + the icon's corner
        EXPECT_EQ(IsAt(10, 20, kMoney), !c.alone);   // the first cell's small icon
        EXPECT_EQ(IsAt(10, 60, kClients), !c.alone);
        if (c.alone) {
            EXPECT_FALSE(Holds(kMoney, 0, 140)) << "a small icon besides";
        }
    }
}

// A sell task's side dish stands on its badge: half the badge across, a little right of its middle.
TEST_F(TaskPanelTest, ASoldSideDishStaysInsideItsBadge) {
    data.Write("data/images/gfx/tasks/smalls/sell_food.tga", Tga(kMoney, 20, 20));
    data.Write("data/images/gfx/objects/SingleFoodMaker/foods/sfood_2.tga", Tga(kPatty3, 28, 28));
    params.levelRow.moneyTarget = 0;
    params.levelRow.sellFoods["sfs1201"] = 0; // one dish of kind 1, variant 2
    Start();
    DrawSmallPanel();
    // The badge at (10, 20), 20 px: the dish 10 px across from (10 + 13.6 - 5, 20 + 9.6 - 5) = (18.6, 24.6).
    // Scaled, the dish's yellow is filtered: near yellow is the dish.
    const auto dish = [&](int x, int y) {
        const uint32_t c = At(x, y);
        return (c >> 16 & 0xFF) > 0xE0 && (c >> 8 & 0xFF) > 0xE0 && (c & 0xFF) < 0x20;
    };
    EXPECT_TRUE(dish(20, 26));
    EXPECT_TRUE(dish(26, 32));
    EXPECT_TRUE(IsAt(15, 26, kMoney));
    EXPECT_TRUE(IsAt(29, 36, kMoney));
    for (int y = 0; y < 140; ++y)
        for (int x = 0; x < 60; ++x)
            if (x < 10 || x >= 30 || y < 20 || y >= 40) {
                EXPECT_FALSE(dish(x, y)) << x << "," << y;
            }
}

// A food task's burger stands on its badge, on the board and on the level intro alike: the
// whole stack fitted into 0.54 of the badge, centred at 0.6, 0.54 of it. The badge at (10, 20),
// 20 px; bun, patty and bun 8 x 8, each 4 px above the last: 8 x 16, scaled 10.8 / 16 = 0.675,
// so 5.4 x 10.8 from (10 + 12 - 2.7, 20 + 10.8 - 5.4) = (19.3, 25.4). (The board's own numbers
// put it at (26.5, 42), under the badge.)
TEST_F(TaskPanelTest, AFoodTasksBurgerStaysInsideItsBadge) {
    for (const char* folder : {"data/images/gfx/tasks/smalls/", "data/images/gfx/tasks/"})
        data.Write(std::string(folder) + "sell_food.tga", Tga(kMoney, 20, 20));
    for (const char* piece : {"bottom", "foods_1_1", "top"}) data.Write(std::string("data/images/gfx/objects/foods/") + piece + ".tga", Tga(kPatty3, 8, 8));
    params.Food_dY = 4;
    params.StatTask_xy.Append({0, 0});
    params.levelRow.moneyTarget = 0;
    params.levelRow.cookFoods["1000001"] = 0;
    TGame& game = Start();
    const auto burger = [&](int x, int y) {
        const uint32_t c = At(x, y);
        return (c >> 16 & 0xFF) > 0xE0 && (c >> 8 & 0xFF) > 0xE0 && (c & 0xFF) < 0x20;
    };
    for (char panel : {'B', 'S'}) {
        SCOPED_TRACE(panel == 'B' ? "the board" : "the level intro");
        target.Create(60, 140);
        Kivo::Graphics g(&target);
        if (panel == 'B') game.taskList->Draw(&g);
        else game.DrawTaskPanel(&g, 10, 20, 'S');
        EXPECT_TRUE(burger(21, 26));
        EXPECT_TRUE(burger(21, 34));
        EXPECT_TRUE(IsAt(12, 22, kMoney));
        // Scaled, its edges are filtered a pixel wide: every burger pixel within the badge's round.
        for (int y = 0; y < 140; ++y)
            for (int x = 0; x < 60; ++x)
                if (burger(x, y)) {
                    const float dx = x + 0.5f - 20, dy = y + 0.5f - 30;
                    EXPECT_LE(dx * dx + dy * dy, 10.0f * 10.0f) << x << "," << y;
                }
    }
}

TEST_F(TaskPanelTest, PositionsTheLayoutLacksAreSkipped) {
    params.levelRow.moneyTarget = 0;
    params.levelRow.cookFoods["1000001,1000001,1000001,1000001"] = 0; // four tasks, three places
    Start();
    DrawSmallPanel(); // draws three and no fourth anywhere
    EXPECT_FALSE(Holds(kMoney, 0, 140));
}

TEST_F(TaskPanelTest, TheCarriedBurgerStacksOnItsFlightSlots) {
    data.Write("data/images/gfx/objects/foods/bottom.tga", Tga(kClients, 8, 8));
    data.Write("data/images/gfx/objects/foods/foods_1_1.tga", Tga(kMoney, 8, 8));
    data.Write("data/images/gfx/objects/foods/top.tga", Tga(kCheck, 8, 8));
    params.Food_dY = 10;
    params.Anim.dtime = 0, params.Anim.speed = 100.0f;
    TGame& g = Start();
    g.halted = false;
    HandObject& burger = *g.FindHandObject(g.CreateHandObject('f', 0));
    g.cursorX = 5, g.cursorY = 20;
    g.heldHandId = burger.handId;
    g.pickupOffsetX = 5, g.pickupOffsetY = 20;
    g.StartPickupFlight(5, 20, burger.handId);
    while (g.PickupFlightRunning()) g.UpdatePickupFlight();
    Kivo::Graphics graphics(&target);
    g.DrawOverlay(&graphics);
    // The parts stand on their slots (5, 20), (5, 10), (5, 0): the middle of each picture.
    EXPECT_TRUE(IsAt(9, 24, kClients));
    EXPECT_TRUE(IsAt(9, 14, kMoney));
    EXPECT_TRUE(IsAt(9, 4, kCheck));
    EXPECT_FALSE(IsAt(9, 34, kClients));
}


// A task names what it counts, where the level intro and the task window write its text: a sell
// task its dish, a side dish by its machine and button (kind 4, button 3 is the twelfth dish), a
// burger by the layers it must carry, while a code with a wildcard layer keeps the general text;
// a device task the family whose devices in place it counts (device value 12: stoves, family 1).
TEST_F(TaskPanelTest, ATaskNamesWhatItCounts) {
    app.SetString("IDS_TASK_SELL_FOODS", "general");
    app.SetString("IDS_TASK_SELL_SIDE_1", "side 1");
    app.SetString("IDS_TASK_SELL_SIDE_12", "side 12");
    app.SetString("IDS_TASK_SELL_BURGER_100", "burger 100");
    app.SetString("IDS_TASK_SELL_BURGER_111", "burger 111");
    app.SetString("IDS_TASK_OWN_DEVICES_1", "stoves owned");
    const struct {
        const char* cell;
        int device;
        const char* text;
    } cases[] = {{"sfs1102", 0, "side 1"},     {"sfs4303", 0, "side 12"}, {"1100002", 0, "burger 100"},
                 {"3111003", 0, "burger 111"}, {"1150502", 0, "general"}, {"sfs2102", 0, "general"},
                 {"0", 12, "stoves owned"}};
    for (const auto& c : cases) {
        params.levelRow.moneyTarget = 0;
        params.levelRow.sellFoods.clear();
        params.levelRow.sellFoods[c.cell] = 0;
        params.levelRow.deviceToBuy = c.device;
        Start();
        EXPECT_EQ(game->GetOpenTaskText(1), c.text) << c.cell << " " << c.device;
    }
}
} // namespace
} // namespace PlayTest
