#include "engine/graphics/raster/TriangleFuncTable.h"
#include "engine/graphics/raster/TriangleSpans16.h"
#include "engine/graphics/raster/TriangleSpans888.h"
#include "engine/graphics/raster/TriangleSpans8888.h"

#include <gtest/gtest.h>

#include <set>

namespace Kivo {
namespace {

TEST(TriangleFuncTable, Layout) {
    InitTriangleFuncTable();
    const struct {
        int slot;
        TriangleSpanFunc func;
    } cases[] = {
        {0, TriangleSpanFunc_8888_Untextured},
        {11, TriangleSpanFunc_8888_Untextured},
        {13, TriangleSpanFunc_8888_UntexturedVertex},
        {15, TriangleSpanFunc_8888_UntexturedGlobalVertex},
        {16, TriangleSpanFunc_8888_Opaque},
        {23, TriangleSpanFunc_8888_OpaqueBilinearGlobalVertex},
        {24, TriangleSpanFunc_8888_Alpha},
        {31, TriangleSpanFunc_8888_AlphaBilinearGlobalVertex},
        {40, TriangleSpanFunc_8888_Untextured},
        {44, TriangleSpanFunc_888_UntexturedVertex},
        {39, TriangleSpanFunc_888_UntexturedGlobalVertex},
        {48, TriangleSpanFunc_8888_Opaque},
        {49, TriangleSpanFunc_8888_OpaqueBilinear},
        {50, TriangleSpanFunc_888_OpaqueGlobal},
        {55, TriangleSpanFunc_888_OpaqueBilinearGlobalVertex},
        {57, TriangleSpanFunc_888_AlphaBilinear},
        {63, TriangleSpanFunc_888_AlphaBilinearGlobalVertex},
    };
    for (const auto& c : cases) EXPECT_EQ(gTriangleFuncTable[c.slot], c.func) << c.slot;
    for (int slot = 0; slot < kTriangleFuncCount; ++slot) EXPECT_NE(gTriangleFuncTable[slot], nullptr) << slot;
    const std::set<TriangleSpanFunc> distinct(std::begin(gTriangleFuncTable), std::end(gTriangleFuncTable));
    EXPECT_EQ(distinct.size(), 72u);

    TriangleSpanFunc first[kTriangleFuncCount];
    std::copy(std::begin(gTriangleFuncTable), std::end(gTriangleFuncTable), first);
    InitTriangleFuncTable();
    EXPECT_TRUE(std::equal(std::begin(first), std::end(first), std::begin(gTriangleFuncTable)));
}

// One row per kind of slot: its place in a 16-bit block, and the member the
// 565 block (from 64) and the 555 block (from 96) hold there.
TEST(TriangleFuncTable, SixteenBitBlocks) {
    InitTriangleFuncTable();
    const struct {
        int offset;
        TriangleSpanFunc func565, func555;
    } cases[] = {
        {3, TriangleSpanFunc_555_Untextured, TriangleSpanFunc_555_Untextured},
        {10, TriangleSpanFunc_555_Untextured, TriangleSpanFunc_555_Untextured},
        {4, TriangleSpanFunc_565_UntexturedVertex, TriangleSpanFunc_555_UntexturedVertex},
        {13, TriangleSpanFunc_565_UntexturedVertex, TriangleSpanFunc_555_UntexturedVertex},
        {6, TriangleSpanFunc_565_UntexturedGlobalVertex, TriangleSpanFunc_555_UntexturedGlobalVertex},
        {15, TriangleSpanFunc_565_UntexturedGlobalVertex, TriangleSpanFunc_555_UntexturedGlobalVertex},
        {16, TriangleSpanFunc_565_Opaque, TriangleSpanFunc_555_Opaque},
        {17, TriangleSpanFunc_565_OpaqueBilinear, TriangleSpanFunc_555_OpaqueBilinear},
        {20, TriangleSpanFunc_565_OpaqueVertex, TriangleSpanFunc_555_OpaqueVertex},
        {23, TriangleSpanFunc_565_OpaqueBilinearGlobalVertex, TriangleSpanFunc_555_OpaqueBilinearGlobalVertex},
        {24, TriangleSpanFunc_565_Alpha, TriangleSpanFunc_555_Alpha},
        {26, TriangleSpanFunc_565_AlphaGlobal, TriangleSpanFunc_555_AlphaGlobal},
        {29, TriangleSpanFunc_565_AlphaBilinearVertex, TriangleSpanFunc_555_AlphaBilinearVertex},
        {31, TriangleSpanFunc_565_AlphaBilinearGlobalVertex, TriangleSpanFunc_555_AlphaBilinearGlobalVertex},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(gTriangleFuncTable[0x40 + c.offset], c.func565) << c.offset;
        EXPECT_EQ(gTriangleFuncTable[0x60 + c.offset], c.func555) << c.offset;
    }
}

TEST(TriangleFuncTable, Index) {
    const struct {
        bool textured, alpha, vertexColors, globalColor;
        int format;
        bool bilinear;
        int index;
    } cases[] = {
        {true, false, false, false, 0x8888, false, 16}, {true, false, false, false, 0x888, true, 49},
        {true, true, true, true, 0x8888, true, 31},     {false, false, true, false, 0x565, false, 68},
        {true, true, false, true, 0x555, false, 122},   {true, true, true, true, 0x1234, true, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TriangleFuncIndex(c.textured, c.alpha, c.vertexColors, c.globalColor, c.format, c.bilinear),
                  c.index)
            << c.index;
    }
}

} // namespace
} // namespace Kivo
