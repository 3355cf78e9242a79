#include <gtest/gtest.h>

#include "game/devices/Article.h"
#include "game/devices/Client_Article.h"
#include "game/devices/Client_Article_Manager.h"
#include "game/play/HandObject.h"
#include "tests/game/devices/LineFixture.h"
#include "tests/game/play/ShippedLevel.h"

using namespace DeviceTest;

namespace {

class StaffTest : public ::testing::Test, public LineFixture {
protected:
    void SetUp() override { Build(111, "01"); }
    Staff& Member() { return *stoves->staff[0]; }
};

} // namespace

TEST_F(StaffTest, LettersByDirectionCarryingWorkAndDoors) {
    struct Case {
        char direction;
        bool carrying, working, backLook, frontLook, highlighted, finishing, doorMode;
        char doorLetter;
        int firstCode;
        char letter;
        int entry; // door animation entry, -1 not asked
    };
    const Case cases[] = {
        {'E', false, false, false, false, false, false, false, 'n', 0, 'E', -1},
        {'N', true, false, false, false, false, false, false, 'n', 0, '8', -1},
        {'S', true, false, false, false, false, false, false, 'n', 0, '2', -1},
        {'W', true, false, false, false, false, false, false, 'n', 0, '4', -1},
        {'s', false, true, true, false, false, false, false, 'n', 0, 'b', -1},
        {'s', false, true, false, true, false, false, false, 'n', 0, 'f', -1},
        {'s', false, true, false, false, false, false, false, 'n', 0, '1', -1},
        {'s', false, false, false, false, true, false, false, 'n', 0, 'O', -1},
        {'s', false, false, false, false, false, true, false, 'n', 0, 'J', -1},
        {'s', false, false, false, false, false, false, false, 'n', 0, 'a', -1},
        {'I', false, false, false, false, false, false, true, 'I', 4, 'I', 4},
        {'I', false, false, false, false, false, false, true, 'o', 0, 'I', 3},
        {'I', false, false, false, false, false, false, true, 'u', 12, 'I', 16},
        {'I', false, false, false, false, false, false, true, 'U', 12, 'I', 17},
        {'I', false, false, false, false, false, false, true, 'd', 12, 'I', 16},
        {'I', false, false, false, false, false, false, true, 'D', 12, 'I', 17},
        {'I', false, false, false, false, false, false, false, 'u', 0, 'b', -1},
        {'I', false, false, false, false, false, false, false, 'd', 0, 'a', -1},
        {'I', false, false, false, false, false, false, false, 'n', 12, 'b', -1},
        {'x', false, false, false, false, false, false, false, 'n', 0, 'X', -1},
    };
    for (const Case& c : cases) {
        Staff& m = Member();
        m.body.direction = c.direction;
        m.placedHandId = c.carrying ? 5 : -1;
        m.working = c.working, m.backLook = c.backLook, m.frontLook = c.frontLook, m.highlighted = c.highlighted;
        game->finishing = c.finishing;
        m.body.doorMode = c.doorMode, m.body.doorLetter = c.doorLetter, m.body.doorCodes = {c.firstCode};
        EXPECT_EQ(m.GetAnimLetter(), c.letter) << c.direction << " door " << c.doorLetter;
        if (c.entry != -1) {
            EXPECT_EQ(m.DoorEntry(), c.entry) << "door " << c.doorLetter;
        }
    }
    game->finishing = false;
}

TEST_F(StaffTest, FramesStepEverySeventhUpdateAndTheStandRestartsOnTheEleventh) {
    Staff& m = Member();
    auto stand = Kivo::TestUtil::MakeFilled(app, 4, 1, 0xFF000000);
    stand->mNumCols = 4;
    m.standImage = stand.get();
    m.workerRunning = true; // the stand cycle of four cels runs
    std::vector<int> steps;
    for (int update = 1; update <= 28; ++update) {
        const int before = m.body.frameIndex;
        m.UpdateF(1.0f);
        if (m.body.frameIndex != before) steps.push_back(update);
    }
    EXPECT_EQ(steps, (std::vector<int>{7, 14, 21, 28})); // the fourth step ends the cycle on cel 0
    EXPECT_FALSE(m.workerRunning);
    int restarted = 0;
    for (int update = 1; update <= 12 && !restarted; ++update) {
        m.UpdateF(1.0f);
        if (m.workerRunning) restarted = update;
    }
    EXPECT_EQ(restarted, 11);
}

TEST_F(StaffTest, ADoorLegRunsFromTheFirstCelToTheLast) {
    Staff& m = Member();
    auto door = Kivo::TestUtil::MakeFilled(app, 5, 1, 0xFF000000);
    door->mNumCols = 5;
    m.inOutImages[0] = door.get();
    m.body.doorMode = true;
    m.body.doorLetter = 'I';
    m.body.doorCodes = {0};
    m.body.doorPathX = {m.x}, m.body.doorPathY = {m.y - 30};
    m.body.doorLegLengths = {30};
    m.body.moving = true;
    m.body.speed = 0.0f; // stays at the leg's start
    m.SelectAnimImage('I');
    m.UpdateF(1.0f);
    EXPECT_EQ(m.body.frameIndex, 0);
    m.y -= 30; // at the leg's end, before the body takes the point
    m.body.moving = false;
    m.UpdateF(0.0f);
    EXPECT_EQ(m.body.frameIndex, 4);
}

