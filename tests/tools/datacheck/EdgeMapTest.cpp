#include "tools/datacheck/EdgeMap.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// A 4 x 4 picture whose pixel (x, y) is colour(x, y).
std::vector<uint32_t> Picture(const std::function<uint32_t(int, int)>& colour) {
    std::vector<uint32_t> pixels;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) pixels.push_back(colour(x, y));
    return pixels;
}

EdgeMap Map(const std::vector<uint32_t>& pixels) { return EdgeMap(pixels.data(), 4, 4); }

// Left half one colour, right half another: the edge runs down column 1.
std::vector<uint32_t> Halves(uint32_t left, uint32_t right) {
    return Picture([=](int x, int) { return x < 2 ? left : right; });
}

} // namespace

TEST(EdgeMapTest, ARecolourIsTheSameDrawing) {
    const EdgeMap red = Map(Halves(0xFFD9432F, 0xFFF8E8C4));
    const EdgeMap teal = Map(Halves(0xFF2E9CA6, 0xFF1A2050));
    EXPECT_EQ(red.EdgeCount(), 4);
    EXPECT_EQ(EdgeMap::Difference(red, teal), 0.0);
    // the colours swapped: still one drawing
    EXPECT_EQ(EdgeMap::Difference(red, Map(Halves(0xFFF8E8C4, 0xFFD9432F))), 0.0);
}

TEST(EdgeMapTest, TwoDrawingsDiffer) {
    // halves side by side: edges at (1, 0..3); halves one over the other: edges at (0..3, 1).
    // They share (1, 1): 7 edge pixels in either, 6 in only one.
    const EdgeMap across = Map(Halves(0xFF000000, 0xFFFFFFFF));
    const EdgeMap down = Map(Picture([](int, int y) { return y < 2 ? 0xFF000000u : 0xFFFFFFFFu; }));
    EXPECT_DOUBLE_EQ(EdgeMap::Difference(across, down), 6.0 / 7.0);
}

TEST(EdgeMapTest, EdgesAreSteps) {
    struct Case {
        const char* what;
        uint32_t left, right;
        int edges;
    } cases[] = {
        {"a step of 24 in one channel is shading", 0xFF808080, 0xFF808098, 0},
        {"a step of 25 is an edge", 0xFF808080, 0xFF808099, 4},
        {"transparent pixels of two colours are one", 0x00FF0000, 0x000000FF, 0},
        {"opaque against transparent is an edge", 0xFFFFFFFF, 0x00FFFFFF, 4},
    };
    for (const Case& c : cases) EXPECT_EQ(Map(Halves(c.left, c.right)).EdgeCount(), c.edges) << c.what;
}

TEST(EdgeMapTest, SizesAndBlankPictures) {
    const std::vector<uint32_t> pixels(16, 0xFF336699);
    const EdgeMap square(pixels.data(), 4, 4), wide(pixels.data(), 8, 2);
    EXPECT_EQ(EdgeMap::Difference(square, wide), 1.0);
    EXPECT_EQ(EdgeMap::Difference(square, Map(std::vector<uint32_t>(16, 0xFF000000))), 0.0);
}
