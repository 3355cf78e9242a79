#include <gtest/gtest.h>

#include "engine/foundation/MersenneTwister.h"
#include "tests/game/devices/LineFixture.h"

using namespace DeviceTest;

namespace {

class Staff_managerTest : public ::testing::Test, public LineFixture {
protected:
    // "s1 f2 w1 d3": each member by family letter and 1-based device.
    std::string Members() {
        std::string out;
        auto add = [&](char letter, StaffFamily& family) {
            for (auto& m : family.StaffList())
                for (int i = 0; i < family.FamilySize(); ++i)
                    if (family.FamilyDevice(i) == m->device) out += std::string(out.empty() ? "" : " ") + letter + char('1' + i);
        };
        add('s', *stoves), add('f', *machines), add('w', waiters), add('d', sideDishes);
        return out;
    }
};

} // namespace

TEST_F(Staff_managerTest, TheStaffCodeNamesMembersByFamilyAndDevice) {
    struct Case {
        const char* code;
        const char* members;
        int count;
    };
    const Case cases[] = {
        {"0", "", 0},
        {"", "s1", 1},
        {"01 12 21 43", "s1 f2 w1 d3", 4},
        {"01 ", "s1", 1},   // a trailing separator
        {"09", "", 0},      // no ninth stove
        {"31", "", 0},      // no family 3
        {"01 03", "s1", 1}, // stove 3 is not present
    };
    for (const Case& c : cases) {
        waiters.staff.clear(), sideDishes.staff.clear();
        Build(110, c.code);
        EXPECT_EQ(Members(), c.members) << '"' << c.code << '"';
        EXPECT_EQ(game->staffCount, c.count) << '"' << c.code << '"';
        EXPECT_EQ(staff->hiredCount, c.count);
    }
}

TEST_F(Staff_managerTest, AFullBagHandsOutEachLookOnce) {
    Build(111, "0");
    Kivo::SeedRandom(7);
    std::vector<int> looks = {staff->PickLook(), staff->PickLook(), staff->PickLook()};
    std::sort(looks.begin(), looks.end());
    EXPECT_EQ(looks, (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(staff->lookBag.empty());
}

TEST_F(Staff_managerTest, SurvivalStartMembersAreMen) {
    Levels_Manager::GetInstance().SetMode(Levels_Manager::kSurvival);
    StartHost();
    game->difficulty = 0;
    game->survivalStartStaff[0] = 2, game->survivalStartStaff[1] = 1; // food-upgrade, stove
    auto s = std::make_unique<Stove_manager>();
    auto f = std::make_unique<FoodUpgrade_manager>();
    stoves = s.get(), machines = f.get();
    game->stoveManager = std::move(s), game->foodUpgradeManager = std::move(f);
    stoves->Init(), machines->Init();
    auto m = std::make_unique<Staff_manager>(*game);
    staff = m.get();
    game->staffManager = std::move(m);
    staff->Init();
    EXPECT_EQ(Members(), "s1 f1 f2");
    EXPECT_EQ(game->staffCount, 3);
    for (StaffFamily* family : {static_cast<StaffFamily*>(stoves), static_cast<StaffFamily*>(machines)})
        for (auto& member : family->StaffList()) EXPECT_EQ(member->staffLook, 0);
}

TEST_F(Staff_managerTest, RelaxWithOnlyTheClownKeyStillPlacesTheStartMembers) {
    Levels_Manager::GetInstance().SetMode(Levels_Manager::kRelax);
    profile.SetInteger("RClown", 1);
    StartHost();
    game->relaxStartStaff[1] = 1; // one stove member
    auto s = std::make_unique<Stove_manager>();
    stoves = s.get();
    game->stoveManager = std::move(s);
    stoves->Init();
    auto m = std::make_unique<Staff_manager>(*game);
    staff = m.get();
    staff->SetFamily(Staff_manager::kClown, &clown);
    game->staffManager = std::move(m);
    staff->Init();
    EXPECT_EQ(clown.staff.size(), 1u);
    EXPECT_EQ(stoves->staff.size(), 1u);
    EXPECT_EQ(game->staffCount, 1);
}

TEST_F(Staff_managerTest, WhoIsSentToADevice) {
    struct Case {
        const char* what;
        int setup; // which of the two stove members changes
        char chosen; // 'a' the member of stove 1, 'b' of stove 2, '-' nobody
    };
    // Stove 3 asks; both members are free and equally far unless a case changes one.
    const Case cases[] = {
        {"equal distance: the first", 0, 'a'},
        {"a front look is never sent", 1, 'b'},
        {"a moving member is never sent", 2, 'b'},
        {"a working member is never sent", 3, 'b'},
        {"a hidden member is never sent", 4, 'b'},
        {"own device not idle: only for it", 5, 'b'},
    };
    for (const Case& c : cases) {
        Build(111, "01 02");
        Staff* a = stoves->staff[0].get();
        Staff* b = stoves->staff[1].get();
        TDevice* target = stoves->FamilyDevice(2);
        b->x = a->x, b->y = a->y; // equally far
        switch (c.setup) {
        case 1: a->frontLook = true; break;
        case 2: a->body.moving = true; break;
        case 3: a->working = true; break;
        case 4: a->hidden = true; break;
        case 5: {
            auto blocker = std::make_unique<ArrivalDevice>();
            blocker->idle = false;
            a->device = blocker.get();
            Staff* sent = staff->FindNearestFreeStaff(target);
            EXPECT_EQ(sent, b) << c.what;
            a->device = blocker.get();
            a->working = false;
            b->working = true; // only a is left, and his device is not the target
            EXPECT_EQ(staff->FindNearestFreeStaff(target), nullptr) << c.what;
            a->device = target; // his own device is the one asking
            EXPECT_EQ(staff->FindNearestFreeStaff(target), a) << c.what;
            continue;
        }
        default: break;
        }
        Staff* sent = staff->FindNearestFreeStaff(target);
        EXPECT_EQ(sent, c.chosen == 'a' ? a : b) << c.what;
        EXPECT_TRUE(sent->working && sent->body.moving) << c.what;
        EXPECT_EQ(sent->device, target);
    }
}

TEST_F(Staff_managerTest, DroppedMembers) {
    Build(111, "01 21");
    Staff* held = stoves->staff[0].get();
    held->staffLook = 1;
    staff->selectedStaff = held;
    staff->SelectStaff(held->device);
    EXPECT_TRUE(held->hidden);
    // Within the family: placed at once, no walk.
    TDevice* stove2 = stoves->FamilyDevice(1);
    staff->SendSelectedStaff(stove2);
    EXPECT_EQ(held->device, stove2);
    EXPECT_FALSE(held->hidden || held->body.moving);
    EXPECT_FLOAT_EQ(held->x, stove2->x + 10 - 10);
    EXPECT_FLOAT_EQ(held->y, stove2->y + 20 - 40);
    EXPECT_EQ(trace.back(), "sort");
    EXPECT_NE(std::find(trace.begin(), trace.end(), "sound Staff_2_deselect"), trace.end());
    // Onto a counter: a new waiter with his look, and the stove list loses him.
    staff->selectedStaff = held;
    staff->SendSelectedStaff(waiters.FamilyDevice(2));
    EXPECT_TRUE(stoves->staff.empty());
    ASSERT_EQ(waiters.staff.size(), 2u);
    EXPECT_EQ(waiters.staff[1]->staffLook, 1);
    EXPECT_EQ(staff->retiredStaff.size(), 1u);
    // Onto a counter with a visible waiter: sent to the click target instead.
    Staff* waiter = waiters.staff[1].get();
    waiter->staffLook = 0;
    staff->selectedStaff = waiter;
    game->clickTarget = waiters.FamilyDevice(1);
    trace.clear();
    staff->SendSelectedStaff(waiters.FamilyDevice(0));
    EXPECT_EQ(waiter->device, waiters.FamilyDevice(1));
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "sound Staff_deselect"), 2);
}

