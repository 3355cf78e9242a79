#include "engine/graphics/raster/TriangleFuncTable.h"
#include "engine/graphics/raster/TriangleStrip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace Kivo {
namespace {

// Every table slot replaced by a recorder that notes its slot and the three
// records it was handed.
struct Call {
    int slot;
    TriFixedVertex v[3];
};
std::vector<Call> gCalls;

template <int Slot>
void Record(const TriFixedVertex* v, void*, uint32_t, const TriTextureInfo*, const TriColor*) {
    gCalls.push_back({Slot, {v[0], v[1], v[2]}});
}

template <size_t... Slots>
void InstallRecorders(std::index_sequence<Slots...>) {
    ((gTriangleFuncTable[Slots] = Record<static_cast<int>(Slots)>), ...);
}

class TriangleStripTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::copy(std::begin(gTriangleFuncTable), std::end(gTriangleFuncTable), saved);
        InstallRecorders(std::make_index_sequence<kTriangleFuncCount>());
        gCalls.clear();
    }
    void TearDown() override { std::copy(std::begin(saved), std::end(saved), gTriangleFuncTable); }

    void Draw(const std::vector<TriVertex>& vertices, const TriTextureInfo* texture = nullptr,
              bool blended = false, const Color& color = Color::White, int format = kTriFormat8888,
              bool bilinear = false, bool vertexColors = false) {
        DrawTriangleStripRaw(vertices.data(), static_cast<int>(vertices.size()), texture, blended, color, 0, 0, 0,
                             16, 16, pixels, 64, format, bilinear, vertexColors);
    }

    // Which input vertex (by its whole-pixel x) each recorded record came from.
    static std::vector<std::vector<int>> Order() {
        std::vector<std::vector<int>> order;
        for (const Call& call : gCalls) order.push_back({call.v[0].x >> 16, call.v[1].x >> 16, call.v[2].x >> 16});
        return order;
    }

    TriangleSpanFunc saved[kTriangleFuncCount];
    uint32_t pixels[16 * 16] = {};
};

// Vertex i sits at x = i + 1 so the records can be told apart.
std::vector<TriVertex> Strip(int count) {
    std::vector<TriVertex> strip;
    for (int i = 0; i < count; ++i) strip.emplace_back(float(i + 1), float(i % 2 ? 9 : 1), 0.f, 0.f);
    return strip;
}

TEST_F(TriangleStripTest, StripOrder) {
    const struct {
        int count;
        std::vector<std::vector<int>> triangles; // input indices
    } cases[] = {
        {2, {}},
        {3, {{0, 1, 2}}},
        {4, {{0, 1, 2}, {1, 3, 2}}},
        {5, {{0, 1, 2}, {1, 3, 2}, {2, 3, 4}}},
    };
    for (const auto& c : cases) {
        gCalls.clear();
        Draw(Strip(c.count));
        std::vector<std::vector<int>> expected = c.triangles;
        for (auto& t : expected)
            for (int& i : t) i += 1;
        EXPECT_EQ(Order(), expected) << c.count;
    }
}

TEST_F(TriangleStripTest, FlagsSelectTheSlot) {
    const uint32_t texel = 0xffffffff;
    const TriTextureInfo tex = MakeTriTextureInfo(&texel, 1, 1);
    const struct {
        const char* what;
        const TriTextureInfo* texture;
        bool blended;
        Color color;
        int format;
        bool bilinear, vertexColors;
        int slot;
    } cases[] = {
        {"untextured", nullptr, false, Color::White, kTriFormat8888, false, false, 0},
        {"opaque texture", &tex, false, Color::White, kTriFormat8888, false, false, 16},
        {"opaque texture, 888", &tex, false, Color::White, kTriFormat888, false, false, 48},
        {"bilinear always blends", &tex, false, Color::White, kTriFormat8888, true, false, 25},
        {"bilinear, 888", &tex, false, Color::White, kTriFormat888, true, false, 57},
        {"blended texture", &tex, true, Color::White, kTriFormat8888, false, false, 24},
        {"alpha 254 is a tint", &tex, false, Color(255, 255, 255, 254), kTriFormat8888, false, false, 18},
        {"vertex colours", nullptr, false, Color(1, 2, 3), kTriFormat888, false, true, 38},
        {"565 block", &tex, true, Color::White, kTriFormat565, false, true, 64 + 28},
        {"555 block keeps the bilinear bit", nullptr, false, Color::White, kTriFormat555, true, false, 97},
    };
    for (const auto& c : cases) {
        gCalls.clear();
        Draw(Strip(3), c.texture, c.blended, c.color, c.format, c.bilinear, c.vertexColors);
        ASSERT_EQ(gCalls.size(), 1u) << c.what;
        EXPECT_EQ(gCalls[0].slot, c.slot) << c.what;
    }
}

