#include <gtest/gtest.h>

#include <cmath>

#include "engine/display/VertexList.h"
#include "engine/foundation/Color.h"
#include "engine/graphics/raster/SWTri.h"
#include "tests/engine/display/RendererTestSupport.h"

namespace Kivo {
namespace {

using Platform::TLVertex;

std::unique_ptr<DDImage> Filled(RendererFixture& r, int width, int height, uint32_t color = 0xff808080) {
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height, color);
    auto image = std::make_unique<DDImage>(r.fx.display);
    image->SetBits(pixels.data(), width, height);
    return image;
}

TLVertex V(float sx, float sy, float tu = 0, float tv = 0, uint32_t color = 0xffffffff) {
    TLVertex v;
    v.sx = sx;
    v.sy = sy;
    v.tu = tu;
    v.tv = tv;
    v.color = color;
    return v;
}

struct DrawFixture : RendererFixture {
    DrawFixture() {
        EXPECT_TRUE(Init());
        EXPECT_TRUE(d3d.PreDraw());
        device->ClearLog();
    }
};

TEST(D3DDrawTest, BltCutsTheImageIntoPieceQuadsShiftedByHalfAPixel) {
    DrawFixture r;
    auto image = Filled(r, 300, 40);
    r.d3d.Blt(image.get(), 10, 20, Rect(0, 0, 300, 40), Color::White, 0, false);
    auto draws = r.Draws();
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].args, (std::vector<uint32_t>{5, 0x1C4, 4, 0}));
    EXPECT_EQ(draws[0].vertices[0], V(9.5f, 19.5f, 0, 0));
    EXPECT_EQ(draws[0].vertices[3], V(265.5f, 59.5f, 1, 40.0f / 64));
    EXPECT_EQ(draws[1].vertices[0], V(265.5f, 19.5f, 0, 0));
    EXPECT_EQ(draws[1].vertices[3], V(309.5f, 59.5f, 44.0f / 64, 40.0f / 64));
}

TEST(D3DDrawTest, MirrorPutsTheLeftEdgeOnTheRight) {
    DrawFixture r;
    auto image = Filled(r, 100, 10);
    r.d3d.BltMirror(image.get(), 50, 0, Rect(0, 0, 100, 10), Color::White, 0, false);
    auto draws = r.Draws();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].vertices[0].sx, 149.5f); // u 0
    EXPECT_EQ(draws[0].vertices[2].sx, 49.5f);
}

TEST(D3DDrawTest, CornersOutsideTheClipGoThroughTheClipper) {
    struct Case {
        float x;
        bool fan;
    };
    // The quad's corners land at x - 0.5 and x + 9.5; the clip runs from 10 to 30.
    const Case cases[] = {{10.4f, true}, {10.5f, false}, {20.5f, true}, {20.4f, false}};
    for (const Case& c : cases) {
        DrawFixture r;
        auto image = Filled(r, 10, 10);
        const Rect clip(10, 0, 20, 40);
        r.d3d.BltClipF(image.get(), c.x, 5, Rect(0, 0, 10, 10), &clip, Color::White, 0);
        auto draws = r.Draws();
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_EQ(draws[0].args[0], c.fan ? 6u : 5u) << c.x;
    }
}

TEST(D3DDrawTest, TrianglesOfOnePieceGoInBatchesOfAHundred) {
    DrawFixture r;
    auto image = Filled(r, 16, 16);
    std::vector<TriVertex> triangles(750, TriVertex(1, 2, 0.5f, 0.5f, 0));
    triangles[1].color = 0x00ff0000;
    r.d3d.DrawTrianglesTex(triangles.data(), 250, Color(10, 20, 30, 40), 0, image.get(), 100, 200, false);
    auto draws = r.Draws();
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_EQ(draws[0].args, (std::vector<uint32_t>{4, 0x1C4, 300, 0}));
    EXPECT_EQ(draws[2].args[2], 150u);
    EXPECT_EQ(draws[0].vertices[0], V(101, 202, 0.5f, 0.5f, 0x280a141e));
    EXPECT_EQ(draws[0].vertices[1].color, 0x00ff0000u); // kept, though transparent
}

