#include "engine/graphics/raster/TriClipper.h"

#include <gtest/gtest.h>

namespace Kivo {
namespace {

unsigned Clip(const TriVertex (&tri)[3], const TriVertex** out, float minX = 0, float maxX = 10, float minY = 0,
              float maxY = 10) {
    const TriVertex* in[3] = {&tri[0], &tri[1], &tri[2]};
    return ClipPolygonToRect(out, in, minX, maxX, minY, maxY);
}

TEST(TriClipper, VertexOnAnEdgeIsInside) {
    const struct {
        float x;
        unsigned count, made;
    } cases[] = {{10.0f, 3, 0}, {10.001f, 4, 2}};
    for (const auto& c : cases) {
        const TriVertex tri[3] = {{1, 1, 0, 0}, {c.x, 2, 0, 0}, {1, 5, 0, 0}};
        const TriVertex* out[kClipVertexCapacity];
        EXPECT_EQ(Clip(tri, out), c.count) << c.x;
        EXPECT_EQ(gClipVertexCount, c.made) << c.x;
        EXPECT_EQ(out[c.count], nullptr);
    }
}

TEST(TriClipper, CrossingAllFourEdgesStaysInside) {
    const TriVertex tri[3] = {{-4, 3, 0, 0}, {8, -6, 0, 0}, {13, 16, 0, 0}};
    const TriVertex* out[kClipVertexCapacity];
    const unsigned count = Clip(tri, out);
    // Worked pass by pass: MinX gives (0,0) B C (0,6.0588); MaxX cuts C off with
    // (10,2.8) and (10,13.7059); MinY cuts B off with (0,0) again (from B at t = 1)
    // and (9.3636,0); MaxY cuts (10,13.7059) off with (10,10) and (5.1538,10).
    const float expected[][2] = {{0, 0}, {0, 0}, {9.363636f, 0}, {10, 2.8f}, {10, 10}, {5.153846f, 10},
                                 {0, 6.058824f}};
    ASSERT_EQ(count, 7u);
    EXPECT_EQ(gClipVertexCount, 8u);
    EXPECT_EQ(out[7], nullptr);
    for (unsigned i = 0; i < count; ++i) {
        EXPECT_NEAR(out[i]->x, expected[i][0], 1e-4) << i;
        EXPECT_NEAR(out[i]->y, expected[i][1], 1e-4) << i;
    }
}

TEST(TriClipper, NothingLeft) {
    const TriVertex outside[3] = {{11, 1, 0, 0}, {15, 2, 0, 0}, {12, 5, 0, 0}};
    const TriVertex above[3] = {{1, -1, 0, 0}, {15, -2, 0, 0}, {2, -5, 0, 0}};
    const TriVertex* out[kClipVertexCapacity];
    EXPECT_EQ(Clip(outside, out), 0u);
    EXPECT_EQ(Clip(above, out), 0u);
}

TEST(TriClipper, NewVertexInterpolatesEveryField) {
    // Halfway from transparent black (outside) to opaque red: bytes truncate.
    const TriVertex inside(2, 4, 1, 0.5f, 0xffff0000);
    const TriVertex outside(-2, 0, 0, 0.25f, 0x00000000);
    TriVertex out;
    ClipLerpAtX(out, inside, outside, 0);
    EXPECT_EQ(out.x, 0);
    EXPECT_EQ(out.y, 2);
    EXPECT_EQ(out.u, 0.5f);
    EXPECT_EQ(out.v, 0.375f);
    EXPECT_EQ(out.color, 0x7f7f0000u);
    ClipLerpAtY(out, inside, outside, 1);
    EXPECT_EQ(out.x, -1);
    EXPECT_EQ(out.y, 1);
    EXPECT_EQ(out.color, 0x3f3f0000u);
}

} // namespace
} // namespace Kivo
