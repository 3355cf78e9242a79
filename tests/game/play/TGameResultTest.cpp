#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "game/play/GameManager.h"
#include "game/devices/Article.h"
#include "game/devices/Client_Article_Manager.h"
#include "game/devices/FoodUpgrade.h"
#include "game/devices/FoodUpgrade_manager.h"
#include "game/devices/Stove.h"
#include "game/devices/Stove_manager.h"
#include "engine/graphics/Font.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/MemoryImage.h"
#include "engine/particles/EmitterInstance.h"
#include "game/play/HandObject.h"
#include "game/shell/EmitterGroup.h"
#include "game/shell/ParticleManager.h"
#include "game/shell/WindowAnimation.h"
#include "game/ui/Statistic.h"
#include "tests/game/play/FakeLevel.h"
#include "tests/game/play/ShippedLevel.h"

namespace {

using namespace PlayTest;

// Story row: expert 3000, master 6000 ticks; bonuses 50 and 20; 2 per smile; base 10.
void StoryRow(TXML_params& p) {
    p.levelRow.expertTime = 3000, p.levelRow.masterTime = 6000;
    p.levelRow.expertBonus = 50, p.levelRow.masterBonus = 20, p.levelRow.brandPerSmile = 2, p.levelRow.baseBrand = 10;
}

TEST(TGameResult, TimeLimitsDecideLetterAndBonus) {
    struct Case {
        int clock;
        char letter;
        int brand;
    };
    const Case cases[] = {{3100, 'G', 10 + 6 + 50}, {3101, 'S', 10 + 6 + 20}, {6101, 'N', 10 + 6}};
    for (const Case& c : cases) {
        LevelFixture level;
        StoryRow(level.params);
        TGame& game = level.Start();
        level.Play();
        game.clock = c.clock, game.smiles = 3;
        game.CompleteLevel();
        EXPECT_EQ(game.resultLetter, 'c');
        game.CheckLevelResult();
        EXPECT_EQ(game.resultLetter, c.letter) << c.clock;
        EXPECT_EQ(game.levelBrand, c.brand) << c.clock;
        EXPECT_EQ(game.brandTotal, c.brand);
        EXPECT_TRUE(level.Has("Push Statistic 0"));
    }
}

// Level 2 won far inside its gold time, its result screen opened on the shipped data;
// null when the result is not gold or no result screen came.
Statistic* OpenGoldResult(ShippedLevel& level) {
    level.factory.realResults = true;
    TGame& game = level.Start();
    level.Play();
    game.clock = 100, game.smiles = 5;
    game.CompleteLevel();
    game.CheckLevelResult();
    if (game.resultLetter != 'G') return nullptr;
    Statistic* screen = nullptr;
    for (const auto& made : level.factory.screens)
        if (auto* statistic = dynamic_cast<Statistic*>(made.get())) screen = statistic;
    if (screen) screen->AddedToManager(level.app.mWidgetManager.get());
    return screen;
}

// A gold result on the shipped data: the cup's confetti pops out of it for as long as the
// window shows, and no piece (14 px, turned: 10 px from its middle) comes over the smile
// of the row above (44 x 44 at its point of the layout).
TEST(TGameResult, TheCupsConfettiLeavesTheSmileAboveItClear) {
    ShippedLevel level(2);
    Statistic* screen = OpenGoldResult(level);
    ASSERT_NE(screen, nullptr);
    const StatisticItem& cup = *screen->items.at(7);
    ASSERT_TRUE(cup.bigEffect);
    int confettiId = -1, frames = 0, pieces = 0;
    for (int t = 0; t < 3000 && frames < 200; ++t) {
        ++level.app.mUpdateCount;
        screen->UpdateF(1.0f);
        screen->Update();
        if (confettiId == -1) {
            if (!cup.animation->IsFinished()) continue;
            confettiId = screen->particles->NextEffectId() - 1;
        }
        ++frames;
        const int sx = screen->panel->baseX + screen->smileLayout.x, sy = screen->panel->baseY + screen->smileLayout.y;
        const EmitterGroup* group = screen->particles->GetEffectGroup(confettiId);
        ASSERT_NE(group, nullptr);
        for (const EmitterGroup::Item& item : group->GetItems()) {
            auto* emitter = dynamic_cast<PyroParticles::EmitterInstance*>(item.instance.get());
            ASSERT_NE(emitter, nullptr);
            for (const auto& piece : emitter->GetParticles()) {
                ++pieces;
                const bool over = piece.x > sx - 10 && piece.x < sx + 44 + 10 && piece.y > sy - 10 && piece.y < sy + 44 + 10;
                ASSERT_FALSE(over) << "a piece at " << piece.x << "," << piece.y << " on frame " << frames;
            }
        }
    }
    EXPECT_EQ(frames, 200);
    EXPECT_GT(pieces, 200 * 10); // the confetti keeps coming
}

// The result's effects as a player sees them: the cup's confetti shows only once clear of
// the cup's own picture, and no twinkle of the stars, drawn alone over a black window, lands
// on a score figure, over the whole reveal and long after it.
TEST(TGameResult, TheResultsEffectsLeaveTheCupAndTheFiguresClear) {
    ShippedLevel level(2);
    Statistic* screen = OpenGoldResult(level);
    ASSERT_NE(screen, nullptr);
    const StatisticItem& cup = *screen->items.at(7);
    ASSERT_TRUE(cup.bigEffect);
    Kivo::MemoryImage layer;
    int drawn = 0, lit = 0, confettiId = -1, pieces = 0;
    for (int t = 0; t < 1500; ++t) {
        ++level.app.mUpdateCount;
        screen->UpdateF(1.0f);
        screen->Update();
        if (confettiId == -1 && cup.animation->IsFinished()) confettiId = screen->particles->NextEffectId() - 1;
        if (!screen->particlesOn || t % 10) continue;
        layer.Create(800, 600);
        Kivo::Graphics g(&layer);
        g.SetColor(Kivo::Color(0, 0, 0, 255));
        g.FillRect(0, 0, 800, 600);
        g.SetColor(Kivo::Color(255, 255, 255, 255));
        screen->particles->Draw(&g);
        ++drawn;
        const uint32_t* bits = layer.GetBits();
        const auto count = [&](int left, int top, int right, int bottom) {
            int n = 0;
            for (int y = std::max(top, 0); y < std::min(bottom, 600); ++y)
                for (int x = std::max(left, 0); x < std::min(right, 800); ++x) n += (bits[y * 800 + x] & 0xFFFFFF) != 0;
            return n;
        };
        lit += count(0, 0, 800, 600);
        // The cup's opaque pixels where the window shows them: a confetti piece (10 px, turned:
        // 7 px from its middle) over them is still springing out from behind the cup, unseen
        // until past half its life.
        if (confettiId != -1) {
            auto* picture = dynamic_cast<Kivo::MemoryImage*>(cup.animation->image.GetImage());
            ASSERT_NE(picture, nullptr);
            const int cx = screen->panel->baseX + cup.animation->baseX, cy = screen->panel->baseY + cup.animation->baseY;
            const auto onCup = [&](float px, float py) {
                for (int y = int(py) - 7; y <= int(py) + 7; ++y)
                    for (int x = int(px) - 7; x <= int(px) + 7; ++x) {
                        const int u = x - cx, v = y - cy;
                        if (u >= 0 && v >= 0 && u < picture->GetWidth() && v < picture->GetHeight() &&
                            picture->GetBits()[v * picture->GetWidth() + u] >> 24 > 128)
                            return true;
                    }
                return false;
            };
            const EmitterGroup* group = screen->particles->GetEffectGroup(confettiId);
            ASSERT_NE(group, nullptr);
            for (const EmitterGroup::Item& item : group->GetItems())
                for (const auto& piece : dynamic_cast<PyroParticles::EmitterInstance&>(*item.instance).GetParticles())
                    if (++pieces, onCup(piece.x, piece.y)) {
                        ASSERT_LT(piece.age * 2, piece.life) << "a piece shows over the cup at " << piece.x << "," << piece.y << ", update " << t;
                    }
        }
        // Every figure: its text's box, centred on its point, from its top to its baseline.
        for (const auto& item : screen->items) {
            if (item->kind != StatisticItem::Text || !item->font) continue;
            const std::string text = item->numeric && item->value ? std::to_string(*item->value) : item->text;
            const int w = item->font->StringWidth(text), x = screen->panel->baseX + item->x, y = screen->panel->baseY + item->y;
            ASSERT_EQ(count(x - w / 2, y - item->font->GetAscent(), x + w / 2 + 1, y + 1), 0) << "a twinkle on the figure " << text << ", update " << t;
        }
    }
    EXPECT_GT(drawn, 100);
    EXPECT_GT(lit, drawn * 20); // the twinkles show
    EXPECT_GT(pieces, drawn * 10); // and the confetti keeps coming
}

// A player with 305 points from earlier levels wins this one with silver and 3
// smiles: the total gains exactly this level's rows, 10 + 3 x 2 + 20 = 36.
TEST(TGameResult, TheBrandTotalGainsThisLevelsRows) {
    LevelFixture level;
    StoryRow(level.params);
    level.profile.SetLevelValue("Brand", 305);
    TGame& game = level.Start();
    EXPECT_EQ(game.brandTotal, 305);
    level.Play();
    game.clock = 3101, game.smiles = 3;
    game.CompleteLevel();
    game.CheckLevelResult();
    EXPECT_EQ(game.resultLetter, 'S');
    EXPECT_EQ(game.levelBrand, 36);
    EXPECT_EQ(game.brandTotal, 341);
}

TEST(TGameResult, ReplayAddsNoBrandToTheTotal) {
    LevelFixture level;
    StoryRow(level.params);
    Levels_Manager::GetInstance().currentLevel = 5;
    GameTheater::Stage::GetInstance().selectedLevel = 3;
    TGame& game = level.Start();
    level.Play();
    game.CompleteLevel();
    EXPECT_EQ(game.levelBrand, 60);
    EXPECT_EQ(game.brandTotal, 0);
}

TEST(TGameResult, ClosingWaitsForTheClientsThenWindsUp) {
    LevelFixture level;
    level.factory.activeClients = 3;
    level.params.levelRow.moneyTarget = 0; // every task met at once
    Levels_Manager::GetInstance().SetMode(Levels_Manager::kSurvival);
    level.params.FullSmilesIsCollected.surv_start_smile = 5;
    TGame& game = level.Start();
    level.Play();
    game.staffCount = 50;
    game.Update(); // the staff task is done
    game.Update(); // and the restaurant closes
    EXPECT_TRUE(game.closedSignShown);
    EXPECT_TRUE(game.closedSignSliding);
    const int stopped = game.clock;
    game.taskList->recentCompletion = false; // no hold in this case
    game.Update();
    EXPECT_FALSE(game.finishing);
    EXPECT_EQ(game.clock, stopped);
    level.factory.clients->active = 0; // the last one leaves
    game.Update();
    EXPECT_TRUE(game.finishing);
    EXPECT_TRUE(game.halted); // survival completes on the first wind-up tick with delay 0
    EXPECT_EQ(game.resultLetter, 'c');
    EXPECT_EQ(game.difficulty, 1);
    EXPECT_TRUE(level.Has("RefundActivePurchases"));
    game.Update();
    EXPECT_EQ(game.resultLetter, 'U');
}

TEST(TGameResult, RecentCompletionHoldsTheWindUp250Ticks) {
    LevelFixture level;
    Levels_Manager::GetInstance().SetMode(Levels_Manager::kRelax);
    level.params.FullSmilesIsCollected.relax_smile_limit = 10;
    TGame& game = level.Start();
    level.Play();
    game.finishDelay = 1;
    game.AddMoney(1000); // the relax row's target is 0: met when added, the hold comes from a story list
    game.taskList->recentCompletion = true;
    game.closedSignShown = true;
    int ticks = 0;
    while (!game.halted && ticks < 400) game.Update(), ++ticks;
    EXPECT_EQ(ticks, 251); // held for 250 ticks, completed on the next
}

TEST(TGameResult, StoryWaitsForTheBanner) {
    LevelFixture level;
    const InFolder inData(level.data.Path());
    level.params.levelRow.moneyTarget = 0;
    TGame& game = level.Start();
    level.Play();
    for (int i = 0; i < 300; ++i) game.Update();
    EXPECT_TRUE(game.finishing);
    EXPECT_FALSE(game.halted);
    game.endBannerDone = true;
    game.Update();
    EXPECT_TRUE(game.halted); // delay 0: the first tick after the banner
}

TEST(TGameResult, SurvivalStartFromTheTable) {
    LevelFixture level;
    level.data.Write("data/properties/levels_survival.xml",
                     "<Levels_survival><Task_1 Money=\"10\" Time=\"1\"/><MyTask_x Money=\"20\" Time=\"2\"/>"
                     "<Task_12 Money=\"30\" Time=\"3\"/><Task_4 Time=\"4\"/><Task_5 Time=\"5\"/>"
                     "<Start_Personnels FoodUpg=\"1\" Stove=\"2\" Single=\"3\" Article=\"1\"/></Levels_survival>");
    Levels_Manager::GetInstance().SetMode(Levels_Manager::kSurvival);
    level.profile.SetInteger("S_Difficult_Level", 12);
    TGame& game = level.Start();
    EXPECT_EQ(game.survivalTimes, (std::vector<int>{100, 200, 300, 400, 500}));
    EXPECT_EQ(game.survivalMoneyTargets, (std::vector<int>{10, 20, 30, 0, 0}));
    EXPECT_EQ(game.expertTimeLimit, 1000);
    EXPECT_EQ(game.staffTarget, 50);
    EXPECT_EQ(game.survivalStartStaff[1], 2);
    EXPECT_EQ(game.survivalStartStaff[3], 1);
    EXPECT_EQ(game.difficulty, 12);
}

TEST(TGameResult, MissingOrNegativeSurvivalRowsPlayOneRow) {
    for (int stored : {-3, 0}) {
        LevelFixture level;
        Levels_Manager::GetInstance().SetMode(Levels_Manager::kSurvival);
        level.profile.SetInteger("S_Difficult_Level", stored);
        TGame& game = level.Start();
        EXPECT_EQ(game.survivalTimes, std::vector<int>{0});
        EXPECT_EQ(game.expertTimeLimit, 0);
    }
}

TEST(TGameResult, StartFoodGroups) {
    const auto one = TGame::DecodeStartFoods("0000000" "1201003");
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].device, 1);
    EXPECT_EQ(one[0].food, 1);
    EXPECT_FALSE(one[0].layers[0]);
    EXPECT_TRUE(one[0].layers[1]);
    EXPECT_FALSE(one[0].layers[2]);
    EXPECT_EQ(one[0].tag, -1);
    EXPECT_EQ(one[0].count, 3);
    struct Case {
        std::string cell;
        size_t groups;
    };
    const std::string g = "2300109";
    const Case cases[] = {{"0", 0}, {"0000000" + g, 1}, {"0000000" + g + "," + g, 2}, {"0000000" + g + ",", 1},
                          {"0000000" + g + "," + g + "," + g + "," + g + "," + g + "," + g + "," + g, 7}};
    for (const Case& c : cases) EXPECT_EQ(TGame::DecodeStartFoods(c.cell).size(), c.groups) << c.cell;
    EXPECT_EQ(TGame::DecodeStartFoods("0000000" + g)[0].count, 6); // 9 reads as 6
}

