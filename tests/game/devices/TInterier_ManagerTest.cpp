#include <gtest/gtest.h>

#include "game/characters/Bonus_clown.h"
#include "game/characters/Clients_manager.h"
#include "game/characters/TBonuses_manager.h"
#include "game/devices/InterierTableList.h"
#include "game/devices/Staff.h"
#include "game/devices/TInterier_Manager.h"
#include "tests/game/devices/DeviceFixture.h"

using namespace DeviceTest;
using namespace Kivo::TestUtil;

namespace {

class TInterier_ManagerTest : public ::testing::Test, public DeviceFixture {
protected:
    TInterier_ManagerTest() {
        params.Interier.num = 2;
        for (int stage = 0; stage < 8; ++stage) params.StageRanges.Append({stage * 8 + 1, stage * 8 + 8});
        params.GameComplete.level_compl_ind = 64;
        for (int cost : {150, 200, 250}) params.Stage_Wall_Cost.Append(cost), params.Stage_ClientFloor_Cost.Append(cost + 50),
            params.Stage_Tables_Cost.Append(cost + 100);
    }
    ~TInterier_ManagerTest() override {
        Levels_Manager::GetInstance().SetMode(Levels_Manager::kStory);
        GameTheater::Stage::GetInstance().selectedLevel = -10;
    }
    TInterier_Manager& Build() {
        if (!host) StartHost();
        interior = std::make_unique<TInterier_Manager>();
        interior->Init();
        trace.clear();
        return *interior;
    }
    void Store(const char* prefix, int f, int w, int t) {
        const std::string p = prefix;
        auto set = [&](const std::string& key, int value) {
            if (p == "StoryBg_") profile.SetLevelValue(key, value);
            else profile.SetInteger(key, value);
        };
        set(p + "Floor_Upg_Lvl", f), set(p + "Wall_Upg_Lvl", w), set(p + "Tables_Upg_Lvl", t);
    }
    std::unique_ptr<TInterier_Manager> interior;
};

} // namespace

TEST_F(TInterier_ManagerTest, StoredLooksAreReadByModeAndKeptWithinThePictures) {
    struct Case {
        const char* what;
        int mode, current, selected;
        const char* prefix;
        int f, w, t;         // stored
        int floor, walls, tables;
        bool band4, band5;
    };
    const Case cases[] = {
        {"story", Levels_Manager::kStory, 3, -10, "StoryBg_", 1, 0, 0, 1, 0, 0, true, false},
        {"story, a stage's first level", Levels_Manager::kStory, 9, -10, "StoryBg_", 1, 1, 1, 0, 0, 0, false, false},
        {"story, a replay of stage 1", Levels_Manager::kStory, 12, 3, "StoryBg_", 0, 0, 0, 1, 1, 1, true, true},
        {"survival past the pictures", Levels_Manager::kSurvival, 9, 2, "SurvBg_", 5, 3, 2, 1, 1, 1, true, true},
        {"survival at a stage's first level", Levels_Manager::kSurvival, 9, 2, "SurvBg_", 1, 0, 0, 1, 0, 0, true, false},
        {"relax without keys", Levels_Manager::kRelax, 9, 2, "RelaxBg_", 0, 0, 0, 0, 0, 0, false, false},
        {"tables stored 2, floor below 0", Levels_Manager::kStory, 3, -10, "StoryBg_", -3, 0, 2, 0, 0, 1, true, false},
    };
    for (const Case& c : cases) {
        StartHost();
        Levels_Manager::GetInstance().SetMode(c.mode);
        Levels_Manager::GetInstance().currentLevel = c.current;
        GameTheater::Stage::GetInstance().selectedLevel = c.selected;
        Store("StoryBg_", 0, 0, 0);
        Store(c.prefix, c.f, c.w, c.t);
        Build();
        EXPECT_EQ(interior->GetLookLevel(TInterier_Manager::ClientFloor), c.floor) << c.what;
        EXPECT_EQ(interior->GetLookLevel(TInterier_Manager::StaffFloor), c.floor) << c.what;
        EXPECT_EQ(interior->GetLookLevel(TInterier_Manager::Walls), c.walls) << c.what;
        EXPECT_EQ(interior->GetTablesLevel(), c.tables) << c.what;
        EXPECT_EQ(game->band4Unlocked, c.band4) << c.what;
        EXPECT_EQ(game->band5Unlocked, c.band5) << c.what;
    }
    // Only the story's own first level of a stage stores plain looks for the next level.
    Levels_Manager::GetInstance().SetMode(Levels_Manager::kSurvival);
    Levels_Manager::GetInstance().currentLevel = 9;
    GameTheater::Stage::GetInstance().selectedLevel = 2;
    Store("StoryBg_", 1, 1, 1);
    Build();
    EXPECT_EQ(profile.GetLevelValue("StoryBg_Wall_Upg_Lvl"), 1);
    Levels_Manager::GetInstance().SetMode(Levels_Manager::kStory);
    GameTheater::Stage::GetInstance().selectedLevel = -10;
    Build();
    EXPECT_EQ(profile.GetLevelValue("StoryBg_Wall_Upg_Lvl"), 0);
}

