#include <gtest/gtest.h>

#include "game/devices/TDevice_client.h"
#include "tests/game/devices/DeviceFixture.h"

using namespace DeviceTest;
using Kivo::TestUtil::MakeFilled;
using Kivo::TestUtil::MakeImage;
using Kivo::TestUtil::Pixels;

namespace {

// Pieces carry 0x10 x k in blue; the colourised draw may lose the lowest bit.
char Piece(uint32_t pixel) {
    if (pixel == 0xFFFFFFFF) return '.';
    return char('0' + ((pixel & 0xFF) + 8) / 16);
}

} // namespace

namespace {

class TDeviceTest : public ::testing::Test, public DeviceFixture {
protected:
    void SetUp() override { StartHost(); }
};

// Notes the tick on which its process ended.
class TimedDevice : public TDevice {
public:
    void OnProcessDone() override { doneWhileProcessing = processing, doneCounter = counter, ++doneCalls; }
    bool doneWhileProcessing = true;
    int doneCounter = -1, doneCalls = 0;
};

} // namespace

TEST_F(TDeviceTest, AProcessOfDurationDEndsOnTickDPlusOneAfterItsHook) {
    TimedDevice device;
    device.duration = 3;
    device.processing = true;
    int endedOn = 0;
    for (int tick = 1; tick <= 6 && !endedOn; ++tick)
        if (device.TickProcess()) endedOn = tick;
    EXPECT_EQ(endedOn, 4);
    EXPECT_EQ(device.doneCalls, 1);
    EXPECT_FALSE(device.doneWhileProcessing);
    EXPECT_EQ(device.doneCounter, 0);
    EXPECT_FALSE(device.TickProcess()); // idle again
}

TEST_F(TDeviceTest, TheProgressCelFollowsTheShareOfTheProcess) {
    // 64 one-pixel cels whose blue value is the cel number.
    std::vector<uint32_t> cels;
    for (uint32_t i = 0; i < 64; ++i) cels.push_back(0xFF000000u | i);
    auto strip = MakeImage(app, 8, 8, cels);
    strip->mNumCols = strip->mNumRows = 8;
    PlainDevice device;
    device.progressImage = strip.get();
    device.duration = 200;
    struct Case {
        int counter;
        uint32_t pixel;
    };
    for (const Case& c : {Case{200, 0xFF00003Fu}, Case{100, 0xFF00001Fu}, Case{0, 0xFFFFFFFFu}}) {
        auto target = MakeFilled(app, 1, 1, 0xFFFFFFFF);
        Kivo::Graphics g(target.get());
        device.counter = c.counter;
        device.DrawProgress(&g, true, false);
        EXPECT_EQ(Pixels(*target)[0], c.pixel) << "counter " << c.counter;
    }
}

TEST_F(TDeviceTest, BarsStayInsideTheirRectangleAndTheVerticalOneFillsFromTheBottom) {
    auto bar = MakeImage(app, 4, 4,
                         {0xFF000001, 0xFF000002, 0xFF000003, 0xFF000004, 0xFF000005, 0xFF000006, 0xFF000007, 0xFF000008,
                          0xFF000009, 0xFF00000A, 0xFF00000B, 0xFF00000C, 0xFF00000D, 0xFF00000E, 0xFF00000F, 0xFF000010});
    PlainDevice device;
    device.progressImage = bar.get();
    device.progressBarWidth = 4, device.progressBarHeight = 1;
    device.duration = 10;
    device.counter = 15; // past the end
    auto row = MakeFilled(app, 6, 1, 0xFFFFFFFF);
    {
        Kivo::Graphics g(row.get());
        device.DrawProgress(&g, false, false);
    }
    EXPECT_EQ(Pixels(*row), (std::vector<uint32_t>{0xFF000001, 0xFF000002, 0xFF000003, 0xFF000004, 0xFFFFFFFF, 0xFFFFFFFF}));

    device.progressBarX = 1, device.progressBarWidth = 1, device.progressBarHeight = 4;
    device.counter = 5; // half: the lower two pixels of column 1
    auto column = MakeFilled(app, 2, 4, 0xFFFFFFFF);
    {
        Kivo::Graphics g(column.get());
        device.DrawProgress(&g, false, true);
    }
    EXPECT_EQ(Pixels(*column), (std::vector<uint32_t>{0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF,
                                                      0xFF00000A, 0xFFFFFFFF, 0xFF00000E}));
}

