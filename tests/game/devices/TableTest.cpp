#include <gtest/gtest.h>

#include "engine/foundation/MersenneTwister.h"
#include "game/devices/CookingDevice.h"
#include "game/devices/Table.h"
#include "game/devices/Tables_manager.h"
#include "game/play/GameDevices.h"
#include "game/characters/Client.h"
#include "game/characters/Clients_manager.h"
#include "tests/game/devices/DeviceFixture.h"
#include "tests/game/play/ShippedLevel.h"

using namespace DeviceTest;

namespace {

// The level as the tables see it: comfort, tutorial and clown scripted; money and windows logged.
class TableHost : public HostGame {
public:
    using HostGame::HostGame;
    int ComfortLevel() override { return comfort; }
    bool IsTutorialActive() const override { return tutorial; }
    bool IsBonusActive(int kind) override { return kind == 3 && clown; }
    void AddMoney(int amount) override { log.push_back("money " + std::to_string(amount)); }
    void OpenTutorialWindow(int kind) override { log.push_back("window " + std::to_string(kind)); }
    int comfort = 0;
    bool tutorial = false, clown = false;
};

class TableTest : public ::testing::Test, public DeviceFixture {
protected:
    void SetUp() override {
        for (int i = 0; i < 4; ++i) {
            DevicePlacement p;
            p.x = 25 + 200 * i, p.y = 250, p.priority = 25, p.pic_wid = 80, p.pic_hei = 64;
            params.Tables.Table.Append(p);
            params.Chairs.Chair_1.Append({p.x - 23, 258});
            params.Chairs.Chair_2.Append({p.x + 78, 258});
            params.Chairs.rect.Append(Kivo::Rect(0, 0, 26, 48));
        }
        for (int i = 0; i < 4; ++i) {
            DevicePlacement z;
            z.x = 21 + 200 * i, z.y = 244, z.priority = 24, z.pic_wid = 88, z.pic_hei = 76;
            params.Tables.Table.Append(z); // zone elements land in the table list too, after the tables
            params.Tables.Table_Zone.Append(z);
        }
        for (IntPair place : {IntPair{-4, 56}, IntPair{84, 56}, IntPair{40, 80}}) params.Tables.Places.Append(place);
        params.Tables.Tips = {8, 12, 16, 22, 10};
        params.Tables.MiniBonus = {5, 3, 2, 0};
        params.Twink = {51, 1, 0};
        params.Money.pyro_money_x = 100, params.Money.pyro_money_y = 20;
        params.FlyFood.len = 60.0, params.FlyFood.vel_min = 4.0, params.FlyFood.vel_max = 9.0;
        auto made = std::make_unique<TableHost>(trace);
        host = made.get();
        tableHost = made.get();
        game = std::move(made);
        profile.SetInteger("Tips_tutorial", 1);
        manager.Init();
        trace.clear();
    }
    Table& T(int n) { return *manager.tables[size_t(n)]; }
    // One level tick of the tables, counted as the level counts them.
    void Tick() {
        ++game->widgetUpdateCount;
        manager.Update();
    }
    // Smooth updates until no coin is left in flight; how many it took.
    int LandCoins() {
        int frames = 0;
        while (!T(0).coins.empty() && frames < 100000) manager.UpdateF(1.0f), ++frames;
        return frames;
    }
    TableHost* tableHost = nullptr;
    Tables_manager manager;
};

} // namespace

TEST_F(TableTest, FourTablesWithTheirChairsZonesAndPlaces) {
    ASSERT_EQ(manager.TableCount(), 4);
    ASSERT_EQ(manager.zones.size(), 4u);
    EXPECT_EQ(T(2).x, 425.0f);
    EXPECT_EQ(T(2).capacity, 3);
    EXPECT_EQ(T(2).placePositions[2], std::make_pair(465, 330));
    EXPECT_EQ(T(2).Chair(1)->x, 402.0f);
    EXPECT_EQ(T(2).Chair(3)->x, 503.0f);
    EXPECT_EQ(manager.zones[3]->x, 621.0f);
    EXPECT_EQ(manager.zones[3]->hitPriority, 24);
    std::vector<Object*> list;
    manager.CollectDrawables(list);
    ASSERT_EQ(list.size(), 16u);
    EXPECT_EQ(list[0], T(0).Chair(1));
    EXPECT_EQ(list[1], T(0).Chair(3));
    EXPECT_EQ(list[2], &T(0));
    EXPECT_EQ(list[12], manager.zones[0].get());
}