// The level's own start foods lie on their devices when it is built: a cell's
// first six characters are the devices' digits, then the groups follow.
TEST(TGameStartFoods, EachCellPutsItsFoodsOnItsFamily) {
    PlayTest::ShippedLevel level(7);
    level.Load();
    ParamList<std::string>& cells = level.params.levelRow.deviceCells;
    const std::string head = "000000";
    cells.Set(0, head + "_1201003"); // stove 1: burger code 1 with layer 2, three of it
    cells.Set(1, head + "_1100020"); // food-upgrade machine 1: burger code 0, tag 1
    cells.Set(2, head + "_2300000"); // order counter 2: burger code 2
    cells.Set(3, head + "_1100000"); // made, placed nowhere
    TGame& game = level.Build();
    Stove& stove = *dynamic_cast<Stove_manager*>(game.stoveManager.get())->GetStove(0);
    ASSERT_EQ(stove.burgers.size(), 1u);
    const HandObject& onStove = *game.GetHandObject(stove.burgers[0]);
    EXPECT_EQ(onStove.kind, 'f');
    EXPECT_EQ(onStove.item, 1);
    EXPECT_EQ(onStove.count, 3);
    EXPECT_EQ(onStove.tag, -1);
    ASSERT_GE(onStove.layers.size(), 2u); // one flag per food-upgrade machine of the level
    EXPECT_FALSE(onStove.layers[0]);
    EXPECT_TRUE(onStove.layers[1]);
    EXPECT_EQ(HandObject::FindOwner(game, onStove.handId), &stove);

    FoodUpgrade& machine = *dynamic_cast<FoodUpgrade_manager*>(game.foodUpgradeManager.get())->GetMachine(0);
    ASSERT_NE(machine.placedHandId, -1);
    EXPECT_EQ(game.GetHandObjectItem(machine.placedHandId), 0);
    EXPECT_EQ(game.GetHandObject(machine.placedHandId)->tag, 1);
    EXPECT_EQ(game.GetHandObject(machine.placedHandId)->count, 1); // '0' reads as 1

    Article& counter = *dynamic_cast<Client_Article_Manager*>(game.clientPlaceManager.get())->counters[1];
    ASSERT_NE(counter.placedHandId, -1);
    EXPECT_EQ(game.GetHandObjectItem(counter.placedHandId), 2);
    EXPECT_EQ(game.handObjects.size(), 4u); // the fourth cell's food exists too
}