TEST_F(TDeviceTest, ABurgerIsStackedByTheLayerStepAndEachUnitGrowsItsHitRectangle) {
    params.Food_dY = 2;
    auto bottom = MakeFilled(app, 1, 1, 0xFF000010), patty = MakeFilled(app, 1, 1, 0xFF000020);
    auto l0 = MakeFilled(app, 1, 1, 0xFF000030), l1 = MakeFilled(app, 1, 1, 0xFF000040);
    auto l2 = MakeFilled(app, 1, 1, 0xFF000050), top = MakeFilled(app, 1, 1, 0xFF000060);
    int id = host->CreateHandObject('f', 0);
    FoodLook& look = host->foods[id]->look;
    look.count = 2;
    look.layers[0] = look.layers[1] = look.layers[2] = true;
    look.bottomBun = bottom.get(), look.image = patty.get(), look.topBun = top.get();
    look.layerImages[0] = l0.get(), look.layerImages[1] = l1.get(), look.layerImages[2] = l2.get();
    host->foods[id]->x = -5, host->foods[id]->hitHeight = 1;
    PlainDevice device;
    device.itemPoints = {{1, 2}};
    device.x = 1, device.y = 10;
    auto target = MakeFilled(app, 3, 13, 0xFFFFFFFF);
    {
        Kivo::Graphics g(target.get());
        device.DrawItemAt(&g, id, 0, 0);
    }
    // Column 2: top bun at 12 - 10, layers at 12 - 8, 6, 4, patty at 12 - 2, bottom at 12.
    std::string column;
    for (int row = 0; row < 13; ++row) column += Piece(Pixels(*target)[size_t(row) * 3 + 2]);
    EXPECT_EQ(column, "..6.5.4.3.2.1");
    FakeFood& food = *host->foods[id];
    // Drawing moves nothing; laying the food puts it where it was drawn.
    EXPECT_EQ(food.x, -5.0f);
    EXPECT_EQ(food.hitHeight, 1);
    device.LayItemAt(id, 0, 0);
    EXPECT_EQ(int(food.x), 2);
    EXPECT_EQ(int(food.y), 12);
    EXPECT_EQ(food.hitY, 15 - 10 - 10);
    EXPECT_EQ(food.hitHeight, 27 + 10 + 10);
}

TEST_F(TDeviceTest, ASideDishLiesRightOfAndAboveTheBurgerPoint) {
    auto dish = MakeFilled(app, 1, 1, 0xFF000070);
    int id = host->CreateHandObject('f', 10);
    host->foods[id]->look.image = dish.get();
    host->foods[id]->x = -5;
    params.Food_1_.Append(Kivo::Rect(1, 2, 3, 4));
    PlainDevice device;
    device.itemPoints = {{0, 0}};
    device.y = 10;
    auto target = MakeFilled(app, 16, 4, 0xFFFFFFFF);
    {
        Kivo::Graphics g(target.get());
        device.DrawItemAt(&g, id, 0, 0);
    }
    EXPECT_EQ(Piece(Pixels(*target)[3 * 16 + 14]), '7');
    FakeFood& food = *host->foods[id];
    EXPECT_EQ(food.x, -5.0f);
    device.LayItemAt(id, 0, 0);
    EXPECT_EQ(int(food.x), 14);
    EXPECT_EQ(int(food.y), 3);
    EXPECT_EQ(food.hitWidth, 3);
}