TEST_F(TableTest, TheTipRollDrawsOnceFromTheSeededGenerator) {
    struct Case {
        int percent;
        bool tutorial;
        int tips; // of 50 rolls
    };
    for (const Case& c : {Case{100, false, 0}, Case{0, false, 50}, Case{0, true, 0}}) {
        params.Tables.MiniBonus.create_percent = c.percent;
        tableHost->tutorial = c.tutorial;
        int tips = 0;
        for (int i = 0; i < 50; ++i) {
            T(0).tipShown = false;
            T(0).RollMiniBonus();
            tips += T(0).tipShown ? 1 : 0;
        }
        EXPECT_EQ(tips, c.tips) << c.percent << (c.tutorial ? " in the tutorial" : "");
    }
    // A replay seeds the generator alike and sees the same tips.
    tableHost->tutorial = false;
    params.Tables.MiniBonus.create_percent = 50;
    Kivo::SeedRandom(1234);
    std::vector<bool> rolled;
    for (int i = 0; i < 40; ++i) {
        T(0).tipShown = false;
        T(0).RollMiniBonus();
        rolled.push_back(T(0).tipShown);
    }
    Kivo::SeedRandom(1234);
    for (int i = 0; i < 40; ++i) EXPECT_EQ(rolled[size_t(i)], Kivo::RandomInt(100) >= 50) << i;
}

TEST_F(TableTest, ATipShowsWithItsSoundAndTheFirstOneOpensTheTipsWindowOnce) {
    profile.SetInteger("Tips_tutorial", 0);
    T(2).RollMiniBonus();
    EXPECT_TRUE(T(2).tipShown);
    EXPECT_EQ(trace, (Trace{"sound Mini_Bonus", "window 57"}));
    EXPECT_EQ(profile.GetInteger("Tips_tutorial", 0), 1);
    trace.clear();
    T(0).RollMiniBonus();
    EXPECT_EQ(trace, (Trace{"sound Mini_Bonus"}));
}

TEST_F(TableTest, TheCollectedTipPaysByComfortAndClown) {
    struct Case {
        int comfort;
        bool clown;
        int paid;
    };
    for (const Case& c : {Case{0, false, 8}, Case{1, false, 12}, Case{2, false, 16}, Case{3, false, 22},
                          Case{2, true, 26}, Case{0, true, 18}, Case{4, false, 8}}) {
        tableHost->comfort = c.comfort;
        tableHost->clown = c.clown;
        T(0).RollMiniBonus();
        game->heldHandId = -1;
        T(0).OnClick();
        Tick();
        ASSERT_FALSE(T(0).tipShown);
        trace.clear();
        LandCoins();
        EXPECT_EQ(trace, (Trace{"sound Money_fly", "money " + std::to_string(c.paid)})) << c.comfort << c.clown;
    }
}

TEST_F(TableTest, ATipLeftAloneTwinklesAndVanishes) {
    // Show delay 3, then fades of 51 a step: ten steps to a full fade, two fades.
    struct Case {
        int dtime;
        int lastShownTick;
    };
    for (const Case& c : {Case{1, 21}, Case{2, 41}, Case{0, 21} /* a missing interval steps every tick */}) {
        params.Twink.dtime = c.dtime;
        manager.Destroy();
        manager.CreateTables();
        game->widgetUpdateCount = 0;
        T(0).RollMiniBonus();
        int tick = 0;
        while (T(0).tipShown && tick < 1000) Tick(), ++tick;
        EXPECT_EQ(tick - 1, c.lastShownTick) << c.dtime;
        EXPECT_FALSE(T(0).twinkling);
        EXPECT_TRUE(T(0).IsEmpty());
    }
    manager.Destroy();
    manager.CreateTables();
    game->widgetUpdateCount = 0;
    T(0).RollMiniBonus();
    for (int i = 0; i < 3; ++i) Tick();
    EXPECT_TRUE(T(0).twinkling);
    EXPECT_EQ(T(0).tipAlpha, 51);
    for (int i = 0; i < 5; ++i) Tick();
    EXPECT_EQ(T(0).tipAlpha, 204); // held at 255 on the fifth step, falling since
}