// The shipped data uses it: level 2 opens with a burger ready on its one stove.
TEST(TGameStartFoods, TheSecondLevelOpensWithABurgerOnItsStove) {
    PlayTest::ShippedLevel level(2);
    TGame& game = level.Start();
    Stove& stove = *dynamic_cast<Stove_manager*>(game.stoveManager.get())->GetStove(0);
    ASSERT_TRUE(stove.present);
    ASSERT_EQ(stove.burgers.size(), 1u);
    EXPECT_EQ(game.GetHandObjectItem(stove.burgers[0]), 0);
    level.Play();
    EXPECT_EQ(stove.burgers.size(), 1u); // still there once the level plays
}

TEST(TGameResult, LossInSurvivalResetsProgress) {
    LevelFixture level;
    Levels_Manager::GetInstance().SetMode(Levels_Manager::kSurvival);
    level.profile.SetInteger("S_Difficult_Level", 4);
    level.params.FullSmilesIsCollected.surv_start_smile = 1;
    TGame& game = level.Start();
    level.Play();
    game.LoseSmiles(3);
    EXPECT_EQ(game.resultLetter, 'l');
    EXPECT_EQ(game.smiles, 0);
    EXPECT_EQ(level.profile.GetInteger("S_Difficult_Level", -1), 0);
}