TEST_F(TDeviceTest, WorkAnimationCels) {
    auto work = MakeFilled(app, 1, 4, 0xFF000000);
    work->mNumRows = 4; // four cels
    auto own = MakeFilled(app, 2, 1, 0xFF000000);
    own->mNumCols = 2;
    struct Case {
        const char* what;
        bool workerImage;
        int loopStart, delay, counter, lastCel;
        std::vector<int> cels; // after each smooth update, -1 once stopped
    };
    const Case cases[] = {
        {"loops back to its loop start", true, 2, 1, 0, -1, {1, 2, 2, 3, 3, 2, 2, 3}},
        {"runs out once the time left is no longer than loop start x delay", true, 2, 1, 98, -1, {1, -1}},
        {"a coffee boost mid-run starts the run-out", true, 2, 1, 0, -1, {1, 2, 1, -1}},
        {"a one-shot of the device's image stops on cel 0", false, 0, 0, 0, -1, {1, -1}},
        {"a one-shot counts to the last-cel argument and stops on it", false, 0, 0, 0, 3, {1, 2, -1}},
    };
    for (const Case& c : cases) {
        PlainDevice device;
        if (c.workerImage) device.workerImages.emplace_back(), device.workerImages[0] = work.get();
        else device.frames.emplace_back(), device.frames[0] = own.get();
        device.duration = 100;
        device.counter = c.counter;
        device.workerLoopStart = c.loopStart;
        device.workerDelay = c.delay;
        device.workerRunning = true;
        device.workerCel = c.workerImage ? 1 : 0;
        std::vector<int> seen;
        for (size_t i = 0; i < c.cels.size(); ++i) {
            if (std::string(c.what).find("coffee") != std::string::npos && i == 2) device.counter = 98;
            device.AnimateWorker(0, c.lastCel);
            seen.push_back(device.workerRunning ? device.workerCel : -1);
        }
        EXPECT_EQ(seen, c.cels) << c.what;
    }
}

TEST_F(TDeviceTest, ScalingTruncatesTheHitRectangle) {
    PlainDevice device;
    device.hitX = 3, device.hitY = 3, device.hitWidth = 5, device.hitHeight = 5;
    device.SetScale(0.5f);
    EXPECT_EQ((std::vector<int>{device.hitX, device.hitY, device.hitWidth, device.hitHeight}), (std::vector<int>{1, 1, 2, 2}));
}

TEST_F(TDeviceTest, StandingOffsetsByLookAndTheRiseOfALyingFood) {
    PlainDevice device;
    device.manX = 1, device.manY = 2, device.femaleX = 3, device.femaleY = 4, device.blondeX = 5, device.blondeY = 6;
    EXPECT_EQ((std::vector<int>{device.GetStaffOffsetX(0), device.GetStaffOffsetY(1), device.GetStaffOffsetX(2),
                                device.GetStaffOffsetY(3), device.GetStaffOffsetX(-1)}),
              (std::vector<int>{1, 4, 5, -1, -1}));
    device.flying = true;
    device.flySpeed = 3, device.flyLimit = -5;
    EXPECT_FALSE(device.StepFlyOffset());
    EXPECT_TRUE(device.StepFlyOffset());
    EXPECT_FLOAT_EQ(device.flyOffset, -5);
    EXPECT_FALSE(device.flying);
}

TEST(TDeviceClientTest, PlacesClampTheOccupiedCount) {
    struct Places : TDevice_client {} places;
    places.SetCapacity(3);
    EXPECT_EQ(places.places, (std::vector<int>{-1, -1, -1}));
    for (int i = 0; i < 5; ++i) places.TakePlace();
    EXPECT_EQ(places.occupied, 3);
    for (int i = 0; i < 5; ++i) places.ReleasePlace();
    EXPECT_EQ(places.occupied, 0);
}
