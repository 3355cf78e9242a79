#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "game/devices/Article.h"
#include "game/devices/Client_Article.h"
#include "game/devices/Client_Article_Manager.h"
#include "game/devices/SingleFoodMaker.h"
#include "game/devices/SingleFoodMaker_Manager.h"
#include "game/devices/Staff.h"
#include "game/devices/Staff_manager.h"
#include "game/devices/Stove.h"
#include "game/devices/Stove_manager.h"
#include "game/play/HandObject.h"
#include "tests/game/play/ShippedLevel.h"

namespace PlayTest {
namespace {

// A new player's day, played with the mouse alone on the level the game builds.
struct Player {
    ShippedLevel& level;
    TGame& game;

    Client_Article_Manager& Places() { return dynamic_cast<Client_Article_Manager&>(*game.clientPlaceManager); }
    Stove_manager& Stoves() { return dynamic_cast<Stove_manager&>(*game.stoveManager); }
    Staff_manager& Members() { return dynamic_cast<Staff_manager&>(*game.staffManager); }

    // The middle of what a player sees of a thing: its hit rectangle.
    static void Centre(const Object& o, int& x, int& y) {
        x = int(o.x) + o.hitX + o.hitWidth / 2;
        y = int(o.y) + o.hitY + o.hitHeight / 2;
    }
    void ClickAt(int x, int y) {
        game.MouseMove(x, y);
        game.MouseDown(x, y, 1);
        game.MouseUp(x, y, 1);
        level.Run(1);
    }
    void Click(const Object& o) {
        int x, y;
        Centre(o, x, y);
        ClickAt(x, y);
    }
    bool RunUntil(const std::function<bool()>& done, int ticks = 6000) {
        for (int t = 0; t < ticks; ++t) {
            if (done()) return true;
            level.Run(1);
        }
        return done();
    }
    void Land() {
        RunUntil([&] { return game.flights.empty(); }, 1000);
    }

