#include <gtest/gtest.h>

#include "engine/graphics/Rect.h"

#include "game/devices/SingleFoodMaker.h"
#include "game/devices/SingleFoodMaker_Manager.h"
#include "game/devices/Staff.h"
#include "game/devices/Staff_manager.h"
#include "game/play/GameDevices.h"
#include "tests/game/devices/DeviceFixture.h"

using namespace DeviceTest;
using Kivo::TestUtil::MakeFilled;
using Kivo::TestUtil::MakeImage;
using Kivo::TestUtil::Pixels;

namespace {

// Three machine records at x = 100, 200, 300; level times 300, 200, 100 ticks
// (levels 1 to 3; a fourth entry of 50 no level reaches), the side dishes' bonus
// time 100, prices 150, 280, 450, 650.
class SingleFoodMakerTest : public ::testing::Test, public DeviceFixture {
protected:
    SingleFoodMakerTest() {
        for (int i = 0; i < 3; ++i) {
            DevicePlacement p;
            p.x = 100 * (i + 1), p.y = 200, p.priority = 10 + i;
            p.personal_male_x = p.personal_FeMale_x = p.personal_Blonde_x = 10;
            p.personal_male_y = p.personal_FeMale_y = p.personal_Blonde_y = 20;
            params.SimpleFoodMaker.Append(p);
            params.SimpleFoodMakerZone.Append(p);
            params.SimpleFoodMakers.Device.Append(StaffWorkAnimParams());
            params.SimpleFoodMakers.Food.Append({10 * i, 0});
            params.SimpleFoodMakers.Scale.Append({10 * i, -5});
            DevicePlacement box;
            box.pic_wid = 20, box.pic_hei = 40; // anchor (10, 40)
            params.Personnel.Stand.rect.Append(box);
            params.Personnel.Stand.grid.Append({1, 4});
        }
        for (int kind = 0; kind < 5; ++kind) {
            ParamList<IntPair> at;
            ParamList<Kivo::Rect> rects;
            for (int b = 0; b < 3; ++b) at.Append({4 + 23 * b, 74}), rects.Append(Kivo::Rect(0, 0, 22, 22));
            params.SimpleFoodMaker_buttons_pos.Append(at);
            params.SimpleFoodMaker_buttons_rect.Append(rects);
        }
        for (int t : {300, 200, 100, 50}) params.SingleFoodMakers_Time.Append(t);
        for (int t : {80, 40, 100}) params.Time_Bonus.Append(t);
        for (int price : {150, 280, 450, 650}) params.Upgrade.SingleFoodMakers.Append(price);
        params.Personnel.scale = 1.0;
        for (double s : {2.0, 3.0, 4.0}) params.Personnel.speed.Append(s);
        Levels_Manager::GetInstance().SetMode(Levels_Manager::kStory);
    }
    ~SingleFoodMakerTest() override { Levels_Manager::GetInstance().SetMode(Levels_Manager::kStory); }

    // The side-dish cell's presence and upgrade digits (five each), then the manager and the staff of `code`.
    void Build(int presence, int upgrade, const std::string& code = "0") {
        params.levelRow.devicesA.Clear(), params.levelRow.devicesB.Clear();
        for (int cell = 0; cell < 3; ++cell) params.levelRow.devicesA.Append(0), params.levelRow.devicesB.Append(0);
        params.levelRow.devicesA.Append(presence), params.levelRow.devicesB.Append(upgrade);
        params.levelRow.staffCode = code;
        if (!host) StartHost();
        auto m = std::make_unique<SingleFoodMaker_Manager>();
        machines = m.get();
        game->sideDishManager = std::move(m);
        machines->Init();
        auto s = std::make_unique<Staff_manager>(*game);
        staff = s.get();
        game->staffManager = std::move(s);
        staff->Init();
        trace.clear();
    }
    void Walk() {
        for (int i = 0; i < 2000; ++i) staff->UpdateF(1.0f);
    }
    // Ticks until the machine's slot b holds a side dish (bounded); the side dish's code.
    int MakeUntilDone(SingleFoodMaker& m, int b) {
        for (int i = 0; i < 1000 && m.slots[b] == -1; ++i) {
            machines->Update();
            Walk();
        }
        return m.slots[b] == -1 ? -1 : host->foods[m.slots[b]]->look.code;
    }
    std::string Kinds() const {
        std::string out;
        for (auto& d : machines->devices) out += char('0' + static_cast<SingleFoodMaker&>(*d).kind);
        return out;
    }
    std::string Levels() const {
        std::string out;
        for (auto& d : machines->devices) out += char('0' + d->deviceLevel);
        return out;
    }
    std::string Flags(bool TDevice::*flag) const {
        std::string out;
        for (auto& d : machines->devices) out += (*d).*flag ? 'y' : '-';
        return out;
    }
    void FamilyUpgrade() {
        machines->IncLevel();
        for (auto& tab : machines->tabs)
            if (machines->devices[size_t(tab->indexInManager)]->deviceLevel > 0) tab->Apply();
    }