TEST(D3DDrawTest, ATriangleOverFourPiecesGivesFourFans) {
    DrawFixture r;
    gMaxTextureWidth = gMaxTextureHeight = 64;
    auto image = Filled(r, 96, 96); // 64 + a last column and row of 32
    TriVertex triangle[3] = {TriVertex(0, 0, 0.25f, 0.25f), TriVertex(96, 0, 1, 0.5f), TriVertex(0, 96, 0.5f, 1)};
    r.d3d.DrawTrianglesTex(triangle, 1, Color::White, 0, image.get(), 0, 0, true);
    auto draws = r.Draws();
    ASSERT_EQ(draws.size(), 4u);
    for (const auto& draw : draws) EXPECT_EQ(draw.args[0], 6u);
    // The cut at the first piece's edge lands at tu 1 exactly; the last column's
    // texture is 32 wide, so the image's right edge (u 1.5 in piece units) is its tu 1.
    auto maxU = [](const Platform::RecordingRenderDevice::Call& draw) {
        float m = 0;
        for (const TLVertex& v : draw.vertices) m = std::max(m, v.tu);
        return m;
    };
    EXPECT_EQ(maxU(draws[0]), 1.0f);
    EXPECT_EQ(maxU(draws[1]), 1.0f);
}

TEST(D3DDrawTest, LinesRectsAndPolygons) {
    DrawFixture r;
    r.d3d.DrawLine(0, 0, 10, 0, Color(255, 0, 0), 1);
    auto draws = r.Draws();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].args[0], 3u);
    EXPECT_EQ(draws[0].vertices[2], V(10.5f, 0.5f, 0, 0, 0xffff0000));
    auto blends = r.device->CallsOf(Platform::RenderCall::SetRenderState);
    EXPECT_EQ(blends.back().args, (std::vector<uint32_t>{20, 2})); // additive

    r.d3d.Flush();
    r.device->ClearLog();
    const Point two[2] = {{0, 0}, {5, 5}};
    r.d3d.FillPoly(two, 2, nullptr, Color::White, 0, 0, 0);
    EXPECT_TRUE(r.device->log.empty()); // not even a scene
}

TEST(D3DDrawTest, ClipInterpolatesEveryAttribute) {
    VertexList in;
    in.Add(V(0, 0, 0, 0, 0xff0000ff));
    in.Add(V(10, 0, 1, 0, 0xffff0000));
    in.Add(V(10, 10, 1, 1, 0xffff0000));
    in.Add(V(0, 10, 0, 1, 0xff0000ff));
    VertexList out;
    ClipPolygonMax(0, 5.0f, in, out);
    ASSERT_EQ(out.Count(), 4);
    EXPECT_EQ(out[0], V(0, 0, 0, 0, 0xff0000ff));
    EXPECT_EQ(out[1], V(5, 0, 0.5f, 0, 0xff7f007f));

    VertexList onBounds;
    ClipPolygonMin(0, 0.0f, in, onBounds); // the minimum bound is kept
    EXPECT_EQ(onBounds.Count(), 4);
    VertexList cut;
    ClipPolygonMax(0, 10.0f, in, cut); // the maximum one is cut
    ASSERT_EQ(cut.Count(), 4);
    EXPECT_EQ(cut[1].sx, 10.0f);

    VertexList square;
    square.Add(V(0, 0, 0.5f, 0.2f));
    square.Add(V(10, 0, 1.5f, 0.2f));
    square.Add(V(0, 10, 0.5f, 0.8f));
    ClipToUnitSquare(square);
    ASSERT_EQ(square.Count(), 4);
    int atEdge = 0;
    for (int i = 0; i < square.Count(); ++i) atEdge += square[i].tu == 1.0f;
    EXPECT_EQ(atEdge, 2);
}

TEST(D3DDrawTest, LargePolygonsMoveToTheHeap) {
    VertexList circle;
    for (int i = 0; i < 150; ++i) {
        const double a = i * 2 * 3.14159265358979 / 150;
        circle.Add(V(static_cast<float>(50 + 40 * std::cos(a)), static_cast<float>(50 + 40 * std::sin(a))));
    }
    EXPECT_TRUE(circle.OnHeap());
    VertexList copy = circle;
    VertexList half;
    ClipPolygonMin(0, 50.0f, copy, half);
    EXPECT_GT(half.Count(), 70);
    for (int i = 0; i < half.Count(); ++i) EXPECT_GE(half[i].sx, 50.0f);
}

} // namespace
} // namespace Kivo