TEST_F(TableTest, AClickCollectsOnlyWithAnEmptyHandAndTheCoinIsInFlightUntilItLands) {
    T(1).RollMiniBonus();
    game->heldHandId = host->CreateHandObject('f', 0);
    T(1).OnClick();
    Tick();
    EXPECT_TRUE(T(1).tipShown);
    EXPECT_TRUE(T(1).IsEmpty());
    for (int i = 0; i < 4; ++i) Tick(); // twinkling now
    ASSERT_TRUE(T(1).twinkling);
    game->heldHandId = -1;
    manager.zones[1]->OnClick();
    EXPECT_TRUE(T(1).IsEmpty());
    Tick();
    EXPECT_FALSE(T(1).tipShown);
    EXPECT_FALSE(T(1).twinkling);
    EXPECT_FALSE(T(1).IsEmpty());
    EXPECT_EQ(T(1).coins[0].mover->currentX, T(1).x + 35);
    trace.clear();
    int frames = 0;
    while (!T(1).IsEmpty() && frames < 100000) {
        EXPECT_TRUE(trace.empty());
        manager.UpdateF(1.0f), ++frames;
    }
    EXPECT_EQ(trace, (Trace{"sound Money_fly", "money 8"}));
}

TEST_F(TableTest, AClientTakesATableEatsAndLeaves) {
    float sx = 0, sy = 0;
    manager.TableNextSeat(1, sx, sy);
    EXPECT_EQ(std::make_pair(sx, sy), std::make_pair(221.0f, 306.0f));
    T(1).TakePlace();
    T(1).TakePlace();
    T(1).TakePlace();
    T(1).TakePlace();
    manager.TableNextSeat(1, sx, sy);
    EXPECT_EQ(std::make_pair(sx, sy), std::make_pair(265.0f, 330.0f)); // a full table still names its last place
    manager.TakeTable(1, 2);
    EXPECT_FALSE(manager.TableUsable(1));
    manager.ShowFood(1, 3, Kivo::SharedImageRef(), 2, 3, 4, 10, -20, 0.5f, 300, 270);
    EXPECT_TRUE(manager.IsFoodShown(1));
    EXPECT_EQ(T(1).seatSide, 3);
    EXPECT_EQ(T(1).Chair(3)->x, 300.0f);
    EXPECT_EQ(T(1).Chair(1)->x, 202.0f);
    manager.FreeTable(1);
    EXPECT_TRUE(manager.TableUsable(1));
    EXPECT_FALSE(manager.IsFoodShown(1));
    EXPECT_EQ(T(1).occupied, 2);
    EXPECT_EQ(T(1).Chair(3)->x, 303.0f);
    EXPECT_TRUE(manager.TableHasTip(1)); // create_percent 0
    manager.ClearTip(1);
    EXPECT_FALSE(manager.TableHasTip(1));
}

TEST_F(TableTest, TheTablesLookFollowsTheFirstTable) {
    const int stage = Levels_Manager::GetInstance().GetStageOfLevel(-1);
    auto look = [&](int variant) {
        return app.GetSharedImage(DevicePath("data/images/gfx/bgs/stage_%d/table/table_%d_0", stage, variant)).mSharedImage;
    };
    auto chair = [&](int variant) {
        return app.GetSharedImage(DevicePath("data/images/gfx/bgs/stage_%d/table/chair_%d_3", stage, variant)).mSharedImage;
    };
    struct Case {
        int level;
        bool preview;
        int variant;
    };
    for (const Case& c : {Case{0, false, 1}, Case{1, false, 2}, Case{2, false, 2}, Case{0, true, 2}}) {
        T(0).deviceLevel = c.level;
        manager.LoadStageImages(c.preview);
        EXPECT_EQ(T(3).frames[0].mSharedImage, look(c.variant)) << c.level << c.preview;
        EXPECT_EQ(T(3).Chair(3)->frames[0].mSharedImage, chair(c.variant)) << c.level << c.preview;
    }
    T(0).deviceLevel = 0;
    manager.StartPreview();
    EXPECT_EQ(T(2).frames[0].mSharedImage, look(2));
    manager.EndPreview();
    EXPECT_EQ(T(2).frames[0].mSharedImage, look(1));
}