TEST(TGameResult, SmilesAndMoney) {
    struct Case {
        int mode, cap, start, gain, loss;
        int smiles, cash, fullSounds;
        char letter;
    };
    const Case cases[] = {
        {Levels_Manager::kStory, 20, 19, 3, 0, 20, 0, 1, 'i'},
        {Levels_Manager::kSurvival, 20, 20, 1, 0, 20, 0, 2, 'i'}, // the first fill and the full count
        {Levels_Manager::kRelax, 10, 9, 2, 0, 0, 50, 2, 'i'},
        {Levels_Manager::kStory, 20, 0, 0, 1, 0, 0, 0, 'i'},
    };
    for (const Case& c : cases) {
        LevelFixture level;
        Levels_Manager::GetInstance().SetMode(c.mode);
        level.params.levelRow.valueC = c.cap;
        level.params.FullSmilesIsCollected.surv_smile_limit = c.cap;
        level.params.FullSmilesIsCollected.relax_smile_limit = c.cap;
        level.params.FullSmilesIsCollected.relax_money = 50;
        level.params.FullSmilesIsCollected.surv_start_smile = c.start;
        TGame& game = level.Start();
        game.smiles = c.start;
        game.cash = 0;
        if (c.gain) game.AddSmiles(c.gain);
        if (c.loss) game.LoseSmiles(c.loss);
        EXPECT_EQ(game.smiles, c.smiles) << c.mode;
        EXPECT_EQ(game.cash, c.cash) << c.mode;
        int sounds = 0;
        for (const std::string& t : level.trace) sounds += t == "sound Attract_star_add";
        EXPECT_EQ(sounds, c.fullSounds) << c.mode;
        EXPECT_EQ(game.resultLetter, c.letter);
        if (c.mode == Levels_Manager::kRelax) {
            EXPECT_EQ(game.payPopupAmount, 50);
        }
    }
}