TEST_F(TInterier_ManagerTest, WallsBoughtTwiceStayAtTheLastPictureWhileTheSurvivalKeyRisesByTwo) {
    Levels_Manager::GetInstance().SetMode(Levels_Manager::kSurvival);
    GameTheater::Stage::GetInstance().selectedLevel = 2;
    Build().BuyUpgrade(1);
    interior->BuyUpgrade(1);
    EXPECT_EQ(interior->GetLookLevel(TInterier_Manager::Walls), 1);
    EXPECT_EQ(profile.GetInteger("SurvBg_Wall_Upg_Lvl", 0), 2);
    EXPECT_EQ(Build().GetLookLevel(TInterier_Manager::Walls), 1); // the next visit
}

TEST_F(TInterier_ManagerTest, EachPurchaseSoundsByTheComfortBeforeIt) {
    Levels_Manager::GetInstance().currentLevel = 3;
    Build();
    EXPECT_EQ(interior->GetComfortLevel(), 0);
    for (int button : {1, 2, 3, 3}) interior->BuyUpgrade(button);
    EXPECT_EQ(trace, (Trace{"sound Upgrade1", "sound Upgrade2", "sound Upgrade3"}));
    EXPECT_EQ(interior->GetComfortLevel(), 3);
    EXPECT_EQ(interior->GetTablesLevel(), 1); // the tables have one raised look
    EXPECT_EQ(interior->GetLookLevel(TInterier_Manager::StaffFloor), 0);
    EXPECT_EQ(profile.GetLevelValue("StoryBg_Floor_Upg_Lvl"), 1);
    game->cash = -1;
    interior->BuyUpgrade(2);
    EXPECT_EQ(profile.GetLevelValue("StoryBg_Floor_Upg_Lvl"), 1); // in debt nothing happens
}

TEST_F(TInterier_ManagerTest, ComfortCountsRaisedLooksAndThePreviewAndNeverFallsBelowZero) {
    struct Case {
        int raised; // walls, then floor, then tables
        bool preview, blink;
        int comfort;
    };
    const Case cases[] = {{0, false, false, 0}, {0, false, true, 0}, {1, false, true, 0}, {2, false, true, 1},
                          {3, false, false, 3}, {0, true, false, 1}, {3, true, false, 4}};
    for (const Case& c : cases) {
        StartHost();
        auto clients = std::make_unique<Clients_manager>(*game);
        Clients_manager& manager = *clients;
        game->clientsManager = std::move(clients);
        Store("StoryBg_", 0, 0, 0);
        Build();
        for (int b = 1; b <= c.raised; ++b) interior->BuyUpgrade(b);
        manager.blinkActive = manager.blinkPhase = c.blink;
        manager.previewFlag = manager.previewPhase = c.preview;
        EXPECT_EQ(interior->GetComfortLevel(), c.comfort) << c.raised << " raised, preview " << c.preview << ", blink " << c.blink;
    }
}