TEST_F(TableTest, AClientIsGivenTheFirstFreeTableWithoutATipElseTheLastFreeOne) {
    auto owned = std::make_unique<Tables_manager>();
    Tables_manager& tables = *owned;
    tables.Init();
    game->tablesManager = std::move(owned);
    game->devices = MakeTableAnswers(*game);
    struct Case {
        const char* what;
        std::vector<bool> taken, tips;
        int table;
    };
    const Case cases[] = {
        {"all free", {false, false, false, false}, {false, false, false, false}, 0},
        {"the first taken", {true, false, false, false}, {false, false, false, false}, 1},
        {"tips on the free ones", {true, false, false, true}, {false, true, true, false}, 2},
        {"none free", {true, true, true, true}, {false, false, false, false}, -1},
    };
    for (const Case& c : cases) {
        for (int n = 0; n < 4; ++n) {
            tables.GetTable(n)->free = !c.taken[size_t(n)];
            tables.GetTable(n)->tipShown = c.tips[size_t(n)];
        }
        EXPECT_EQ(game->FindFreeTable(), c.table) << c.what;
    }
    // A taken table seats its next client at the place for those already there.
    tables.GetTable(2)->TakePlace();
    float sx = 0, sy = 0;
    game->devices->TableNextSeat(2, sx, sy);
    EXPECT_EQ(std::make_pair(sx, sy), std::make_pair(509.0f, 306.0f));
    EXPECT_EQ(game->SlotCount(CharactersHost::Seats::Table, 2), 3);
    game->SlotPoint(CharactersHost::Seats::Table, 2, 1, sx, sy);
    EXPECT_EQ(std::make_pair(sx, sy), std::make_pair(509.0f, 306.0f));
}

TEST_F(TableTest, TheEatingHandsStepEveryDelayPlusOneFramesAndWrapAtTheirGrid) {
    // The clients hand over shared images.
    Kivo::SharedImageRef ref = app.GetSharedImage("test/hands");
    ref.mSharedImage->mImage = Kivo::TestUtil::MakeImage(app, 3, 2, std::vector<uint32_t>(6, 0xFFFFFFFFu));
    manager.ShowFood(0, 1, ref, 2, 3, 2, 0, 0, 1.0f, 0, 0);
    std::vector<int> cels;
    for (int frame = 0; frame < 18; ++frame) {
        manager.UpdateF(1.0f);
        cels.push_back(T(0).eatingCel);
    }
    EXPECT_EQ(cels, (std::vector<int>{0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 5, 0}));
}

namespace {

uint32_t PixelAt(Kivo::MemoryImage& image, int x, int y) { return image.GetBits()[y * image.GetWidth() + x]; }

// A client eating at a table of a shipped level: past half its eating time the
// table shows the half-eaten meal, in the meal's place, until the table is free.
TEST(TableOnALevel, HalfWayThroughTheMealTheTableShowsItHalfEaten) {
    PlayTest::ShippedLevel level(7);
    TGame& game = level.Start();
    level.Play();
    Tables_manager& tables = *dynamic_cast<Tables_manager*>(game.tablesManager.get());
    Table& table = *tables.GetTable(0);
    ASSERT_NE(table.halfEatenImage.GetImage(), nullptr);
    Client& c = *game.Clients()->SpawnClient();
    c.pathX.clear(), c.pathY.clear(), c.moving = false;
    game.TakeTable(0, 1);
    c.table = 0, c.tableSide = 0, c.state = 't', c.eatingTime = 100, c.eatingCounter = 0;
    int ticks = 0;
    for (; ticks < 100 && !table.halfEaten; ++ticks) level.Run(1);
    EXPECT_EQ(c.eatingCounter, 51); // passed half of 100
    ASSERT_TRUE(table.eatingShown);
    // Only the meal's picture changes between the two looks, and it is drawn centred on the meal's point.
    const auto half = level.Picture();
    table.halfEaten = false;
    const auto whole = level.Picture();
    table.halfEaten = true;
    const Kivo::Image& meal = *table.halfEatenImage.GetImage();
    const int left = int(table.x) + table.foodX - meal.GetWidth() / 2, top = int(table.y) + table.foodY - meal.GetHeight() / 2;
    int changed = 0;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x)
            if (PixelAt(*half, x, y) != PixelAt(*whole, x, y)) {
                ++changed;
                EXPECT_TRUE(x >= left && x < left + meal.GetWidth() && y >= top && y < top + meal.GetHeight()) << x << "," << y;
            }
    EXPECT_GT(changed, 0);
    for (; ticks < 200 && c.state == 't'; ++ticks) level.Run(1);
    EXPECT_FALSE(table.eatingShown);
    EXPECT_FALSE(table.halfEaten); // the next meal starts whole
}

} // namespace
