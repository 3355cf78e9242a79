#include <gtest/gtest.h>

#include "game/devices/FoodCenterTable.h"
#include "game/devices/Recycler.h"
#include "tests/game/devices/DeviceFixture.h"

using namespace DeviceTest;

namespace {

// A side-dish machine that notes what the bin hands on to it.
class NotingMachine : public TDevice {
public:
    void OnClick() override { log.push_back("machine click"); }
    void OnMouseOver() override { log.push_back("machine hover"); }
    Trace log;
};

class RecyclerTest : public ::testing::Test, public DeviceFixture {
protected:
    RecyclerTest() {
        StartHost();
        bin = std::make_unique<Recycler>();
        bin->Init();
        table = std::make_unique<FoodCenterTable>();
        table->Init(0);
    }
    void Hold(char kind, int item) {
        game->heldHandId = host->CreateHandObject(kind, item);
        trace.clear();
    }
    std::unique_ptr<Recycler> bin;
    std::unique_ptr<FoodCenterTable> table;
};

} // namespace

TEST_F(RecyclerTest, AThrownFoodLeavesTheHandAndOpensTheLidFor21SmoothUpdates) {
    Hold('f', 12);
    game->clickTarget = bin.get();
    bin->OnClick();
    EXPECT_EQ(game->heldHandId, -1);
    EXPECT_EQ(game->clickTarget, nullptr);
    EXPECT_EQ(trace, (Trace{"sound Recycle"}));
    for (int i = 0; i < 20; ++i) bin->UpdateF(1.0f);
    EXPECT_EQ(bin->workerCel, 1);
    EXPECT_TRUE(bin->workerRunning);
    bin->UpdateF(1.0f);
    EXPECT_EQ(bin->workerCel, 0);
    EXPECT_FALSE(bin->workerRunning);
}

TEST_F(RecyclerTest, WhatTheBinKeepsOrHandsOn) {
    Hold('c', 0);
    bin->OnClick(); // a candy plate is kept
    EXPECT_NE(game->heldHandId, -1);
    EXPECT_TRUE(trace.empty());
    Hold('p', 0);
    bin->OnClick(); // a staff member with no side-dish machine: nothing
    NotingMachine machine;
    bin->firstSideDishMachine = &machine;
    machine.present = false;
    bin->OnClick();
    bin->OnMouseOver();
    EXPECT_TRUE(machine.log.empty());
    machine.present = true;
    bin->OnClick();
    bin->OnMouseOver();
    EXPECT_EQ(machine.log, (Trace{"machine click", "machine hover"}));
    EXPECT_TRUE(trace.empty());
    EXPECT_NE(game->heldHandId, -1);
}

TEST_F(RecyclerTest, AnEmptyHandOnlyAdvancesAnActiveTutorial) {
    game->heldHandId = -1;
    bin->OnClick();
    EXPECT_TRUE(trace.empty());
    EXPECT_FALSE(bin->workerRunning);
}

TEST_F(RecyclerTest, TheLidOpensWhileSomethingIsCarriedOverIt) {
    bin->OnMouseOver();
    EXPECT_EQ(bin->workerCel, 0);
    Hold('f', 3);
    bin->OnMouseOver();
    EXPECT_EQ(bin->workerCel, 1);
    EXPECT_FALSE(bin->workerRunning);
}

TEST_F(RecyclerTest, TheCentreTableParksOneBurgerOrSideDish) {
    for (int code : {4, 20}) {
        table->placedHandId = -1;
        Hold('f', code);
        table->OnMouseOver();
        EXPECT_EQ(game->hoverDevice, table.get());
        table->OnClick();
        EXPECT_EQ(trace, (Trace{"send 0"})) << code;
        const int food = game->heldHandId;
        table->PutItem(-1); // the flight lands
        EXPECT_EQ(table->placedHandId, food);
        EXPECT_EQ(game->heldHandId, -1);
        EXPECT_EQ(host->foods[food]->priority, 100);
    }
    Hold('f', 5);
    game->hoverDevice = nullptr;
    table->OnClick(); // occupied: nothing is sent
    table->OnMouseOver();
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(game->hoverDevice, nullptr);
    table->RemoveItem(-1);
    EXPECT_EQ(table->placedHandId, -1);
}
