#include <gtest/gtest.h>

#include <memory>

#include "engine/graphics/Graphics.h"
#include "engine/graphics/MemoryImage.h"
#include "game/devices/TDevice.h"

namespace {

struct Thing : TDevice {};

TEST(Object, AnchorFootPointAndScale) {
    Thing t;
    t.x = 100, t.y = 50;
    t.hitX = 1, t.hitY = 2, t.hitWidth = 5, t.hitHeight = 10, t.depthOffset = 3;
    float x = 0, y = 0;
    t.GetAnchoredOrigin(x, y);
    EXPECT_FLOAT_EQ(x, 100 - (2 + 1)); // a width of 5 offsets by 2
    EXPECT_FLOAT_EQ(y, 50 - (10 + 2));
    t.GetFootPoint(x, y);
    EXPECT_FLOAT_EQ(x, 100 + 1 + 2);
    EXPECT_FLOAT_EQ(y, 50 + 2 + 10 + 3);
    Thing s;
    s.hitX = s.hitY = 3, s.hitWidth = s.hitHeight = 5;
    s.SetScale(0.5f);
    EXPECT_EQ(s.hitX, 1);
    EXPECT_EQ(s.hitWidth, 2);
}

TEST(Object, HighlightDrawsTheSecondHalfOfTheFrames) {
    Thing t;
    std::unique_ptr<Kivo::MemoryImage> looks[3];
    const uint32_t colours[3] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF};
    for (int i = 0; i < 3; ++i) {
        looks[i] = std::make_unique<Kivo::MemoryImage>();
        looks[i]->Create(1, 1);
        looks[i]->GetBits()[0] = colours[i];
        t.frames.emplace_back();
        t.frames.back() = looks[i].get();
    }
    Kivo::MemoryImage target;
    target.Create(1, 1);
    Kivo::Graphics g(&target);
    t.highlighted = true;
    t.DrawFrame(&g, 0, 0);
    EXPECT_GT(target.GetBits()[0] >> 8 & 0xFF, 250u); // green, the highlighted look of frame 0
    t.highlighted = false;
    t.DrawFrame(&g, 2, 0);
    EXPECT_GT(target.GetBits()[0] & 0xFF, 250u);
}

} // namespace