TEST_F(StaffTest, AWaiterTellsHisCounterOnceThoughTheWaitersTickRunsTwice) {
    Staff* waiter = staff->AddStaff(waiters.FamilyDevice(0), Staff_manager::kWaiters);
    waiter->working = true;
    waiter->GoToDevice(waiters.FamilyDevice(1));
    Walk();
    for (int tick = 0; tick < 3; ++tick) waiter->Update(), waiter->Update();
    EXPECT_EQ(waiters.devices[1]->arrivals, (std::vector<int>{waiter->indexInManager}));
}

TEST_F(StaffTest, AWorkingMemberIsNeitherHighlightedNorPickedUp) {
    Staff& m = Member();
    m.working = true;
    m.OnMouseOver();
    m.OnClick();
    EXPECT_FALSE(m.highlighted);
    EXPECT_EQ(game->heldHandId, -1);
    EXPECT_EQ(staff->selectedStaff, nullptr);
    m.working = false;
    m.OnClick();
    EXPECT_EQ(staff->selectedStaff, &m);
    EXPECT_TRUE(m.hidden);
    EXPECT_EQ(host->GetHandObjectKind(game->heldHandId), 'p');
    EXPECT_NE(std::find(trace.begin(), trace.end(), "cursor 11"), trace.end());
}

TEST_F(StaffTest, AWaiterWalkingNorthDrawsHisFoodBehindHim) {
    Staff& m = Member();
    auto body = Kivo::TestUtil::MakeFilled(app, 1, 1, 0xFF0000FF), dish = Kivo::TestUtil::MakeFilled(app, 1, 1, 0xFF00FF00);
    m.trayNorthImage = body.get(), m.traySouthImage = body.get();
    for (auto* hand : {&params.Personnel.Hand_food_N, &params.Personnel.Hand_food_S}) hand->sfood.Append({0, 0});
    const int id = host->CreateHandObject('f', 12);
    host->foods[id]->look.image = dish.get();
    m.placedHandId = id;
    m.x = m.y = 0;
    m.body.moving = true;
    struct Case {
        char direction;
        uint32_t pixel;
    };
    for (const Case& c : {Case{'N', 0xFF0000FF}, Case{'S', 0xFF00FF00}, Case{'s', 0xFFFFFFFF}}) {
        m.body.direction = c.direction;
        auto target = Kivo::TestUtil::MakeFilled(app, 1, 1, 0xFFFFFFFF);
        Kivo::Graphics g(target.get());
        if (c.direction == 's') m.trayNorthImage = m.traySouthImage = Kivo::SharedImageRef(), m.standImage = Kivo::SharedImageRef();
        m.Draw(&g);
        EXPECT_EQ(Kivo::TestUtil::Pixels(*target)[0], c.pixel) << c.direction;
    }
}

// ---- on a level of the shipped data set

TEST(StaffOnALevel, AWaiterTakesOneFoodOfAStackAndARefusedOneGoesBackOnIt) {
    PlayTest::ShippedLevel level(7);
    TGame& game = level.Start();
    level.Play();
    auto& places = *dynamic_cast<Client_Article_Manager*>(game.clientPlaceManager.get());
    auto& staff = *dynamic_cast<Staff_manager*>(game.staffManager.get());
    Article& counter = *places.counters[0];
    Client_Article& place = *places.places[0];
    Staff& waiter = *staff.AddStaff(&counter, Staff_manager::kWaiters);
    struct Case {
        int stack, left; // items in the stack, and left on the counter once he has one
    };
    for (const Case& c : {Case{3, 2}, Case{1, 0}}) {
        const int food = game.CreateHandObject('f', 10);
        game.GetHandObject(food)->count = c.stack;
        counter.placedHandId = food;
        waiter.TakeFood(counter.placedHandId);
        EXPECT_EQ(waiter.placedHandId, food) << c.stack;
        EXPECT_EQ(game.GetHandObject(food)->count, c.left) << c.stack;
        EXPECT_EQ(counter.placedHandId, c.left > 0 ? food : -1) << c.stack; // the last one empties it
        // A place with nobody at its order point refuses him: the food goes back onto its counter.
        waiter.sourceCounter = &counter;
        place.clientAtOrderPoint = 9999, place.arrivedWaiter = waiter.indexInManager;
        place.DeliverFood();
        EXPECT_EQ(waiter.placedHandId, -1) << c.stack;
        EXPECT_EQ(counter.placedHandId, food) << c.stack;
        EXPECT_EQ(game.GetHandObject(food)->count, c.stack) << c.stack;
        counter.placedHandId = -1;
    }
}