    SingleFoodMaker_Manager* machines = nullptr;
    Staff_manager* staff = nullptr;
};

} // namespace

TEST_F(SingleFoodMakerTest, PresenceDigitsMakeTheMachines) {
    struct Case {
        const char* what;
        int mode;
        int presence, upgrade;
        int relaxFirst; // profile "RSingle_1", -1 none
        const char* kinds;
        const char* levels;
        const char* present;
        const char* forSale;
    };
    const Case cases[] = {
        {"0,1,5,5,5", Levels_Manager::kStory, 1555, 11000, -1, "01", "01", "-y", "y-"},
        {"all 1: three machines at most", Levels_Manager::kStory, 11111, 0, -1, "012", "111", "yyy", "---"},
        {"survival", Levels_Manager::kSurvival, 0, 0, -1, "234", "333", "yyy", "---"},
        {"relax without keys", Levels_Manager::kRelax, 0, 0, -1, "012", "000", "---", "yyy"},
        {"a 7 reads as 0", Levels_Manager::kStory, 71555, 11000, -1, "01", "01", "-y", "y-"},
        {"a letter in the profile reads as 0", Levels_Manager::kRelax, 0, 0, 'a' - '0', "012", "000", "---", "yyy"},
        {"an upgrade digit 0 offers nothing", Levels_Manager::kStory, 1555, 0, -1, "01", "01", "-y", "--"},
        {"upgrade digits set the level, below the presence too", Levels_Manager::kStory, 32555, 23000, -1, "01", "12", "yy", "--"},
    };
    for (const Case& c : cases) {
        StartHost();
        Levels_Manager::GetInstance().SetMode(c.mode);
        profile.SetInteger("RSingle_1", c.relaxFirst < 0 ? 0 : c.relaxFirst);
        Build(c.presence, c.upgrade);
        EXPECT_EQ(Kinds(), c.kinds) << c.what;
        EXPECT_EQ(Levels(), c.levels) << c.what;
        EXPECT_EQ(Flags(&TDevice::present), c.present) << c.what;
        EXPECT_EQ(Flags(&TDevice::forSale), c.forSale) << c.what;
    }
}

TEST_F(SingleFoodMakerTest, LevelsNeverPassThreeAndLookupsStayInTheLists) {
    // Upgrade digit 4 puts the cake machine at 3 while the family stays at 1.
    Build(11555, 24000);
    EXPECT_EQ(Levels(), "13");
    EXPECT_EQ(machines->GetLevel(), 1);
    FamilyUpgrade();
    FamilyUpgrade();
    FamilyUpgrade();
    EXPECT_EQ(Levels(), "33");
    EXPECT_EQ(machines->GetLevel(), 3);
    EXPECT_EQ(machines->UpgradePrice(1), 650);
    machines->GetMachine(1)->ApplyDuration();
    EXPECT_EQ(machines->GetMachine(1)->duration, 100);
}