    // Picks a member up by his head, which shows over any machine he stands behind, and drops
    // him on counter n, as a player drags him there.
    void DragOnto(Staff_manager::Family from, int n) {
        // A member walking back from a delivery is not where he will stand: wait for him.
        RunUntil([&] { return !AnyWalking(); }, 2000);
        StaffFamily& family = *Members().GetFamily(from);
        ASSERT_FALSE(family.StaffList().empty());
        const Staff& member = *family.StaffList().front();
        ClickAt(int(member.x) + member.hitX + member.hitWidth / 2, int(member.y) + member.hitY + member.hitHeight / 8);
        ASSERT_EQ(game.GetHandObjectKind(game.heldHandId), 'p');
        Click(*Places().counters[size_t(n)]);
        Land();
        RunUntil([&] { return !AnyWalking(); }, 2000);
    }
    bool AnyWalking() {
        for (Staff* m : Members().GetAllStaff())
            if (m->body.moving) return true;
        return false;
    }
    // The burger that the first guest at an order point wants as it comes off its
    // stove (his side dishes aside), or -1 while every guest still thinks or wants a topping.
    int WantedBurger() {
        for (auto& place : Places().places)
            if (place->clientAtOrderPoint != -1 && place->order.burger != FoodCodes::None && place->order.layers.empty())
                return int(place->order.burger);
        return -1;
    }
    // Cooks the wanted burger at its stove, takes it and clicks it onto counter n.
    // Answers whether it lay there; false when no guest wanted a plain burger in time.
    bool ServeOnto(int n) {
        if (!RunUntil([&] { return WantedBurger() != -1; })) return false;
        Stove& stove = *Stoves().GetStove(WantedBurger());
        Click(stove);
        if (!RunUntil([&] { return !stove.burgers.empty(); })) return false;
        const int food = stove.burgers.back();
        Click(*game.FindHandObject(food));
        EXPECT_EQ(game.heldHandId, food);
        Click(*Places().counters[size_t(n)]);
        Land();
        return Places().counters[size_t(n)]->placedHandId == food;
    }
};

struct ModeCase {
    const char* name;
    int level, mode;
};

// A member dropped on a counter makes its waiter; the counter then takes the
// burger a player clicks onto it, and a guest is served from it. The first drop
// moves a member of another family (or, in the story's first level, the waiter
// from counter 1), the later ones the waiters between counters.
TEST(ServingByClicks, EachCounterTakesFoodAfterAMemberIsDroppedOnIt) {
    for (const ModeCase& c : {ModeCase{"story", 1, Levels_Manager::kStory}, ModeCase{"relax", 1, Levels_Manager::kRelax},
                              ModeCase{"survival", 1, Levels_Manager::kSurvival}}) {
        SCOPED_TRACE(c.name);
        ShippedLevel level(c.level, c.mode);
        level.profile.SetInteger("GAME_Tutor_enabled_1", 1);
        TGame& game = level.Start();
        level.Play();
        Player p{level, game};
        // Each mode starts with a waiter at the first counter, so the story's clicks serve.
        EXPECT_TRUE(p.Places().counters[0]->IsStaffed());
        for (int n : {1, 2, 0}) {
            SCOPED_TRACE(n);
            const bool other = n == 1 && !p.Members().GetFamily(Staff_manager::kFoodUpgrades)->StaffList().empty();
            p.DragOnto(other ? Staff_manager::kFoodUpgrades : Staff_manager::kWaiters, n);
            Article& counter = *p.Places().counters[size_t(n)];
            EXPECT_EQ(counter.arrivingStaff, nullptr);
            // The guest pays for his burger as the waiter hands it over.
            const int cash = game.cash;
            ASSERT_TRUE(p.ServeOnto(n));
            EXPECT_TRUE(p.RunUntil([&] { return game.cash > cash; }));
        }
    }
}

// A waiter stands before the end of his counter, under the guests' place: a click
// anywhere on his figure picks him up, at each of the three counters (the story's
// waiter has the narrower look); a click on his counter then puts him back.
TEST(ServingByClicks, AWaiterIsPickedUpWhereverThePlayerClicksOnHim) {
    for (const ModeCase& c : {ModeCase{"relax", 1, Levels_Manager::kRelax}, ModeCase{"story", 1, Levels_Manager::kStory}}) {
        SCOPED_TRACE(c.name);
        ShippedLevel level(c.level, c.mode);
        level.profile.SetInteger("GAME_Tutor_enabled_1", 1);
        TGame& game = level.Start();
        level.Play();
        Player p{level, game};
        for (int n : {0, 1, 2}) {
            SCOPED_TRACE(n);
            if (n > 0) p.DragOnto(Staff_manager::kWaiters, n);
            Article& counter = *p.Places().counters[size_t(n)];
            const Staff& waiter = *p.Members().GetFamily(Staff_manager::kWaiters)->StaffList().front();
            ASSERT_EQ(waiter.device, &counter);
            const int left = int(waiter.x) + waiter.hitX, top = int(waiter.y) + waiter.hitY;
            const int right = left + waiter.hitWidth - 1, bottom = top + waiter.hitHeight - 1;
            for (int y = top; y <= bottom; y = y == bottom ? bottom + 1 : std::min(y + 6, bottom))
                for (int x = left; x <= right; x = x == right ? right + 1 : std::min(x + 6, right)) {
                    p.ClickAt(x, y);
                    ASSERT_EQ(game.GetHandObjectKind(game.heldHandId), 'p') << "at " << x << "," << y;
                    p.Click(counter);
                    p.Land();
                    ASSERT_EQ(game.heldHandId, -1);
                    ASSERT_TRUE(waiter.present);
                }
        }
    }
}

// A side-dish order that nobody will make says why above its machine, with the
// refusal sound: on level 9 nobody works at the machines; on level 33 the juice
// member makes the first juice, and a second order of it waits while it lies there.
TEST(ServingByClicks, ASideDishOrderNobodyMakesSaysWhy) {
    struct Case {
        int level;
        bool makeFirst;
        const char* note;
    };
    for (const Case& c : {Case{9, false, "IDS_SIDE_DISH_NOBODY"}, Case{33, true, "IDS_SIDE_DISH_SLOT_FULL"}}) {
        SCOPED_TRACE(c.level);
        ShippedLevel level(c.level);
        level.profile.SetInteger("GAME_Tutor_enabled_" + std::to_string(c.level), 1);
        TGame& game = level.Start();
        level.Play();
        Player p{level, game};
        auto& machines = dynamic_cast<SingleFoodMaker_Manager&>(*game.sideDishManager);
        SingleFoodMaker& machine = *machines.GetMachine(0);
        ASSERT_TRUE(machine.present);
        const Object& button = *machine.buttons[0];
        if (c.makeFirst) {
            p.Click(button);
            EXPECT_EQ(machines.ShownNote(), nullptr); // a member makes it
            ASSERT_TRUE(p.RunUntil([&] { return machine.slots[0] != -1; }));
        }
        level.factory.sounds.clear();
        p.Click(button);
        ASSERT_NE(machines.ShownNote(), nullptr);
        EXPECT_STREQ(machines.ShownNote(), c.note);
        EXPECT_EQ(std::count(level.factory.sounds.begin(), level.factory.sounds.end(), "Money_not_enough"), 1);
        // It goes after three seconds.
        level.Run(300);
        EXPECT_EQ(machines.ShownNote(), nullptr);
    }
}

// Relax opens with its side-dish machines for sale: a click on one's buttons says so.
TEST(ServingByClicks, AMachineForSaleSaysSoWhenClicked) {
    ShippedLevel level(1, Levels_Manager::kRelax);
    TGame& game = level.Start();
    level.Play();
    Player p{level, game};
    auto& machines = dynamic_cast<SingleFoodMaker_Manager&>(*game.sideDishManager);
    SingleFoodMaker& machine = *machines.GetMachine(0);
    ASSERT_FALSE(machine.present);
    ASSERT_TRUE(machine.forSale);
    level.factory.sounds.clear();
    p.Click(*machine.buttons[1]);
    EXPECT_STREQ(machines.ShownNote(), "IDS_SIDE_DISH_FOR_SALE");
    EXPECT_EQ(std::count(level.factory.sounds.begin(), level.factory.sounds.end(), "Money_not_enough"), 1);
    EXPECT_TRUE(machines.orderMachines.empty()); // nothing queued for it
}

} // namespace
} // namespace PlayTest