TEST_F(TriangleStripTest, UnknownFormatDrawsNothing) {
    Draw(Strip(3), nullptr, false, Color::White, 0);
    Draw(Strip(3), nullptr, false, Color::White, 0x8880);
    EXPECT_TRUE(gCalls.empty());
}

TEST_F(TriangleStripTest, FixedPointRecords) {
    const uint32_t texels[8] = {};
    const TriTextureInfo tex = MakeTriTextureInfo(texels, 4, 2);
    Draw({{1.5f, 1, 0.5f, 0.25f, 0x80ff4020}, {9, 1, 1, 1, 0}, {1.5f, 9, 0, 1, 0}}, &tex, false, Color::White,
         kTriFormat8888, false, true);
    ASSERT_EQ(gCalls.size(), 1u);
    const TriFixedVertex& v = gCalls[0].v[0];
    EXPECT_EQ(v.x, 0x18000);
    EXPECT_EQ(v.y, 0x10000);
    EXPECT_EQ(v.u, 0x20000); // 0.5 of 4 texels
    EXPECT_EQ(v.v, 0x8000);  // 0.25 of 2 texels
    EXPECT_EQ(v.a, 0x800000);
    EXPECT_EQ(v.r, 0xff0000);
    EXPECT_EQ(v.g, 0x400000);
    EXPECT_EQ(v.b, 0x200000);
}

TEST_F(TriangleStripTest, ClippedPolygonIsAFanAroundItsFirstVertex) {
    // Crossing the clip's right edge leaves a quadrilateral: two calls that
    // share their first record.
    Draw({{2, 2, 0, 0}, {30, 4, 0, 0}, {3, 12, 0, 0}});
    ASSERT_EQ(gCalls.size(), 2u);
    EXPECT_EQ(std::memcmp(&gCalls[0].v[0], &gCalls[1].v[0], sizeof(TriFixedVertex)), 0);
    EXPECT_EQ(std::memcmp(&gCalls[0].v[2], &gCalls[1].v[1], sizeof(TriFixedVertex)), 0);
    for (const Call& call : gCalls)
        for (const TriFixedVertex& v : call.v) EXPECT_LE(v.x, 16 << 16);
}

TEST_F(TriangleStripTest, NonFiniteVerticesAreSkipped) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    Draw({{nan, 1, 0, 0}, {9, 1, 0, 0}, {1, 9, 0, 0}, {inf, 9, 0, 0}, {1, 12, 0, 0}});
    EXPECT_TRUE(gCalls.empty());
}

TEST_F(TriangleStripTest, EmptyTableDrawsNothing) {
    std::fill(std::begin(gTriangleFuncTable), std::end(gTriangleFuncTable), nullptr);
    Draw(Strip(4));
    EXPECT_TRUE(gCalls.empty());
}

// With the real span functions: a quad larger than the clip fills exactly the
// clip rectangle, its last column and row included.
TEST(TriangleStripDraw, FillsTheClipRectangleExactly) {
    InitTriangleFuncTable();
    const uint32_t texel = 0xff336699;
    const TriTextureInfo tex = MakeTriTextureInfo(&texel, 1, 1);
    const struct {
        int x, y, w, h;
    } clips[] = {{2, 1, 4, 5}, {0, 0, 8, 8}, {7, 7, 1, 1}, {3, 3, 0, 2}};
    for (const auto& clip : clips) {
        uint32_t pixels[8 * 8] = {};
        const TriVertex quad[4] = {{-3, -3, 0.5f, 0.5f}, {11, -3, 0.5f, 0.5f}, {-3, 11, 0.5f, 0.5f},
                                   {11, 11, 0.5f, 0.5f}};
        DrawTriangleStripRaw(quad, 4, &tex, false, Color::White, 0, clip.x, clip.y, clip.w, clip.h, pixels, 32,
                             kTriFormat8888, false, false);
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                const bool inside = x >= clip.x && x < clip.x + clip.w && y >= clip.y && y < clip.y + clip.h;
                EXPECT_EQ(pixels[y * 8 + x], inside ? texel : 0u) << x << "," << y << " clip " << clip.x;
            }
        }
    }
}

} // namespace
} // namespace Kivo