TEST_F(SingleFoodMakerTest, BuyingAtFamilyLevel2GivesLevel2AndASecondApplyKeepsIt) {
    StartHost();
    host->bonuses[7] = 1;
    Build(1555, 11000);
    EXPECT_EQ(Levels(), "02");
    game->cash = 1000;
    machines->RefreshAffordable();
    machines->tabs[0]->OnClick();
    EXPECT_EQ(Levels(), "22");
    EXPECT_EQ(Flags(&TDevice::present), "yy");
    EXPECT_EQ(Flags(&TDevice::forSale), "--");
    EXPECT_EQ(game->cash, 850);
    FamilyUpgrade();
    EXPECT_EQ(Levels(), "33");
    machines->ApplyLevels(); // as before the buy window opens
    EXPECT_EQ(Levels(), "33");
    EXPECT_EQ(machines->GetLevel(), 3);
}

TEST_F(SingleFoodMakerTest, ASecondApplyDoesNotLowerRaisedLevels) {
    Build(11555, 22000);
    EXPECT_EQ(Levels(), "11");
    FamilyUpgrade();
    machines->ApplyLevels();
    EXPECT_EQ(Levels(), "22");
}

TEST_F(SingleFoodMakerTest, AButtonMakesItsVariantsCode) {
    struct Case {
        int presence;
        int button;
        int code;
    };
    for (const Case& c : {Case{15555, 0, 10}, Case{15555, 2, 12}, Case{55551, 0, 22}, Case{55551, 1, 23}}) {
        StartHost();
        Build(c.presence, 0, "41");
        SingleFoodMaker& m = *machines->GetMachine(0);
        m.buttons[size_t(c.button)]->OnClick();
        EXPECT_EQ(MakeUntilDone(m, c.button), c.code) << c.presence << " button " << c.button;
        EXPECT_EQ(m.currentOrder, -1);
        EXPECT_FALSE(machines->staff[0]->working);
    }
}

TEST_F(SingleFoodMakerTest, AnOrderRunsItsLevelsTimeAtTheDispatchedMember) {
    Build(15555, 0, "41");
    SingleFoodMaker& m = *machines->GetMachine(0);
    Staff& member = *machines->staff[0];
    member.x = 0, member.y = 0; // away from the machine
    m.buttons[1]->OnClick();
    machines->Update();
    EXPECT_EQ(m.arrivingStaff, &member);
    // Out to the upper left, across to as far from his point (100, 180), and in.
    EXPECT_EQ(member.body.doorCodes, (std::vector<int>{8, 8}));
    EXPECT_EQ(member.body.doorLetter, 'o');
    EXPECT_EQ(member.body.doorPathX, (std::vector<float>{-140, 100}));
    EXPECT_EQ(member.body.doorPathY, (std::vector<float>{-50, 180}));
    EXPECT_EQ(member.body.pathX, (std::vector<float>{-40}));
    EXPECT_EQ(member.body.pathY, (std::vector<float>{130}));
    Walk();
    machines->Update(); // he stands: the order leaves the queue, the work starts
    EXPECT_TRUE(machines->orderMachines.empty());
    EXPECT_TRUE(m.processing && member.working && m.workerRunning);
    EXPECT_EQ(m.duration, 300);
    EXPECT_EQ(m.currentOrder, 1);
    EXPECT_EQ(std::make_pair(m.progressX, m.progressY), std::make_pair(10, -5));
    EXPECT_TRUE(Has("effect 3 100,200"));
    int ticks = 0;
    while (m.processing && ticks < 1000) machines->Update(), ++ticks;
    EXPECT_EQ(ticks, 301);
    EXPECT_TRUE(Has("sound SimpleFood_ice_done"));
    EXPECT_TRUE(Has("stop loop SimpleFood_ice_process"));
    EXPECT_TRUE(Has("cooked " + std::to_string(m.slots[1])));
}