TEST_F(TInterier_ManagerTest, TheDoorOpensEveryTwoStepsClosesEveryFiveAndAnEntryWhileClosingReopensIt) {
    Build().RequestDoorOpen();
    std::vector<int> frames;
    for (int step = 0; step < 36; ++step) {
        interior->StepDoor();
        frames.push_back(interior->doorFrame);
    }
    const std::vector<int> expected = {0, 1, 1, 2, 2, 3, 3, 4, 4, 4, 4, 4, 4, 4, 3, 3, 3, 3, 3, 2, 2, 2,
                                       2, 2, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(frames, expected);
    EXPECT_FALSE(interior->doorRunning);
    EXPECT_EQ(interior->doorStep, 1);
    interior->RequestDoorOpen();
    for (int step = 0; step < 16; ++step) interior->StepDoor(); // closing, at cel 3
    ASSERT_EQ(interior->doorStep, -1);
    ASSERT_EQ(interior->doorFrame, 3);
    interior->RequestDoorOpen();
    interior->StepDoor();
    EXPECT_EQ(interior->doorFrame, 4);
    EXPECT_EQ(interior->doorStep, -1);
}

TEST_F(TInterier_ManagerTest, APlainLookShowsItsRaisedPictureWhileTheWindowPointsAtItsButton) {
    auto plain = MakeFilled(app, 1, 1, 0xFF000001), raised = MakeFilled(app, 1, 1, 0xFF000002);
    Build();
    for (TInterier_Manager::sUpgrade* look : {interior->walls.get(), interior->street.get()}) {
        look->x = look->y = 0;
        look->frames.assign(2, Kivo::SharedImageRef());
        look->frames[0] = plain.get();
        look->frames[1] = raised.get();
    }
    auto drawn = [this](TInterier_Manager::sUpgrade& look) {
        auto target = MakeFilled(app, 1, 1, 0xFFFFFFFF);
        Kivo::Graphics g(target.get());
        look.Draw(&g);
        return Pixels(*target)[0];
    };
    interior->SetButtonHover(1, true);
    interior->SetButtonHover(3, true);
    EXPECT_EQ(drawn(*interior->walls), 0xFF000002u);
    EXPECT_EQ(drawn(*interior->street), 0xFF000001u); // the street has no raised look
    interior->SetButtonHover(1, false);
    EXPECT_EQ(drawn(*interior->walls), 0xFF000001u);
}

TEST_F(TInterier_ManagerTest, AnItemPictureOutsideTheStageFolderIsRefusedWithOneLine) {
    struct Case {
        std::string path;
        bool loaded;
    };
    for (const Case& c : {Case{"plant", true}, Case{"../x", false}, Case{"sub/../../x", false}, Case{"/etc/x", false},
                          Case{"C:/x", false}}) {
        params.InterierTable.Table.Clear(), params.InterierTable.grid.Clear(), params.InterierTable.img_path.Clear();
        params.InterierTable.Table.Append({});
        params.InterierTable.grid.Append({1, 4});
        params.InterierTable.img_path.Append(c.path);
        StartHost();
        InterierTableList items;
        items.Init();
        ASSERT_EQ(items.Count(), 1);
        EXPECT_EQ(items.tables[0]->frames.size(), c.loaded ? 1u : 0u) << c.path;
        long lines = std::count_if(trace.begin(), trace.end(), [](const std::string& t) { return t.rfind("debug ", 0) == 0; });
        EXPECT_EQ(lines, c.loaded ? 0 : 1) << c.path;
        auto target = MakeFilled(app, 1, 1, 0xFFFFFFFF);
        Kivo::Graphics g(target.get());
        items.tables[0]->Draw(&g);
        EXPECT_EQ(Pixels(*target)[0], 0xFFFFFFFFu) << c.path; // no picture: nothing drawn
    }
}

TEST_F(TInterier_ManagerTest, TheLevelHandsTheWindowsPurchasesAndTheClientsEntryToTheInterior) {
    Levels_Manager::GetInstance().currentLevel = 3;
    Build();
    TInterier_Manager* raw = interior.get();
    game->interiorManager = std::move(interior);
    game->SetInteriorButtonHover(2, true);
    EXPECT_TRUE(raw->buttons[2]->highlighted);
    game->BuyInteriorUpgrade(2);
    EXPECT_EQ(raw->GetLookLevel(TInterier_Manager::ClientFloor), 1);
    EXPECT_EQ(game->ComfortLevel(), 1);
    game->RequestInteriorRefresh(); // a client comes in
    EXPECT_TRUE(raw->doorOpenRequest);
}

TEST_F(TInterier_ManagerTest, ThePromoterAtWorkGivesItsShareAndAPurchaseTurnsItIntoSmiles) {
    params.Interier.max_pers = 15;
    params.Hearts_num.Append(40); // the first band is 40 smiles wide
    struct Case {
        bool clown, staffed, active;
        int percent, bonus;
    };
    const Case cases[] = {{false, false, false, 0, 0}, {true, true, false, 0, 0}, {true, false, true, 0, 0}, {true, true, true, 15, 6}};
    for (const Case& c : cases) {
        StartHost();
        auto bonuses = std::make_unique<TBonuses_manager>(*game);
        if (c.clown) {
            auto clown = std::make_unique<Bonus_clown>(*game);
            clown->kind = 3;
            clown->active = c.active;
            if (c.staffed) clown->staff.push_back(std::make_unique<Staff>());
            bonuses->bonuses.push_back(std::move(clown));
        }
        game->bonusesManager = std::move(bonuses);
        Store("StoryBg_", 0, 0, 0);
        Build();
        EXPECT_EQ(interior->GetClownPercent(), c.percent) << c.clown << c.staffed << c.active;
        interior->BuyUpgrade(1);
        EXPECT_EQ(game->smileBandBonus, c.bonus) << c.clown << c.staffed << c.active;
    }
}
