#include "game/shell/PathMover.h"

#include <gtest/gtest.h>

namespace {

// Range 100, speeds 1 to 5: factor 25; full speed 5 at 100 pixels or more.
PathMover Mover() { return PathMover(100.0f, 1.0f, 5.0f); }

struct StraightCase {
    const char* name;
    float startX, targetX, dt;
    float afterX; // worked by hand from s = min(d, range) / 25 + 1
    bool arrived;
};

TEST(PathMoverTest, StraightStepsFollowTheEasedSpeed) {
    const StraightCase cases[] = {
        {"far at full speed", 0, 300, 1.0f, 5.0f, false},
        {"far, half a frame", 0, 300, 0.5f, 2.5f, false},
        {"inside the range", 0, 50, 1.0f, 3.0f, false},       // 50 / 25 + 1
        {"just above the minimum", 0, 1.5f, 1.0f, 1.06f, false}, // 1.5 / 25 + 1
        {"equal points", 10, 10, 1.0f, 10.0f, true},
    };
    for (const StraightCase& c : cases) {
        SCOPED_TRACE(c.name);
        PathMover m = Mover();
        m.Start({c.startX, 7.0f}, {c.targetX, 7.0f});
        EXPECT_EQ(m.Step(c.dt), c.arrived);
        EXPECT_NEAR(m.currentX, c.afterX, 1e-4);
        EXPECT_FLOAT_EQ(m.currentY, 7.0f);
    }
}

TEST(PathMoverTest, ArrivalDoesNotSnapAndLaterStepsChangeNothing) {
    PathMover m = Mover();
    m.Start({0, 0}, {1.5f, 0});
    EXPECT_FALSE(m.Step(1.0f));        // to 1.06, 0.44 left
    EXPECT_TRUE(m.Step(1.0f));         // moves 0.44 / 25 + 1 past the target
    EXPECT_NEAR(m.currentX, 2.0776f, 1e-4);
    EXPECT_FALSE(m.active);
    EXPECT_TRUE(m.Step(1.0f));
    EXPECT_NEAR(m.currentX, 2.0776f, 1e-4);
    m.Start({0, 0}, {0, 0});
    EXPECT_TRUE(m.active);
}

TEST(PathMoverTest, EachStepInsideTheRangeIsShorter) {
    PathMover m = Mover();
    m.Start({0, 0}, {0, 90});
    float last = 1e9f, y = 0;
    while (!m.Step(1.0f)) {
        EXPECT_LT(m.currentY - y, last);
        last = m.currentY - y, y = m.currentY;
    }
}

TEST(PathMoverTest, SetParamsKeepsTheFactorUntilSetRange) {
    PathMover m = Mover();
    m.SetParams(1.0f, 5.0f, 50.0f);
    m.Start({0, 0}, {300, 0});
    m.Step(1.0f);
    EXPECT_NEAR(m.currentX, 3.0f, 1e-4); // 50 / 25 + 1
    m.SetRange(1.0f, 5.0f);              // factor 50 / 4
    m.Start({0, 0}, {300, 0});
    m.Step(1.0f);
    EXPECT_NEAR(m.currentX, 5.0f, 1e-4);
}

// Speeds read as 0 from a data set that lacks them: the factor is 1, not 0 / 0,
// so a flight given its own speeds afterwards still arrives.
TEST(PathMoverTest, EqualSpeedsStillLetAFlightArrive) {
    PathMover m(0.0f, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(m.speedFactor, 1.0f);
    m.SetParams(0.02f, 1.0f, 20.0f);
    m.Start({0, 0}, {100, 0});
    m.Step(1.0f);
    EXPECT_NEAR(m.currentX, 20.02f, 1e-4); // min(100, 20) / 1 + 0.02
    int steps = 1;
    while (!m.Step(1.0f) && steps < 1000) ++steps;
    EXPECT_LT(steps, 1000);
    m.SetRange(3.0f, 3.0f);
    EXPECT_FLOAT_EQ(m.speedFactor, 1.0f);
}

TEST(PathMoverTest, CurveModeOneFollowsTheFourthPower) {
    PathMover m = Mover();
    m.curveMode = 1;
    m.Start({0, 0}, {10, 160});
    m.Step(1.0f);
    EXPECT_FLOAT_EQ(m.curveCoefficient, 160.0f / 10000.0f);
    const float stepX = 10.0f / 160.3122f * 5.0f; // full speed along the x share of the direction
    EXPECT_NEAR(m.currentX, stepX, 1e-4);
    EXPECT_NEAR(m.currentY, 0.016f * stepX * stepX * stepX * stepX, 1e-7);
    int steps = 0;
    while (!m.Step(1.0f) && ++steps < 10000) {}
    EXPECT_LT(steps, 10000);
    EXPECT_NEAR(m.currentY, 0.016f * m.currentX * m.currentX * m.currentX * m.currentX, 1e-3); // on the curve
}

TEST(PathMoverTest, CurveWithoutDrivingDistanceStillArrives) {
    for (int mode : {1, 2}) {
        PathMover m = Mover();
        m.curveMode = mode;
        m.Start({5, 5}, mode == 1 ? std::pair<float, float>{5, 60} : std::pair<float, float>{60, 5});
        int steps = 0;
        while (!m.Step(1.0f) && ++steps < 1000) {}
        EXPECT_LT(steps, 1000);
        EXPECT_NEAR(m.RemainingDistance(), 0.0f, 1.5f);
    }
}

TEST(PathMoverTest, AnimationRunsOnStraightStepsOnly) {
    PathMover m = Mover();
    m.animate = true, m.delta = 0.5f;
    m.Start({0, 0}, {0, 0});
    m.Step(1.0f); // the arriving step counts too
    EXPECT_FLOAT_EQ(m.value, 0.5f);
    m.Step(1.0f);
    EXPECT_FLOAT_EQ(m.value, 0.5f);
    PathMover curved = Mover();
    curved.animate = true, curved.delta = 0.5f, curved.curveMode = 1;
    curved.Start({0, 0}, {100, 100});
    curved.Step(1.0f);
    EXPECT_FLOAT_EQ(curved.value, 0.0f);
}

} // namespace