TEST_F(SingleFoodMakerTest, TheSameButtonTwiceQueuesOnceAndTwoButtonsQueueTwo) {
    Build(15555, 0);
    SingleFoodMaker& m = *machines->GetMachine(0);
    m.buttons[0]->OnClick();
    m.buttons[0]->OnClick();
    EXPECT_EQ(machines->orderButtons, (std::vector<int>{0}));
    m.buttons[2]->OnClick();
    EXPECT_EQ(machines->orderButtons, (std::vector<int>{0, 2}));
}

TEST_F(SingleFoodMakerTest, AFullSlotWaitsAndALaterButtonIsMadeFirst) {
    Build(15555, 0, "41");
    SingleFoodMaker& m = *machines->GetMachine(0);
    m.slots[0] = 99;
    m.buttons[0]->OnClick();
    m.buttons[1]->OnClick();
    EXPECT_EQ(MakeUntilDone(m, 1), 11);
    EXPECT_EQ(machines->orderButtons, (std::vector<int>{0}));
    m.RemoveItem(99);
    EXPECT_EQ(MakeUntilDone(m, 0), 10);
}

TEST_F(SingleFoodMakerTest, NoDispatchWhileAFlightRuns) {
    Build(15555, 0, "41");
    SingleFoodMaker& m = *machines->GetMachine(0);
    m.buttons[0]->OnClick();
    host->flights = 1;
    machines->Update();
    EXPECT_EQ(m.arrivingStaff, nullptr);
    host->flights = 0;
    machines->Update();
    EXPECT_EQ(m.arrivingStaff, machines->staff[0].get());
}

TEST_F(SingleFoodMakerTest, AClearedQueueLeavesTheSentMemberIdle) {
    Build(15555, 0, "41");
    SingleFoodMaker& m = *machines->GetMachine(0);
    m.buttons[0]->OnClick();
    machines->Update();
    ASSERT_NE(m.arrivingStaff, nullptr);
    machines->ClearQueue(); // the player's right click
    Walk();
    machines->Update();
    EXPECT_FALSE(m.processing);
    EXPECT_EQ(m.arrivingStaff, nullptr);
    EXPECT_FALSE(machines->staff[0]->working);
}

TEST_F(SingleFoodMakerTest, TheCoffeeBonusRescalesARunningOrder) {
    Build(15555, 0);
    SingleFoodMaker& m = *machines->GetMachine(0);
    ASSERT_EQ(m.duration, 300);
    m.processing = true, m.counter = 150;
    host->activeBonuses[0] = 1;
    machines->SetCoffeeBoost();
    EXPECT_EQ(m.duration, 100);
    EXPECT_EQ(m.counter, 50);
}

TEST_F(SingleFoodMakerTest, TheProgressShowsCelTruncOfTheShareTimes59) {
    Build(15555, 0);
    SingleFoodMaker& m = *machines->GetMachine(0);
    // 60 one-pixel cels whose blue value is the cel number, on the machine's 15 x 4 grid.
    std::vector<uint32_t> cels;
    for (uint32_t i = 0; i < 60; ++i) cels.push_back(0xFF000000u | i);
    auto strip = MakeImage(app, 15, 4, cels);
    strip->mNumCols = 15, strip->mNumRows = 4;
    m.progressImage = strip.get();
    m.frames.clear();
    m.x = m.y = 0;
    m.processing = true, m.currentOrder = 0, m.progressX = m.progressY = 0;
    struct Case {
        int counter;
        uint32_t cel;
    };
    for (const Case& c : {Case{150, 29}, Case{299, 58}, Case{300, 59}}) {
        auto target = MakeFilled(app, 1, 1, 0xFFFFFFFF);
        Kivo::Graphics g(target.get());
        m.counter = c.counter;
        m.Draw(&g);
        EXPECT_EQ(Pixels(*target)[0], 0xFF000000u | c.cel) << "counter " << c.counter;
    }
}

