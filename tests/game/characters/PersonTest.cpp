#include <gtest/gtest.h>

#include "game/characters/Person.h"

namespace {

TEST(PersonTest, AJobIsDoneWhenThePersonStandsAtItsPoint) {
    Person p;
    p.Init();
    EXPECT_TRUE(p.IsFree());
    EXPECT_FLOAT_EQ(p.x, 300.0f);
    bool done = false, other = false;
    p.pathX = {300.0f}, p.pathY = {300.0f};
    p.jobs = {{300.0f, 300.0f, &done}, {0, 0, &other}};
    p.UpdateF(1.0f);
    EXPECT_TRUE(done);
    EXPECT_FALSE(other);
    EXPECT_EQ(p.jobs.size(), 1u);
    p.AddPathPoint(310, 300);
    EXPECT_TRUE(p.moving);
}

} // namespace
