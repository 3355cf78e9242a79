#include <gtest/gtest.h>

#include "tests/game/devices/LineFixture.h"

using namespace DeviceTest;

namespace {

class StoveTest : public ::testing::Test, public LineFixture {
protected:
    bool Has(const std::string& line) const { return std::find(trace.begin(), trace.end(), line) != trace.end(); }
    void PressIcon(Stove& stove) {
        game->pressX = int(stove.x) + 10, game->pressY = int(stove.y) + 10;
        stove.OnClick();
    }
};

} // namespace

TEST_F(StoveTest, AnOrderIsQueuedOnlyWhileTheStoveHasRoom) {
    struct Case {
        int burgers;
        bool cooking;
        int flights;
        int num;
        bool queued;
    };
    const Case cases[] = {
        {2, true, 0, 3, false}, {2, false, 0, 3, true}, {2, false, 1, 3, false}, {0, false, 0, 3, true},
        {3, false, 0, 9, false}, // "Num" past the three places counts the places
    };
    for (const Case& c : cases) {
        Build(111, "0");
        params.Stoves.Food_Num = c.num;
        Stove& stove = *stoves->GetStove(0);
        stove.burgers.assign(size_t(c.burgers), 0);
        stove.processing = c.cooking;
        host->flights = c.flights;
        stoves->QueueCookOrder(0);
        stoves->QueueCookOrder(0);
        EXPECT_EQ(stoves->queue, c.queued ? std::vector<int>{0} : std::vector<int>{})
            << c.burgers << " burgers, cooking " << c.cooking << ", flights " << c.flights << ", Num " << c.num;
    }
}

TEST_F(StoveTest, OrdersAreServedInTheirOrderAndCookABurger) {
    Build(111, "01");
    PressIcon(*stoves->GetStove(2));
    PressIcon(*stoves->GetStove(0));
    ASSERT_EQ(stoves->queue, (std::vector<int>{2, 0}));
    Staff& member = *stoves->staff[0];
    stoves->Update();
    EXPECT_EQ(stoves->GetStove(2)->arrivingStaff, &member); // stove 2 first
    EXPECT_EQ(stoves->GetStove(0)->arrivingStaff, nullptr);
    // He walks a door route: 30 up, across to 40 short of the point, and in.
    EXPECT_TRUE(member.body.doorMode);
    EXPECT_EQ(member.body.doorLetter, 'O');
    EXPECT_EQ(member.body.doorCodes, (std::vector<int>{0, 0}));
    const float tx = stoves->GetStove(2)->x + 10 - 10, ty = stoves->GetStove(2)->y + 20 - 40;
    EXPECT_EQ(member.body.pathX, (std::vector<float>{tx - 40}));
    EXPECT_EQ(member.body.pathY, (std::vector<float>{ty - 30}));
    Walk();
    EXPECT_FLOAT_EQ(member.x, tx);
    EXPECT_FLOAT_EQ(member.y, ty);
    stoves->Update(); // he stands: the order leaves the queue and cooking starts
    Stove& stove = *stoves->GetStove(2);
    EXPECT_EQ(stoves->queue, (std::vector<int>{0}));
    EXPECT_TRUE(stove.processing && member.working && stove.workerRunning);
    EXPECT_EQ(stove.duration, 200);
    int ticks = 1;
    while (stove.processing && ticks < 1000) stoves->Update(), ++ticks;
    EXPECT_EQ(ticks, 1 + 201);
    ASSERT_EQ(stove.burgers.size(), 1u);
    EXPECT_EQ(host->foods[stove.burgers[0]]->look.code, 2);
    EXPECT_EQ(stoves->GetStove(0)->arrivingStaff, &member); // released, then sent to the next order
    EXPECT_TRUE(Has("sound Stove_compl"));
    EXPECT_TRUE(Has("cooked " + std::to_string(stove.burgers[0])));
    EXPECT_TRUE(Has("particles 1 300,200 200"));
}

TEST_F(StoveTest, AMemberAtTheStandingPointGetsAOnePointPath) {
    Build(111, "01");
    Staff& member = *stoves->staff[0];
    stoves->GetStove(0)->AssignStaff(&member, 0);
    EXPECT_FALSE(member.body.doorMode);
    EXPECT_EQ(member.body.pathX, (std::vector<float>{member.x}));
    EXPECT_EQ(member.body.pathY, (std::vector<float>{member.y}));
}

TEST_F(StoveTest, TheCoffeeBonusKeepsTheElapsedShare) {
    Build(111, "0");
    Stove& stove = *stoves->GetStove(0);
    stove.processing = true;
    stove.duration = 200, stove.counter = 100;
    host->activeBonuses[0] = 1;
    stoves->SetCoffeeBoost(true);
    EXPECT_EQ(stove.duration, 80);
    EXPECT_EQ(stove.counter, 40);
}

TEST_F(StoveTest, TheTutorialTakesOneOrderPerStep) {
    struct TutorialGame : HostGame {
        using HostGame::HostGame;
        bool IsTutorialActive() const override { return true; }
    };
    Build(111, "0");
    auto tutorial = std::make_unique<TutorialGame>(trace);
    // The level's services change; the stoves stay.
    auto keptStoves = std::move(game->stoveManager);
    auto keptStaff = std::move(game->staffManager);
    game = std::move(tutorial);
    game->stoveManager = std::move(keptStoves);
    game->staffManager = std::move(keptStaff);
    Stove& stove = *stoves->GetStove(0);
    stove.level = game.get();
    PressIcon(stove);
    stoves->queue.clear();
    PressIcon(stove);
    EXPECT_TRUE(stoves->queue.empty());
    stove.tutorialClicked = false;
    PressIcon(stove);
    EXPECT_EQ(stoves->queue, (std::vector<int>{0}));
}

TEST_F(StoveTest, ACarriedMemberOntoAStaffedStoveSoundsHisLooksError) {
    Build(111, "01");
    for (int look : {0, 2}) {
        trace.clear();
        game->heldHandId = host->CreateHandObject('p', look);
        stoves->GetStove(0)->OnClick();
        EXPECT_TRUE(Has(look == 0 ? "sound Staff_error_put" : "sound Staff_2_error_put"));
        EXPECT_FALSE(Has("send 0"));
    }
    stoves->GetStove(1)->OnClick(); // nobody there: he is sent
    EXPECT_TRUE(Has("send 1"));
    EXPECT_TRUE(stoves->GetStove(1)->staffSent);
}

TEST_F(StoveTest, TheThirdBurgerLiesAtThePlaceThreeAndLiftsTheIndicator) {
    Build(111, "0");
    Stove& stove = *stoves->GetStove(0);
    stove.itemPoints = {{0, 0}};
    for (int i = 0; i < 3; ++i) stove.burgers.push_back(host->CreateHandObject('f', 0));
    stove.progressImage = Kivo::SharedImageRef();
    auto target = Kivo::TestUtil::MakeFilled(app, 1, 1, 0xFFFFFFFF);
    Kivo::Graphics g(target.get());
    const int before = stove.progressY;
    stove.Draw(&g);
    EXPECT_EQ(stove.progressY, before); // drawing leaves the device and its foods as they were
    EXPECT_FLOAT_EQ(host->foods[stove.burgers[2]]->x, 0);
    stove.LayItems();
    EXPECT_FLOAT_EQ(host->foods[stove.burgers[2]]->x, stove.x + 20);
}