TEST_F(SingleFoodMakerTest, TheHandSeesMachinesSlotsAndButtonsThroughTheLevelsDevices) {
    Build(15550, 11001, "41"); // ice cream present at level 1, tea for sale
    GameDevices answers(*game);
    SingleFoodMaker& ice = *machines->GetMachine(0);
    SingleFoodMaker& tea = *machines->GetMachine(1);
    EXPECT_EQ(answers.RoleOf(&ice), DeviceRole::SideDish);
    EXPECT_EQ(answers.RoleOf(machines->tabs[1].get()), DeviceRole::UpgradeControl);
    EXPECT_EQ(answers.Family(DeviceRole::SideDish), (std::vector<TDevice*>{&ice, &tea}));
    EXPECT_EQ(answers.SideDishKind(1), 4);
    EXPECT_EQ(*answers.DevicesInPlace(4), 1);
    EXPECT_EQ(answers.DeviceLevel('i', 0), 1);
    EXPECT_EQ(answers.SideDishMachineLevel(23), 0); // the tea machine is not bought
    ice.slots[2] = 7;
    EXPECT_EQ(answers.ItemsOf(&ice), (std::vector<int>{7}));
    float lx = -1, ly = -1;
    answers.LandingPoint(&ice, 11, lx, ly); // the second variant lands on the second slot
    EXPECT_EQ(std::make_pair(lx, ly), std::make_pair(10.0f, 0.0f));
    // A press on a busy machine still reaches its buttons; a right click empties the queue.
    const SingleFoodMaker::sButtons& button = *ice.buttons[1];
    answers.PassToButtons(&ice, int(button.x) + button.hitX, int(button.y) + button.hitY);
    EXPECT_EQ(machines->orderButtons, (std::vector<int>{1}));
    answers.ClearQueues();
    EXPECT_TRUE(machines->orderMachines.empty());
}

// What the tutorial's side-dish steps allow: a machine's order button and the
// side dish in one of its slots, by number; a zone of the family.
TEST_F(SingleFoodMakerTest, TheTutorialFindsButtonsSlotsAndZonesThroughTheLevelsDevices) {
    Build(15550, 11001, "41");
    GameDevices answers(*game);
    SingleFoodMaker& ice = *machines->GetMachine(0);
    ice.slots[0] = 7, ice.slots[2] = 9;
    struct Stranger : TDevice {
    } stranger;
    const struct {
        const TDevice* machine;
        int n;
        const TDevice* button;
        int item;
    } cases[] = {
        {&ice, 0, ice.buttons[0].get(), 7},
        {&ice, 1, ice.buttons[1].get(), -1},
        {&ice, 2, ice.buttons[2].get(), 9},
        {&ice, 3, nullptr, -1},
        {&ice, -1, nullptr, -1},
        {machines->GetMachine(1), 0, machines->GetMachine(1)->buttons[0].get(), -1},
        {machines->tabs[0].get(), 0, nullptr, -1}, // the tab is the family's, not a machine
        {&stranger, 0, nullptr, -1},
        {nullptr, 0, nullptr, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(answers.OrderButton(c.machine, c.n), c.button) << c.n;
        EXPECT_EQ(answers.SlotItem(c.machine, c.n), c.item) << c.n;
    }
    EXPECT_EQ(answers.ClickZone(DeviceRole::SideDish, 1), machines->zones[1].get());
    EXPECT_EQ(answers.ClickZone(DeviceRole::SideDish, 3), nullptr);
}

TEST_F(SingleFoodMakerTest, StaffAreListedFromTheSecondListingAndNotWhileCarryingWithoutThem) {
    Build(15555, 0, "41");
    Staff* member = machines->staff[0].get();
    auto listed = [&](bool include, int held) {
        game->heldHandId = held;
        machines->includeStaff = include;
        std::vector<Object*> list;
        machines->CollectDrawables(list);
        return std::find(list.begin(), list.end(), member) != list.end();
    };
    machines->staffCollected = false;
    EXPECT_FALSE(listed(true, -1)); // the first listing leaves them out
    EXPECT_TRUE(listed(true, -1));
    EXPECT_TRUE(listed(true, 5));
    EXPECT_FALSE(listed(false, 5));
    EXPECT_TRUE(listed(false, -1));
    game->heldHandId = -1;
}
