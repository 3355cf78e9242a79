#include "engine/graphics/raster/TriangleFuncTable.h"
#include "engine/graphics/raster/TriangleSpans16.h"
#include "engine/graphics/raster/TriangleSpans888.h"
#include "engine/graphics/raster/TriangleSpans8888.h"

#include <gtest/gtest.h>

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
        {67, TriangleSpanFunc_555_Untextured},
        {107, TriangleSpanFunc_555_Untextured},
        // 16-bit members other than the untextured one are not there yet.
        {68, nullptr},
        {80, nullptr},
        {127, nullptr},
    };
    for (const auto& c : cases) EXPECT_EQ(gTriangleFuncTable[c.slot], c.func) << c.slot;
    for (int slot = 0; slot < 64; ++slot) EXPECT_NE(gTriangleFuncTable[slot], nullptr) << slot;

    TriangleSpanFunc first[kTriangleFuncCount];
    std::copy(std::begin(gTriangleFuncTable), std::end(gTriangleFuncTable), first);
    InitTriangleFuncTable();
    EXPECT_TRUE(std::equal(std::begin(first), std::end(first), std::begin(gTriangleFuncTable)));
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
