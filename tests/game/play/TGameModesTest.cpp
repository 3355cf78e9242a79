#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/devices/FamilyManager.h"
#include "game/devices/Staff.h"
#include "game/devices/Staff_manager.h"
#include "game/devices/TInterier_Manager.h"
#include "game/play/GameManager.h"
#include "game/play/TaskList.h"
#include "game/ui/Statistic.h"
#include "game/ui/UI_folder_manager.h"
#include "tests/game/play/ShippedLevel.h"

namespace PlayTest {
namespace {

using Family = Staff_manager::Family;

StaffFamily& Members(Family family) { return *Staff_manager::Current()->GetFamily(family); }

TDevice& DeviceOf(Family family, int n) { return *Members(family).FamilyDevice(n); }

int Served(Family family, int n) {
    for (const auto& member : Members(family).StaffList())
        if (member->device == &DeviceOf(family, n)) return 1;
    return 0;
}

FamilyManager& Devices(std::unique_ptr<LevelPart>& part) { return dynamic_cast<FamilyManager&>(*part); }

TInterier_Manager& Interior(TGame& game) { return dynamic_cast<TInterier_Manager&>(*game.interiorManager); }

// Device n of a family bought through its tab, with the money for it.
void Buy(TGame& game, std::unique_ptr<LevelPart>& part, int n) {
    FamilyManager& family = Devices(part);
    game.cash += family.UpgradePrice(n);
    family.RefreshAffordable();
    family.tabs[size_t(n)]->OnClick();
}

// The bottom bar's hire button pressed with the money for it; play runs until the member comes.
void Hire(ShippedLevel& level) {
    TGame& game = *level.game;
    game.cash += Staff_manager::Current()->GetHirePrice();
    // The bar sees the money; the day's tasks do not, as the hire spends it at once.
    UI_folder_manager& bar = dynamic_cast<UI_folder_manager&>(*game.uiFolders);
    bar.Update();
    const int before = game.staffCount;
    bar.Folder(0)->OnClick();
    for (int i = 0; i < 2000 && game.staffCount == before; ++i) level.Run(1);
}

// The member at device `from` of a family picked up and dropped on device `to` of another (or the same).
void Move(ShippedLevel& level, Family family, int from, Family toFamily, int to) {
    TGame& game = *level.game;
    for (const auto& member : Members(family).StaffList())
        if (member->device == &DeviceOf(family, from)) {
            member->OnClick();
            break;
        }
    game.clickTarget = &DeviceOf(toFamily, to);
    game.clickTarget->OnClick();
    for (int i = 0; i < 1000 && !game.flights.empty(); ++i) level.Run(1);
}

// One thing a player does in a level, and how the level shows it.
struct Step {
    const char* what;
    std::function<void(ShippedLevel&)> act;
    std::function<int(TGame&)> look;
    int fresh, done; // before the step, and once it is done
};

// Every step is done in one visit; the next visit must show each done, and the
// visit after a reset each fresh again.
void ExpectEach(const std::vector<Step>& steps, TGame& game, bool done, const char* visit) {
    for (const Step& step : steps) EXPECT_EQ(step.look(game), done ? step.done : step.fresh) << step.what << ", " << visit;
}

TEST(SavedProgress, RelaxKeepsWhatWasBoughtAcrossVisitsAndItsRestartClearsIt) {
    ShippedLevel level(1, Levels_Manager::kRelax);
    // A first relax visit: stoves 1 and 2, no food-upgrade or side-dish machine, a
    // member at stove 1 and a waiter at counter 1.
    const std::vector<Step> steps = {
        {"stove 3 bought", [](ShippedLevel& l) { Buy(*l.game, l.game->stoveManager, 2); },
         [](TGame&) { return int(DeviceOf(Staff_manager::kStoves, 2).present); }, 0, 1},
        {"food-upgrade machine 2 bought", [](ShippedLevel& l) { Buy(*l.game, l.game->foodUpgradeManager, 1); },
         [](TGame&) { return int(DeviceOf(Staff_manager::kFoodUpgrades, 1).present); }, 0, 1},
        {"side-dish machine 1 bought", [](ShippedLevel& l) { Buy(*l.game, l.game->sideDishManager, 0); },
         [](TGame&) { return int(DeviceOf(Staff_manager::kSideDishes, 0).present); }, 0, 1},
        {"a member hired for the first free device, stove 2", [](ShippedLevel& l) { Hire(l); },
         [](TGame&) { return Served(Staff_manager::kStoves, 1); }, 0, 1},
        {"the stove member moved from stove 1 to stove 3",
         [](ShippedLevel& l) { Move(l, Staff_manager::kStoves, 0, Staff_manager::kStoves, 2); },
         [](TGame&) { return Served(Staff_manager::kStoves, 0) * 10 + Served(Staff_manager::kStoves, 2); }, 10, 1},
        // The hire takes stove 1, left free by the move; its member goes on to the counters.
        {"a second member hired and made a waiter",
         [](ShippedLevel& l) {
             Hire(l);
             Move(l, Staff_manager::kStoves, 0, Staff_manager::kWaiters, 0);
         },
         [](TGame& g) { return g.staffCount * 10 + int(Members(Staff_manager::kWaiters).StaffList().size()); }, 21, 42},
        {"the walls raised", [](ShippedLevel& l) { Interior(*l.game).BuyUpgrade(1); },
         [](TGame& g) { return Interior(g).GetLookLevel(TInterier_Manager::Walls); }, 0, 1},
        {"money left over", [](ShippedLevel& l) { l.game->cash = 777; }, [](TGame& g) { return g.cash; }, 0, 777},
    };

    TGame* game = &level.Start();
    level.Play();
    ExpectEach(steps, *game, false, "first visit");
    for (const Step& step : steps) step.act(level);
    ExpectEach(steps, *game, true, "first visit, done");
    EXPECT_EQ(level.profile.GetInteger("RClown", -1), -1); // not written before leaving

    // Pause menu, main menu: the game screen closes with 0 and the manager stores the visit.
    {
        GameManager manager('m');
        manager.OnActorClosed("Game", 0);
    }
    EXPECT_EQ(level.profile.GetInteger("RClown", -1), 0); // the level has no clown
    ASSERT_TRUE(level.Reload());
    game = &level.Build();
    level.Play();
    ExpectEach(steps, *game, true, "second visit");

    // The pause menu's restart, confirmed: the progress is cleared and the level built again.
    game->OnActorClosed("PauseMenu", 9);
    EXPECT_TRUE(level.stage.Popped(7));
    ASSERT_TRUE(level.Reload());
    game = &level.Build();
    level.Play();
    ExpectEach(steps, *game, false, "after the restart");
}

// The level's result screen closed with its button, as the player does; the stage hands its code back.
void CloseResults(ShippedLevel& level) {
    TGame& game = *level.game;
    auto* results = dynamic_cast<Statistic*>(game.statisticScreen);
    ASSERT_NE(results, nullptr);
    results->ButtonDepress(0);
    for (int i = 0; i < 1000 && !level.stage.Popped(5); ++i) results->Update(), results->UpdateF(1.0f);
    ASSERT_TRUE(level.stage.Popped(5));
    game.OnActorClosed("Statistic", 5);
}

TEST(SavedProgress, SurvivalKeepsItsStaffFromDayToDayAndALossStartsAgain) {
    ShippedLevel level(1, Levels_Manager::kSurvival);
    level.factory.realResults = true;
    // The first survival day: every device at level 3, the table's start staff (one at the
    // first food-upgrade machine, two at stoves 1 and 2, one at the first side-dish
    // machine, a waiter at counter 1), no raised look.
    const std::vector<Step> steps = {
        {"a member hired for the first free device, stove 3", [](ShippedLevel& l) { Hire(l); },
         [](TGame&) { return Served(Staff_manager::kStoves, 2); }, 0, 1},
        {"the food-upgrade member moved from machine 1 to machine 3",
         [](ShippedLevel& l) { Move(l, Staff_manager::kFoodUpgrades, 0, Staff_manager::kFoodUpgrades, 2); },
         [](TGame&) { return Served(Staff_manager::kFoodUpgrades, 0) * 10 + Served(Staff_manager::kFoodUpgrades, 2); }, 10, 1},
        {"the side-dish member made a waiter",
         [](ShippedLevel& l) { Move(l, Staff_manager::kSideDishes, 0, Staff_manager::kWaiters, 0); },
         [](TGame&) { return int(Members(Staff_manager::kWaiters).StaffList().size()) * 10 + Served(Staff_manager::kSideDishes, 0); },
         11, 20},
        {"the walls raised", [](ShippedLevel& l) { Interior(*l.game).BuyUpgrade(1); },
         [](TGame& g) { return Interior(g).GetLookLevel(TInterier_Manager::Walls); }, 0, 1},
        {"the staff counted", [](ShippedLevel&) {}, [](TGame& g) { return g.staffCount; }, 5, 6},
    };

    TGame* game = &level.Start();
    level.Play();
    EXPECT_EQ(game->difficulty, 0);
    ExpectEach(steps, *game, false, "day 1");
    for (const Step& step : steps) step.act(level);
    ExpectEach(steps, *game, true, "day 1, done");

    // The day's money (200 in the first row) wins it; the results close to the next day.
    game->AddMoney(200);
    for (int i = 0; i < 30000 && !game->statisticScreen; ++i) level.Run(1);
    ASSERT_EQ(game->resultLetter, 'U');
    CloseResults(level);
    EXPECT_TRUE(level.stage.Popped(7));
    game = &level.Build();
    level.Play();
    EXPECT_EQ(game->difficulty, 1);
    ExpectEach(steps, *game, true, "day 2");

    // Out of smiles: lost, the progress reset; the next day is the first again.
    game->LoseSmiles(game->smiles);
    EXPECT_EQ(game->resultLetter, 'l');
    EXPECT_EQ(Interior(*game).GetLookLevel(TInterier_Manager::Walls), 0); // the running level's looks too
    ASSERT_TRUE(level.Reload());
    game = &level.Build();
    level.Play();
    EXPECT_EQ(game->difficulty, 0);
    ExpectEach(steps, *game, false, "after the loss");
}

// The member at device n of a family sent to order counter `counter`: a waiter.
void MakeWaiter(ShippedLevel& level, Family family, int n, int counter) {
    Move(level, family, n, Staff_manager::kWaiters, counter);
}

TEST(SavedProgress, BestMoneyAndWaiterKeysFollowTheirRules) {
    struct Case {
        int mode;
        int cash, storedBest;
        int best, reached; // the best and reached keys after the save (reached stored as 5 before)
    };
    const Case cases[] = {
        {Levels_Manager::kSurvival, 800, 1000, 1000, 800}, // the reached cash always, the best only when beaten
        {Levels_Manager::kSurvival, 1200, 1000, 1200, 1200},
        {Levels_Manager::kRelax, 800, 1000, 1000, 5}, // neither when the best stands
        {Levels_Manager::kRelax, 1200, 1000, 1200, 1000}, // the old best becomes the reached one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        ShippedLevel level(1, c.mode);
            const std::string m = c.mode == Levels_Manager::kSurvival ? "S" : "R";
        level.profile.SetInteger(m + "Money", c.storedBest);
        level.profile.SetInteger(m + "ReachedMoney", 5);
        TGame& game = level.Start();
        level.Play();
        // A waiter at the third counter once, who has since gone back to a device.
        level.profile.SetInteger(m + "Article_Personnels_3", 1);
        const int waiters = int(Members(Staff_manager::kWaiters).StaffList().size());
        // The start waiter at the first counter and one more, the cook of stove 1.
        MakeWaiter(level, Staff_manager::kStoves, 0, 1);
        ASSERT_EQ(waiters, 1);
        ASSERT_EQ(int(Members(Staff_manager::kWaiters).StaffList().size()), 2);
        game.cash = c.cash;
        if (c.mode == Levels_Manager::kSurvival) game.SaveSurvivalState();
        else game.SaveRelaxState();
        EXPECT_EQ(level.profile.GetInteger(m + "Money", -1), c.best) << m << c.cash;
        EXPECT_EQ(level.profile.GetInteger(m + "ReachedMoney", -1), c.reached) << m << c.cash;
        // Three counters, two waiters: 1, 1, 0, in both modes.
        for (int n = 1; n <= 3; ++n)
            EXPECT_EQ(level.profile.GetInteger(m + "Article_Personnels_" + std::to_string(n), -1), n <= 2 ? 1 : 0) << m << n;
    }
}

TEST(SavedProgress, ARunningHireGoesBackToTheRelaxCashOnce) {
    ShippedLevel level(1, Levels_Manager::kRelax);
    TGame& game = level.Start();
    level.Play();
    const int price = Staff_manager::Current()->GetHirePrice();
    game.cash = price + 30;
    game.Update();
    dynamic_cast<UI_folder_manager&>(*game.uiFolders).Folder(0)->OnClick();
    ASSERT_EQ(game.cash, 30);
    game.SaveRelaxState(); // the results close
    game.SaveRelaxState(); // and the manager stores the result
    EXPECT_EQ(game.cash, price + 30);
    EXPECT_EQ(level.profile.GetInteger(TGame::kRelaxCashKey, -1), price + 30);
}

TEST(SavedProgress, ASurvivalResetKeepsTheBestMoneyAndTheStaffKeys) {
    ShippedLevel level(1, Levels_Manager::kSurvival);
    level.profile.SetInteger("S_Difficult_Level", 2);
    level.profile.SetInteger("SurvBg_Floor_Upg_Lvl", 1);
    level.profile.SetInteger("SStove_Personnels_1", 1); // the member the day before left at stove 1
    TGame& game = level.Start();
    level.Play();
    game.cash = 300;
    game.SaveSurvivalState();
    game.ResetSurvivalProgress();
    EXPECT_EQ(game.difficulty, 0);
    EXPECT_EQ(level.profile.GetInteger("S_Difficult_Level", -1), 0);
    EXPECT_EQ(level.profile.GetInteger("SurvBg_Floor_Upg_Lvl", -1), 0);
    EXPECT_EQ(level.profile.GetInteger("SMoney", -1), 300);
    EXPECT_EQ(level.profile.GetInteger("SReachedMoney", -1), 300);
    EXPECT_EQ(level.profile.GetInteger("SStove_Personnels_1", -1), 1);
    ASSERT_TRUE(level.Reload()); // written to the file
    EXPECT_EQ(level.profile.GetInteger("S_Difficult_Level", -1), 0);
}

// A survival day is won by its row's money: a staff task could never be met, the
// level having twelve places for staff (three counters, nine devices).
TEST(SavedProgress, ASurvivalDayAsksForItsRowsMoney) {
    struct Case {
        int difficulty, money;
    };
    const Case cases[] = {{0, 200}, {3, 360}, {19, 1200}, {40, 1200}}; // past the last row, the last
    for (const Case& c : cases) {
        ShippedLevel level(1, Levels_Manager::kSurvival);
            level.profile.SetInteger("S_Difficult_Level", c.difficulty);
        TGame& game = level.Start();
        level.Play();
        EXPECT_EQ(game.staffCount + Staff_manager::Current()->CountFreeDevices(), 12);
        ASSERT_EQ(game.taskList->CountOpenTasks(), 1);
        EXPECT_EQ(game.taskList->KindOf(0), 'm');
        game.cash = c.money - 1;
        level.Run(1);
        EXPECT_FALSE(game.taskList->AllDone()) << c.difficulty;
        game.cash = c.money;
        level.Run(1);
        EXPECT_TRUE(game.taskList->AllDone()) << c.difficulty;
    }
}

// A survival day left to itself: nobody is served, the guests go home unhappy until the
// smiles run out, and the lost window says so and what the day still asked for.
TEST(SavedProgress, ALostSurvivalDaySaysWhyAndWhatWasLeft) {
    ShippedLevel level(1, Levels_Manager::kSurvival);
    level.factory.realResults = true;
    level.app.SetString("IDS_STATISTIC_SURV_TIME_IS_UP", "Out of smiles.");
    level.app.SetString("IDS_STATISTIC_LOST_TASKS", "Still to do:");
    level.app.SetString("IDS_TASK_MONEY", "Earn money");
    TGame& game = level.Start();
    level.Play();
    for (int i = 0; i < 400000 && !game.statisticScreen; ++i) level.Run(1);
    ASSERT_EQ(game.resultLetter, 'l');
    auto* results = dynamic_cast<Statistic*>(game.statisticScreen);
    ASSERT_NE(results, nullptr);
    // The first day's row asks for 200 coins; the guests paid nothing.
    EXPECT_EQ(results->LostText(), "Out of smiles.\n\nStill to do:\nEarn money: " + std::to_string(game.cash) + " / 200");
}

} // namespace
} // namespace PlayTest