TEST_F(Staff_managerTest, CoffeeSpeedsEveryListButTheClown) {
    Build(111, "01 11 21 41");
    staff->AddStaff(clown.FamilyDevice(0), Staff_manager::kClown);
    EXPECT_FLOAT_EQ(stoves->staff[0]->body.speed, 2.0f);
    staff->SetCoffeeBoost(true);
    for (StaffFamily* f : {static_cast<StaffFamily*>(stoves), static_cast<StaffFamily*>(machines),
                           static_cast<StaffFamily*>(&waiters), static_cast<StaffFamily*>(&sideDishes)})
        EXPECT_FLOAT_EQ(f->StaffList()[0]->body.speed, 6.0f);
    EXPECT_FLOAT_EQ(clown.staff[0]->body.speed, 2.0f);
    staff->SetCoffeeBoost(false);
    EXPECT_FLOAT_EQ(waiters.staff[0]->body.speed, 2.0f);
}

TEST_F(Staff_managerTest, HirePricesFollowTheHireCounter) {
    for (int price : {10, 20, 30, 40}) params.Staffs.Costs.Append(price);
    Build(111, "01 02");
    EXPECT_EQ(staff->GetHirePrice(), 30); // "staff_3"
    ++staff->hiredCount;
    EXPECT_EQ(staff->GetHirePrice(), 40);
    params.Staffs.Costs.Clear();
    for (int price : {10, 20, 30}) params.Staffs.Costs.Append(price);
    EXPECT_EQ(staff->GetHirePrice(), 0);
    EXPECT_EQ(staff->CountFreeDevices(), 3 + 3 + 3 + 3 - 2);
    staff->CreateStaffFromCode(1, "");
    EXPECT_EQ(Members(), "s1 s2 s3");
    // The hire sparkles on the bar's layer at the new member's centre, and he greets once.
    Staff& hired = *stoves->staff[2];
    const int cx = int(hired.x) + hired.hitX + hired.hitWidth / 2, cy = int(hired.y) + hired.hitY + hired.hitHeight / 2;
    EXPECT_NE(std::find(trace.begin(), trace.end(), "effect 11 " + std::to_string(cx) + "," + std::to_string(cy) + " 50"),
              trace.end());
    EXPECT_TRUE(hired.greeting);
    EXPECT_FALSE(hired.highlighted);
}

// The level hands the hire button the staff manager as its StaffHiring.
TEST_F(Staff_managerTest, TheHireButtonHiresThroughTheStaffManager) {
    for (int price : {10, 20, 30, 40}) params.Staffs.Costs.Append(price);
    Build(111, "01 02");
    StaffHiring* hiring = dynamic_cast<StaffHiring*>(&*staff);
    ASSERT_NE(hiring, nullptr);
    EXPECT_EQ(hiring->GetHirePrice(), 30);
    EXPECT_EQ(hiring->CountFreeDevices(), 3 + 3 + 3 + 3 - 2);
    hiring->RaiseHireCounter();
    EXPECT_EQ(hiring->GetHirePrice(), 40);
    hiring->CreateStaffFromCode(1, "");
    EXPECT_EQ(Members(), "s1 s2 s3");
    EXPECT_EQ(hiring->CountFreeDevices(), 3 + 3 + 3 + 3 - 3);
}