TEST(TGameResult, RelaxMoneyRule) {
    struct Case {
        int cash, target, expected;
    };
    const Case cases[] = {{250, 100, 300}, {300, 100, 400}, {50, 100, 100}, {50, 0, 0}, {50, -5, -5}};
    for (const Case& c : cases) {
        LevelFixture level;
        Levels_Manager::GetInstance().SetMode(Levels_Manager::kRelax);
        TGame& game = level.Start();
        int target = c.target;
        game.cash = c.cash;
        game.AddTask({&game.cash, '>', &target, 'm', "", ""});
        EXPECT_EQ(target, c.expected) << c.cash << " " << c.target;
    }
}

TEST(TGameResult, TaskListShownTasksAndCompletions) {
    LevelFixture level;
    TGame& game = level.Start();
    game.taskList = std::make_unique<TaskList>(game);
    int a = 5, b = 0, c = 1, d = 0;
    int ta = 5, tb = 2, tc = 1, td = 3;
    game.AddTask({&a, '>', &ta, 'm', "", ""}); // met: hidden
    game.AddTask({&b, '>', &tb, 'c', "", ""});
    game.AddTask({&c, '=', &tc, 'p', "", ""}); // met: hidden
    game.AddTask({&d, '>', &td, 'i', "", ""});
    EXPECT_EQ(game.taskList->CountOpenTasks(), 2);
    EXPECT_EQ(game.taskList->GetOpenTaskIndex(1), 1);
    EXPECT_EQ(game.taskList->GetOpenTaskIndex(2), 3);
    EXPECT_EQ(game.taskList->GetOpenTaskIndex(3), -1);
    level.params.LastTaskParticle.x_up = 7;
    b = 2;
    d = 3;
    game.taskList->Update();
    EXPECT_TRUE(game.taskList->AllDone());
    EXPECT_EQ(game.taskList->recentTicks, 1);
    int sounds = 0;
    for (const std::string& t : level.trace) sounds += t == "sound Task_compl";
    EXPECT_EQ(sounds, 2);
    EXPECT_TRUE(level.Has("effect 10 7,0 50")); // the last one plays the three closing effects
    d = 0; // done stays done
    game.taskList->Update();
    EXPECT_TRUE(game.taskList->AllDone());
}

} // namespace

