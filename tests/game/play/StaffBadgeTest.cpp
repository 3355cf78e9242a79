#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "game/devices/FamilyManager.h"
#include "game/devices/FoodUpgrade.h"
#include "game/devices/FoodUpgrade_manager.h"
#include "game/devices/Staff.h"
#include "game/devices/Stove.h"
#include "game/devices/Stove_manager.h"
#include "game/play/HandObject.h"
#include "game/devices/Staff_manager.h"
#include "tests/game/play/ShippedLevel.h"

// Members of one family share at most three looks; the badge on the bib tells them apart.
namespace PlayTest {
namespace {

TEST(StaffBadge, EveryMemberOfAFamilyWearsABadgeOfItsOwnAndItIsDrawnOnHim) {
    ShippedLevel level(30);
    level.Start();
    level.Play();
    Staff_manager& manager = *Staff_manager::Current();
    int families = 0;
    for (auto family : {Staff_manager::kWaiters, Staff_manager::kFoodUpgrades, Staff_manager::kSideDishes,
                        Staff_manager::kStoves}) {
        StaffFamily* members = manager.GetFamily(family);
        if (!members || members->StaffList().size() < 2) continue;
        ++families;
        std::set<Kivo::Image*> badges;
        for (const auto& member : members->StaffList()) {
            Kivo::Image* badge = manager.BadgeOf(*member);
            ASSERT_NE(badge, nullptr);
            EXPECT_TRUE(badges.insert(badge).second) << "family " << family << " wears one badge twice";
        }
    }
    EXPECT_GE(families, 2); // the level has two families of two members or more
    // The member as the level draws him, with and without the badges loaded: only his bib changes.
    Staff& member = *manager.GetFamily(Staff_manager::kWaiters)->StaffList().front();
    auto draw = [&member] {
        Kivo::MemoryImage picture;
        picture.Create(800, 600);
        Kivo::Graphics g(&picture);
        member.Draw(&g);
        return std::vector<uint32_t>(picture.GetBits(), picture.GetBits() + 800 * 600);
    };
    const std::vector<uint32_t> worn = draw();
    const auto badges = manager.badges;
    manager.badges.clear();
    const std::vector<uint32_t> bare = draw();
    manager.badges = badges;
    int changed = 0, top = 600, bottom = -1;
    for (int i = 0; i < 800 * 600; ++i)
        if (worn[size_t(i)] != bare[size_t(i)]) ++changed, top = std::min(top, i / 800), bottom = std::max(bottom, i / 800);
    // A 14 px badge drawn at the member's scale of 0.9: about 13 rows, on his chest below the head.
    EXPECT_GE(changed, 60);
    EXPECT_LE(bottom - top + 1, 14);
    EXPECT_GT(top, int(member.y) + 30);
    EXPECT_LT(bottom, int(member.y) + 60);
}

// The pixels inside a box that change when the badges are left out of the level's picture.
int BadgePixelsIn(ShippedLevel& level, Staff_manager& manager, const Kivo::Rect& box) {
    const auto worn = level.Picture();
    const auto badges = manager.badges;
    manager.badges.clear();
    const auto bare = level.Picture();
    manager.badges = badges;
    int changed = 0;
    for (int y = box.mY; y < box.mY + box.mHeight; ++y)
        for (int x = box.mX; x < box.mX + box.mWidth; ++x)
            changed += worn->GetBits()[y * 800 + x] != bare->GetBits()[y * 800 + x];
    return changed;
}

void ClickOn(ShippedLevel& level, TGame& game, const Object& o) {
    const int x = int(o.x) + o.hitX + o.hitWidth / 2, y = int(o.y) + o.hitY + o.hitHeight / 2;
    game.MouseMove(x, y);
    game.MouseDown(x, y, 1);
    game.MouseUp(x, y, 1);
    level.Run(1);
}

// A topping cook stands behind his machine (52 x 74 at its corner), his figure's box 50 x 90
// from 34 px above it: its badge shows over the machine whether he waits or works, and at
// work he stays there, below the order counters' row (y 222, 44 px high), drawing nothing
// over his machine's own picture.
TEST(StaffBadge, AToppingCookShowsHisBadgeBehindHisMachineAndWorksThereBelowTheCounters) {
    ShippedLevel level(25);
    TGame& game = level.Start();
    level.Play();
    Staff_manager& manager = *Staff_manager::Current();
    auto& machines = dynamic_cast<FoodUpgrade_manager&>(*game.foodUpgradeManager);
    const auto box = [](const TDevice& machine) { return Kivo::Rect(int(machine.x), int(machine.y) - 34, 50, 90); };
    int idle = 0;
    for (const auto& member : manager.GetFamily(Staff_manager::kFoodUpgrades)->StaffList()) {
        ASSERT_NE(member->device, nullptr);
        EXPECT_GE(BadgePixelsIn(level, manager, box(*member->device)), 60) << "the cook at " << member->device->x;
        ++idle;
    }
    ASSERT_GE(idle, 2);
    // A burger cooked, taken and laid on the first machine by clicks calls its cook to work.
    Stove& stove = *dynamic_cast<Stove_manager&>(*game.stoveManager).GetStove(0);
    ClickOn(level, game, stove);
    for (int t = 0; t < 6000 && stove.burgers.empty(); ++t) level.Run(1);
    ASSERT_FALSE(stove.burgers.empty());
    ClickOn(level, game, *game.FindHandObject(stove.burgers.back()));
    FoodUpgrade& machine = *machines.GetMachine(0);
    ClickOn(level, game, machine);
    for (int t = 0; t < 3000 && !machine.workerRunning; ++t) level.Run(1);
    ASSERT_TRUE(machine.workerRunning);
    level.Run(40);
    EXPECT_GE(BadgePixelsIn(level, manager, box(machine)), 60);
    // The machine drawn alone, with its cook at work and without.
    auto draw = [&machine] {
        auto picture = std::make_unique<Kivo::MemoryImage>();
        picture->Create(800, 600);
        Kivo::Graphics g(picture.get());
        machine.Draw(&g);
        return picture;
    };
    const auto working = draw();
    machine.workerRunning = false;
    const auto alone = draw();
    machine.workerRunning = true;
    int cook = 0;
    for (int i = 0; i < 800 * 600; ++i) {
        if (working->GetBits()[i] == alone->GetBits()[i]) continue;
        ++cook;
        EXPECT_GE(i / 800, 222 + 44) << "the cook at work is drawn over the counters' row at " << i % 800;
        EXPECT_EQ(alone->GetBits()[i] >> 24, 0u) << "the cook at work covers his machine at " << i % 800 << "," << i / 800;
        if (alone->GetBits()[i] >> 24) break;
    }
    EXPECT_GE(cook, 400); // his head and chest
}

// Picks a member up as the player does: points at him until he lights up, then clicks.
void PickUp(ShippedLevel& level, TGame& game, const Staff& member) {
    const int x = int(member.x) + member.hitX + member.hitWidth / 2;
    int y = int(member.y) + member.hitY;
    for (; y < int(member.y) + member.hitY + member.hitHeight; ++y) {
        game.MouseMove(x, y);
        if (member.highlighted) break;
    }
    game.MouseDown(x, y, 1);
    game.MouseUp(x, y, 1);
    level.Run(1);
}

// A member the player picks up is drawn under the pointer, and wears his badge there as
// where he stands.
TEST(StaffBadge, TheMemberCarriedUnderThePointerWearsHisBadge) {
    ShippedLevel level(30);
    TGame& game = level.Start();
    level.Play();
    Staff_manager& manager = *Staff_manager::Current();
    const Staff& member = *manager.GetFamily(Staff_manager::kWaiters)->StaffList().front();
    PickUp(level, game, member);
    ASSERT_EQ(game.GetHandObjectKind(game.heldHandId), 'p');
    // Carried over the empty floor left of the kitchen, far from where he stood.
    const int cx = 60, cy = 470;
    game.MouseMove(cx, cy);
    level.Run(1);
    // Within 70 px across and 110 px up or down of the pointer, cut at the screen's left edge.
    const int near = BadgePixelsIn(level, manager, Kivo::Rect(0, cy - 109, cx + 70, 219));
    EXPECT_GE(near, 60); // the carried figure's badge
}

// A member the player moves to a machine of another family joins that family as a new hand
// there; he keeps the badge he wore, and the member he leaves behind keeps his.
TEST(StaffBadge, AMemberMovedToAnotherFamilysMachineKeepsHisBadgeAndSoDoesTheOneLeftBehind) {
    ShippedLevel level(12); // two stove cooks, one topping cook and a topping machine nobody works at
    TGame& game = level.Start();
    level.Play();
    Staff_manager& manager = *Staff_manager::Current();
    auto& cooks = manager.GetFamily(Staff_manager::kStoves)->StaffList();
    StaffFamily& toppings = *manager.GetFamily(Staff_manager::kFoodUpgrades);
    ASSERT_EQ(cooks.size(), 2u);
    ASSERT_EQ(toppings.StaffList().size(), 1u);
    TDevice* machine = toppings.FindFreeDevice();
    ASSERT_NE(machine, nullptr);
    Staff& moved = *cooks.front();
    const Staff& staying = *cooks.back();
    Kivo::Image* movedBadge = manager.BadgeOf(moved);
    Kivo::Image* stayingBadge = manager.BadgeOf(staying);
    Kivo::Image* toppingBadge = manager.BadgeOf(*toppings.StaffList().front());
    ASSERT_NE(movedBadge, nullptr);
    EXPECT_NE(movedBadge, stayingBadge);
    EXPECT_NE(movedBadge, toppingBadge);

    PickUp(level, game, moved);
    ASSERT_EQ(game.GetHandObjectKind(game.heldHandId), 'p');
    EXPECT_EQ(manager.BadgeOf(moved), movedBadge); // in the hand
    ClickOn(level, game, *machine);
    for (int t = 0; t < 600 && toppings.StaffList().size() < 2; ++t) level.Run(1);
    ASSERT_EQ(toppings.StaffList().size(), 2u);
    ASSERT_EQ(cooks.size(), 1u);
    const Staff& arrived = *toppings.StaffList().back();
    EXPECT_EQ(arrived.device, machine);
    EXPECT_EQ(manager.BadgeOf(arrived), movedBadge);
    EXPECT_EQ(manager.BadgeOf(*cooks.front()), stayingBadge);
    EXPECT_EQ(manager.BadgeOf(*toppings.StaffList().front()), toppingBadge);
}

} // namespace
} // namespace PlayTest
