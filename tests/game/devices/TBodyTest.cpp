#include <gtest/gtest.h>

#include "game/devices/TBody.h"
#include "tests/game/devices/FakeDeviceHost.h"

namespace {

class Body : public TBody {};

struct LetterCase {
    float x, y, tx, ty;
    char before, after;
};

TEST(TBody, WalkingLetterFollowsTheTarget) {
    const LetterCase cases[] = {
        {0, 0, 100, 0, 's', 'E'},   {0, 0, 0, -100, 's', 'N'},  {0, 0, -100, 0, 's', 'W'},
        {0, 0, 0, 100, 's', 'S'},   {0, 0, 100, 100, 's', 'E'}, {0, 0, -100, 100, 's', 'W'},
        {0, 0, 100, -100, 's', 'E'}, {0, 0, -100, -100, 's', 'W'},
        {0, 0, 30, 100, 's', 'S'},  {0, 0, -100, -40, 's', 'W'}, {0, 0, 40, -100, 's', 'N'},
        // Inside the 15-pixel square the letter stays.
        {0, 0, 10, 14, 'S', 'S'},   {0, 0, -14, -3, 'N', 'N'},
        // Only one axis beyond the square decides.
        {0, 0, 10, 60, 'W', 'S'},
    };
    for (const LetterCase& c : cases) {
        Body b;
        b.x = c.x, b.y = c.y, b.speed = 1.0f;
        b.direction = b.previousDirection = c.before;
        b.pathX = {c.tx}, b.pathY = {c.ty};
        b.moving = true;
        b.MoveAlongPath(1.0f);
        EXPECT_EQ(b.direction, c.after) << c.tx << "," << c.ty;
        EXPECT_TRUE(b.moving);
    }
}

TEST(TBody, StepsAtSpeedTimesDtAndRestartsFramesOnATurn) {
    Body b;
    b.speed = 2.0f;
    b.pathX = {0}, b.pathY = {100};
    b.moving = true;
    b.frameIndex = 3, b.frameTimer = 7;
    b.MoveAlongPath(1.5f);
    EXPECT_FLOAT_EQ(b.y, 3.0f);
    EXPECT_FLOAT_EQ(b.x, 0.0f);
    EXPECT_EQ(b.direction, 'S');
    EXPECT_EQ(b.frameIndex, 0);
    b.frameIndex = 2, b.frameTimer = 4;
    b.MoveAlongPath(1.5f); // same letter: the animation runs on
    EXPECT_EQ(b.frameIndex, 2);
    EXPECT_EQ(b.frameTimer, 4);
}

TEST(TBody, SnapsWithinTwiceDtWithoutMoving) {
    struct Case {
        float dt, tx, ty;
        bool snaps;
    };
    const Case cases[] = {{1.0f, 2.0f, -2.0f, true}, {1.0f, 2.1f, 0.0f, false}, {1.5f, 2.9f, -3.0f, true},
                          {1.5f, 0.0f, 3.1f, false}, {0.5f, 1.0f, 1.0f, true}};
    for (const Case& c : cases) {
        FakeDeviceHost host;
        Body b;
        b.depthHost = &host;
        b.speed = 0.1f;
        b.pathX = {c.tx}, b.pathY = {c.ty};
        b.moving = true;
        b.frameIndex = 5, b.frameTimer = 9;
        b.MoveAlongPath(c.dt);
        if (c.snaps) {
            EXPECT_FLOAT_EQ(b.x, c.tx);
            EXPECT_FLOAT_EQ(b.y, c.ty);
            EXPECT_TRUE(b.pathX.empty());
            EXPECT_FALSE(b.moving);
            EXPECT_EQ(b.frameIndex, 0);
            EXPECT_EQ(b.frameTimer, 0);
            EXPECT_EQ(host.depthSorts, 1);
        } else {
            EXPECT_EQ(b.pathX.size(), 1u);
            EXPECT_EQ(host.depthSorts, 0);
        }
    }
}

TEST(TBody, EveryPointReachedResortsAndTheLastStopsTheFigure) {
    FakeDeviceHost host;
    Body b;
    b.depthHost = &host;
    b.speed = 1.0f;
    b.pathX = {0, 1}, b.pathY = {0, 0};
    b.moving = true;
    b.MoveAlongPath(1.0f);
    EXPECT_TRUE(b.moving);
    b.MoveAlongPath(1.0f);
    EXPECT_FALSE(b.moving);
    EXPECT_EQ(host.depthSorts, 2);
    b.suppressDepthSort = true;
    b.pathX = {0}, b.pathY = {0};
    b.MoveAlongPath(1.0f);
    EXPECT_EQ(host.depthSorts, 2);
}

TEST(TBody, EmptyPathClearsTheMovingFlag) {
    Body b;
    b.x = 5, b.y = 6;
    b.moving = true;
    b.MoveAlongPath(1.0f);
    EXPECT_FALSE(b.moving);
    EXPECT_FLOAT_EQ(b.x, 5);
    EXPECT_FLOAT_EQ(b.y, 6);
}

TEST(TBody, AStepLongerThanTheDistanceLeftStopsOnThePoint) {
    Body b;
    b.speed = 10.0f;
    b.pathX = {5}, b.pathY = {0};
    b.moving = true;
    b.MoveAlongPath(1.0f);
    EXPECT_FLOAT_EQ(b.x, 5);
    EXPECT_FLOAT_EQ(b.y, 0);
    b.MoveAlongPath(1.0f);
    EXPECT_FALSE(b.moving);
}

TEST(TBody, IsNearUsesTheGivenPointOrTheFirstPathPoint) {
    Body b;
    b.x = 10, b.y = 10;
    EXPECT_TRUE(b.IsNear(1.0f, 12, 8));
    EXPECT_FALSE(b.IsNear(1.0f, 12.5f, 10));
    EXPECT_FALSE(b.IsNear(1.0f, -1, -1)); // no path
    b.pathX = {11}, b.pathY = {9};
    EXPECT_TRUE(b.IsNear(1.0f, -1, 0));
}

TEST(TBody, DoorPathLegTurnsTheDoorLetter) {
    const char pairs[][2] = {{'O', 'i'}, {'o', 'I'}, {'U', 'd'}, {'D', 'u'}, {'n', 'n'}};
    for (const auto& p : pairs) {
        Body b;
        b.speed = 1.0f;
        b.doorLetter = p[0];
        b.doorMode = true;
        b.doorPathX = {0, 50}, b.doorPathY = {3, 50};
        b.doorCodes = {1, 2}, b.doorLegLengths = {4, 9};
        b.MoveAlongPath(1.0f); // still walking the leg
        EXPECT_EQ(b.direction, 'I');
        EXPECT_TRUE(b.doorMode);
        EXPECT_FLOAT_EQ(b.y, 1.0f);
        b.MoveAlongPath(1.0f); // within 2 px: arrives, then the ordinary path (empty) runs
        EXPECT_FLOAT_EQ(b.y, 3.0f);
        EXPECT_FALSE(b.doorMode);
        EXPECT_EQ(b.doorLetter, p[1]);
        EXPECT_EQ(b.doorPathX.size(), 1u);
        EXPECT_EQ(b.doorCodes, std::vector<int>{2});
        EXPECT_EQ(b.doorLegLengths, std::vector<float>{9});
    }
}

TEST(TBody, TheLastPathPointHandsOverToWaitingDoorPoints) {
    Body b;
    b.speed = 1.0f;
    b.pathX = {0}, b.pathY = {0};
    b.doorPathX = {0}, b.doorPathY = {10};
    b.moving = true;
    b.MoveAlongPath(1.0f);
    EXPECT_TRUE(b.doorMode);
    EXPECT_TRUE(b.moving);
}

} // namespace