namespace {

using namespace PlayTest;

TEST(TGameTrophy, TheExpertTrophySpinsOutThenTheMasterOne) {
    LevelFixture level;
    level.params.levelRow.expertTime = 0, level.params.levelRow.masterTime = 300;
    TGame& game = level.Start();
    level.Play();
    for (int i = 0; i < 100; ++i) game.Update();
    EXPECT_EQ(game.trophyState, 0); // the first second is grace
    game.Update();
    EXPECT_EQ(game.trophyState, 1);
    int frames = 0;
    while (game.trophyState == 1 && frames < 20000) game.UpdateF(1.0f), game.Update(), ++frames;
    EXPECT_EQ(game.trophyState, 2);
    for (int t = 0; game.clock < 401 && t < 100000; ++t) game.Update();
    EXPECT_EQ(game.trophyState, 3);
    frames = 0;
    while (game.trophyState == 3 && frames < 20000) game.UpdateF(1.0f), game.Update(), ++frames;
    EXPECT_EQ(game.trophyState, 4);
}

TEST(TGameTrophy, OutsideTheStoryTheTrophyStays) {
    LevelFixture level;
    Levels_Manager::GetInstance().SetMode(Levels_Manager::kRelax);
    TGame& game = level.Start();
    level.Play();
    for (int i = 0; i < 300; ++i) game.Update();
    EXPECT_EQ(game.trophyState, 0);
}

// The bar's cup on the shipped data shows the cup still to be won: gold while the gold
// time holds, silver once it has passed, nothing after the silver time. The cup's body
// is sampled under its star (the 40 x 40 icon at 750,520).
TEST(TGameTrophy, TheBarsCupShowsTheCupStillToBeWon) {
    enum Look { Gold, Silver, None };
    ShippedLevel level(2);
    TGame& game = level.Start();
    level.Play();
    const int gold = game.expertTimeLimit, silver = game.masterTimeLimit;
    ASSERT_LT(gold + 200, silver);
    struct Case {
        int clock;
        Look look;
    };
    // The first second is grace: the gold time holds up to clock 100 + its limit.
    const Case cases[] = {{150, Gold}, {gold + 100, Gold}, {gold + 101, Silver}, {silver + 100, Silver}, {silver + 101, None}};
    for (const Case& c : cases) {
        game.clock = c.clock - 1;
        level.Run(1);
        for (int t = 0; t < 5000 && (game.trophyState == 1 || game.trophyState == 3); ++t) game.clock = c.clock, level.Run(1);
        auto picture = level.Picture();
        const uint32_t at = picture->GetBits()[542 * 800 + 770];
        const int r = int(at >> 16 & 255), g = int(at >> 8 & 255), b = int(at & 255);
        const Look seen = r - b > 80 ? Gold : std::abs(r - b) < 40 && r > 120 ? Silver : None;
        EXPECT_EQ(seen, c.look) << "clock " << c.clock << ": " << r << "," << g << "," << b;
    }
}

TEST(TGameTasks, ACompletionShowsItsEffectAtThePanelLine) {
    LevelFixture level;
    level.params.Task_ui.x = 500, level.params.Task_ui.y = 20;
    level.params.TaskUi_text_xy.Append({1, 2});
    level.params.TaskUi_text_xy.Append({5, 6});
    level.params.TaskUi_text_xy.Append({3, 40});
    TGame& game = level.Start();
    int a = 0, b = 0, target = 1;
    game.AddTask({&a, '>', &target, 'c', "", ""});
    game.AddTask({&b, '>', &target, 'i', "", ""});
    b = 1;
    game.taskList->Update();
    // The story's money task is shown line 0 (its other three are met, hidden); these are lines 1 and 2.
    EXPECT_TRUE(level.Has("effect 10 503,60 50"));
}

} // namespace

