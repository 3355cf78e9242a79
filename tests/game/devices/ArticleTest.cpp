#include <gtest/gtest.h>

#include <algorithm>

#include "game/devices/Article.h"
#include "game/devices/Staff.h"
#include "tests/game/devices/DeviceFixture.h"

using namespace DeviceTest;

namespace {

// Three counters, their waiters and one client place every waiter is assigned to.
class ArticleTest : public ::testing::Test, public DeviceFixture, public ArticleOwner {
protected:
    ArticleTest() {
        params.FlyFood.dY = 5, params.FlyFood.dY_limit = -20; // a rise of four steps
        params.Personnel.food_take_time.Append(100);
        for (int i = 0; i < 3; ++i) {
            DevicePlacement p;
            p.x = 100 * (i + 1), p.y = 300;
            params.Articles.Article.Append(p);
        }
        StartHost();
        for (int i = 0; i < 3; ++i) {
            counters.push_back(std::make_unique<Article>(*this));
            counters.back()->Init(i);
        }
        place.indexInManager = 7;
    }

    std::vector<std::unique_ptr<Staff>>& Waiters() override { return waiters; }
    Staff* FindWaiter(int id) override {
        for (auto& w : waiters)
            if (w->indexInManager == id) return w.get();
        return nullptr;
    }
    TDevice* FindCounterWithoutWaiter() override {
        for (auto& c : counters)
            if (std::none_of(waiters.begin(), waiters.end(), [&](auto& w) { return w->device == c.get(); }))
                return c.get();
        return nullptr;
    }
    TDevice* PlaceOfWaiter(const Staff&) override { return &place; }
    void RouteWaiter(Staff& w, TDevice& to) override {
        trace.push_back("route " + std::to_string(w.indexInManager) + " " + std::to_string(to.indexInManager));
    }
    Kivo::Image* BoxBackImage() override { return nullptr; }
    Kivo::Image* BoxFrontImage() override { return nullptr; }

    Staff& AddWaiter(int id, Article& at) {
        waiters.push_back(std::make_unique<Staff>());
        waiters.back()->indexInManager = id;
        waiters.back()->device = &at;
        return *waiters.back();
    }
    // A food of this code lying on the counter, as the player dropped it there.
    int Lay(Article& counter, int code) {
        const int id = host->CreateHandObject('f', code);
        counter.PutItem(id);
        return id;
    }
    bool Has(const std::string& line) const { return std::find(trace.begin(), trace.end(), line) != trace.end(); }

    std::vector<std::unique_ptr<Article>> counters;
    std::vector<std::unique_ptr<Staff>> waiters;
    PlainDevice place;
};

} // namespace

TEST_F(ArticleTest, ABurgerIsPackedForTheTakeTimeAndHiddenFromCel19) {
    Article& c = *counters[0];
    const int food = Lay(c, 3);
    EXPECT_EQ(host->foods[food]->priority, 100);
    Staff& w = AddWaiter(4, c);
    c.OnStaffArrived(4);
    EXPECT_TRUE(w.frontLook);
    EXPECT_TRUE(c.packing);
    struct Step { int updates, cel; };
    int done = 0;
    for (Step s : {Step{79, 18}, Step{80, 19}, Step{100, 24}}) {
        for (; done < s.updates; ++done) c.Update();
        EXPECT_EQ(c.packingCel, s.cel) << s.updates;
        EXPECT_TRUE(c.packing) << s.updates;
    }
    c.Update(); // the 101st update ends the packing and starts the rise
    EXPECT_FALSE(c.packing);
    EXPECT_TRUE(c.flying);
    EXPECT_EQ(c.packingCel, 23);
    EXPECT_EQ(c.handOverWaiter, 4);
}

TEST_F(ArticleTest, ASideDishGoesAfterOneUpdateAndTheRise) {
    Article& c = *counters[1];
    const int food = Lay(c, 17);
    Staff& w = AddWaiter(2, c);
    c.arrivingStaff = &w, c.claimed = true;
    c.OnStaffArrived(2);
    c.Update(); // packing ends and the first of the four rise steps runs
    EXPECT_TRUE(c.flying);
    EXPECT_EQ(c.flyOffset, -5);
    for (int i = 0; i < 2; ++i) c.Update();
    EXPECT_EQ(c.placedHandId, food); // still rising
    c.Update();
    EXPECT_FALSE(c.flying);
    EXPECT_EQ(w.placedHandId, food);
    EXPECT_TRUE(w.carriesSideDish);
    EXPECT_EQ(w.sideDishCode, 17);
    EXPECT_EQ(w.sourceCounter, &c);
    EXPECT_TRUE(w.working);
    EXPECT_EQ(w.device, &place);
    EXPECT_TRUE(Has("route 2 7"));
    // The counter is empty and free again.
    EXPECT_EQ(c.placedHandId, -1);
    EXPECT_EQ(c.waiterAtCounter, -1);
    EXPECT_EQ(c.arrivingStaff, nullptr);
    EXPECT_FALSE(c.claimed);
    EXPECT_EQ(c.flyOffset, 0);
}

TEST_F(ArticleTest, AWaiterAtAnEmptyCounterJustStays) {
    Article& c = *counters[0];
    Staff& w = AddWaiter(1, c);
    c.OnStaffArrived(1);
    c.Update();
    EXPECT_FALSE(c.packing);
    EXPECT_FALSE(w.frontLook);
    EXPECT_EQ(w.device, &c);
}

TEST_F(ArticleTest, AStaffMemberGoesToACounterWithoutAWaiter) {
    const int carried = host->CreateHandObject('p', 0);
    game->heldHandId = carried;
    AddWaiter(0, *counters[0]);
    trace.clear();
    counters[0]->OnDrop();
    EXPECT_EQ(trace, (Trace{"send 1"}));
    AddWaiter(1, *counters[1]);
    AddWaiter(2, *counters[2]);
    trace.clear();
    counters[0]->OnDrop(); // every counter is staffed: he goes nowhere
    counters[0]->OnClick();
    EXPECT_TRUE(trace.empty());
}

TEST_F(ArticleTest, FoodGoesOnlyOnAnEmptyCounterWithNoWaiterComing) {
    game->heldHandId = host->CreateHandObject('f', 2);
    trace.clear();
    counters[0]->OnClick();
    EXPECT_EQ(trace, (Trace{"send 0"}));
    EXPECT_TRUE(counters[0]->tutorialClicked);
    Lay(*counters[1], 5);
    trace.clear();
    counters[1]->OnClick();
    EXPECT_TRUE(trace.empty());
    Staff& w = AddWaiter(3, *counters[2]);
    counters[2]->arrivingStaff = &w;
    counters[2]->OnClick();
    EXPECT_TRUE(trace.empty());
}