namespace {

using namespace PlayTest;

TEST(TGameBanner, TheLevelCompleteBannerEndsAndLetsTheStoryLevelComplete) {
    LevelFixture level;
    level.params.levelRow.moneyTarget = 0;
    TGame& game = level.Start();
    level.Play();
    int frames = 0;
    while (!game.halted && frames < 20000) game.UpdateF(1.0f), game.Update(), ++frames;
    EXPECT_TRUE(game.endBannerDone);
    EXPECT_TRUE(game.firstBurstStarted);
    EXPECT_EQ(game.resultLetter, 'c');
    EXPECT_FALSE(game.startBannerShown); // the start banner ran its course first
}

TEST(GameManagerEnd, PassingTheLastLevelEndsTheStory) {
    LevelFixture level;
    level.params.StageRanges.Append({1, 8});
    level.params.GameComplete.level_compl_ind = 8;
    level.profile.SetInteger("Level", 8);
    Levels_Manager::GetInstance().currentLevel = 8;
    GameTheater::Stage::GetInstance().selectedLevel = 8;
    TGame& game = level.Start();
    game.resultLetter = 'S';
    GameManager manager('g');
    manager.OnActorClosed("Game", 6);
    EXPECT_EQ(level.profile.GetInteger("GameComplete", 0), 1);
    EXPECT_TRUE(level.Has("Push ToBeContinue exclusive -1"));
    EXPECT_FALSE(level.Has("Push Map exclusive -1"));
}

} // namespace
