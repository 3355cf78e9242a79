#include "engine/graphics/raster/TriangleSpansAdditive.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <vector>

#include "engine/foundation/CpuFeatures.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/raster/AdditiveSpansAvx2.h"
#include "engine/graphics/raster/TriangleStrip.h"
#include "tests/engine/graphics/raster/RasterTestUtil.h"

// The additive members add the premultiplied colour (channel x (alpha + 1) / 256)
// to each colour channel of the destination, saturating at the channel's maximum;
// a destination alpha stays as it is.

namespace Kivo {
namespace {

using RasterTest::Argb;
using RasterTest::DrawOnePixel;
using RasterTest::DrawOnePixel16;
using RasterTest::Fx;
using RasterTest::kWhite;

constexpr uint32_t kTexel = Argb(127, 200, 100, 50); // premultiplied: (100, 50, 25)

TEST(TriangleSpansAdditiveTest, AddsThePremultipliedColourSaturatingOn32BitTargets) {
    // 100 + 100, 230 + 50 saturates, 10 + 25; the destination keeps its alpha.
    EXPECT_EQ(DrawOnePixel(AdditiveTriangleFunc(true, false, false, kTriFormat8888, false), Argb(100, 100, 230, 10),
                           kTexel, kWhite),
              Argb(100, 200, 255, 35));
    // The alpha byte of a destination that keeps none is written opaque.
    EXPECT_EQ(DrawOnePixel(AdditiveTriangleFunc(true, false, false, kTriFormat888, false), Argb(0, 100, 230, 10),
                           kTexel, kWhite),
              Argb(255, 200, 255, 35));
    // Full light on full light stays full.
    EXPECT_EQ(DrawOnePixel(AdditiveTriangleFunc(true, false, false, kTriFormat8888, false), Argb(255, 255, 255, 255),
                           Argb(255, 255, 255, 255), kWhite),
              Argb(255, 255, 255, 255));
}

TEST(TriangleSpansAdditiveTest, AddsEachFieldSaturatingOn16BitTargets) {
    // (100, 50, 25) packs as 565 fields (12, 12, 3) and 555 fields (12, 6, 3).
    const uint16_t dest565 = uint16_t(10 << 11 | 60 << 5 | 5);
    EXPECT_EQ(DrawOnePixel16(AdditiveTriangleFunc(true, false, false, kTriFormat565, false), dest565, {kTexel}, 1,
                             kWhite, {}),
              uint16_t(22 << 11 | 63 << 5 | 8));
    const uint16_t dest555 = uint16_t(10 << 10 | 28 << 5 | 30);
    EXPECT_EQ(DrawOnePixel16(AdditiveTriangleFunc(true, false, false, kTriFormat555, false), dest555, {kTexel}, 1,
                             kWhite, {}),
              uint16_t(22 << 10 | 31 << 5 | 31));
}

TEST(TriangleSpansAdditiveTest, TintsByTheDrawingColourAndTheVertexColoursFirst) {
    // Drawing colour (a 255, r 128, g 255, b 0) on (255, 200, 100, 50): alpha 254,
    // colour (100, 99, 0), premultiplied by 255 / 256 to (99, 98, 0).
    const TriColor tint{255, 128, 255, 0};
    EXPECT_EQ(DrawOnePixel(AdditiveTriangleFunc(true, false, true, kTriFormat8888, false), Argb(0, 10, 10, 10),
                           Argb(255, 200, 100, 50), tint),
              Argb(0, 109, 108, 10));
    // A particle's vertex colour (128, 255, 64, 0) on white: alpha 127, colour
    // (254, 63, 0), premultiplied by 128 / 256 to (127, 31, 0).
    RasterTest::PixelInputs vertex;
    vertex.a = Fx(128), vertex.r = Fx(255), vertex.g = Fx(64), vertex.b = 0;
    EXPECT_EQ(DrawOnePixel(AdditiveTriangleFunc(true, true, false, kTriFormat8888, false), Argb(9, 0, 0, 0),
                           Argb(255, 255, 255, 255), kWhite, vertex),
              Argb(9, 127, 31, 0));
    // Untextured, the vertex colour alone: (128, 255, 64, 0) premultiplied.
    EXPECT_EQ(DrawOnePixel(AdditiveTriangleFunc(false, true, false, kTriFormat888, false), Argb(255, 200, 0, 0),
                           0u, kWhite, vertex),
              Argb(255, 255, 32, 0));
}

TEST(TriangleSpansAdditiveTest, ATransparentSampleLeavesThePixel) {
    EXPECT_EQ(DrawOnePixel(AdditiveTriangleFunc(true, false, false, kTriFormat8888, false), Argb(1, 2, 3, 4),
                           Argb(0, 255, 255, 255), kWhite),
              Argb(1, 2, 3, 4));
    EXPECT_EQ(AdditiveTriangleFunc(false, false, false, kTriFormat8888, false), nullptr);
    EXPECT_EQ(AdditiveTriangleFunc(true, false, false, 0x1234, false), nullptr);
}

// The bilinear members add the filtered sample, which is premultiplied already.
TEST(TriangleSpansAdditiveTest, BilinearAddsTheFilteredSample) {
    const std::vector<uint32_t> texels = {Argb(255, 200, 0, 0), Argb(0, 0, 0, 0), Argb(128, 0, 200, 0),
                                          Argb(255, 0, 0, 200)};
    const TriTextureInfo tex = MakeTriTextureInfo(texels.data(), 2, 2);
    RasterTest::PixelInputs at;
    at.u = 1.0, at.v = 1.0;
    const uint32_t s = TriWalk::BilinearSample(tex, uint32_t(Fx(1.0)), uint32_t(Fx(1.0)));
    const uint32_t dest = Argb(20, 250, 30, 40);
    auto add = [](uint32_t d, uint32_t p, int shift) {
        return std::min(((d >> shift) & 0xff) + ((p >> shift) & 0xff), 255u) << shift;
    };
    EXPECT_EQ(DrawOnePixel(AdditiveTriangleFunc(true, false, false, kTriFormat8888, true), dest, texels, 2, kWhite, at),
              (dest & 0xff000000) | add(dest, s, 16) | add(dest, s, 8) | add(dest, s, 0));
}

// The real road: a strip drawn in the additive mode goes through these members,
// in the normal mode through the blending ones.
TEST(TriangleSpansAdditiveTest, TheStripDrawsAdditiveOnlyInTheAdditiveMode) {
    const uint32_t texel = kTexel;
    const TriTextureInfo tex = MakeTriTextureInfo(&texel, 1, 1);
    const TriVertex quad[4] = {{0, 0, 0, 0}, {4, 0, 1, 0}, {0, 4, 0, 1}, {4, 4, 1, 1}};
    for (const int mode : {kDrawModeNormal, kDrawModeAdditive}) {
        std::array<uint32_t, 16> pixels;
        pixels.fill(Argb(255, 100, 230, 10));
        DrawTriangleStripRaw(quad, 4, &tex, true, Color::White, mode, 0, 0, 4, 4, pixels.data(), 16, kTriFormat8888,
                             false, false);
        for (const uint32_t p : pixels) {
            if (mode == kDrawModeAdditive) EXPECT_EQ(p, Argb(255, 200, 255, 35));
            else EXPECT_NE(p, Argb(255, 200, 255, 35));
        }
    }
}

// The vector forms write exactly the pixel stage's words, from random textures,
// destinations, colours and texel walks that leave the texture on every side.
template <typename D, typename Sampler, typename Span>
void ExpectVectorMatchesStage(Span span) {
    using Pixel = typename D::Pixel;
    constexpr bool wide = sizeof(Pixel) == 4;
    std::mt19937 random(77);
    for (int round = 0; round < 1500; ++round) {
        const int width = 1 + int(random() % 20), height = 1 + int(random() % 12);
        std::vector<uint32_t> texels(size_t(width * height));
        for (uint32_t& t : texels) t = random() % 3 == 0 ? random() & 0xffffff : random();
        const TriTextureInfo tex = MakeTriTextureInfo(texels.data(), width, height);
        const int count = int(random() % 70);
        std::vector<Pixel> before(static_cast<size_t>(count));
        for (Pixel& d : before) d = Pixel(random() % 4 == 0 ? 0xffffffffu : random());
        std::vector<Pixel> expected = before, actual = before;
        const int filled = wide ? count : count - count % 8;
        auto coordinate = [&](int size) { return uint32_t(int32_t(random() % uint32_t((size + 4) << 16)) - (2 << 16)); };
        auto step = [&] { return uint32_t(int32_t(random() % 0x30000) - 0x18000); };
        const uint32_t u = coordinate(width), v = coordinate(height), du = step(), dv = step();
        const TriColor color{int32_t(random() & 0xff), int32_t(random() & 0xff), int32_t(random() & 0xff),
                             int32_t(random() & 0xff)};
        const bool tinted = round % 2 == 1;
        std::array<uint32_t, 2> k{u, v};
        for (int i = 0; i < filled; ++i) {
            if (tinted) TriWalk::AdditivePixel<D, Sampler, TriWalk::GlobalTint>{tex, &color}(&expected[size_t(i)], k);
            else TriWalk::AdditivePixel<D, Sampler, TriWalk::NoTint>{tex, &color}(&expected[size_t(i)], k);
            k[0] += du;
            k[1] += dv;
        }
        ASSERT_EQ(span(actual.data(), count, u, v, du, dv, tex, tinted ? &color : nullptr), filled);
        ASSERT_EQ(actual, expected) << "round " << round;
    }
}

// The same for the vertex-shaded forms: colour walks that run below 0 and past 255.99 on
// the way, with and without the drawing colour.
template <typename D, typename Sampler, typename Span>
void ExpectShadedVectorMatchesStage(Span span) {
    using Pixel = typename D::Pixel;
    constexpr bool wide = sizeof(Pixel) == 4;
    std::mt19937 random(78);
    for (int round = 0; round < 1500; ++round) {
        const int width = 1 + int(random() % 20), height = 1 + int(random() % 12);
        std::vector<uint32_t> texels(size_t(width * height));
        for (uint32_t& t : texels) t = random() % 3 == 0 ? random() & 0xffffff : random();
        const TriTextureInfo tex = MakeTriTextureInfo(texels.data(), width, height);
        const int count = int(random() % 70);
        std::vector<Pixel> before(static_cast<size_t>(count));
        for (Pixel& d : before) d = Pixel(random() % 4 == 0 ? 0xffffffffu : random());
        std::vector<Pixel> expected = before, actual = before;
        const int filled = wide ? count : count - count % 8;
        auto coordinate = [&](int size) { return uint32_t(int32_t(random() % uint32_t((size + 4) << 16)) - (2 << 16)); };
        auto step = [&] { return int32_t(random() % 0x30000) - 0x18000; };
        auto channel = [&] { return uint32_t(int32_t(random() % 0x1200000) - 0x100000); };
        auto channelStep = [&] { return int32_t(random() % 0x80000) - 0x40000; };
        std::array<uint32_t, 6> k{channel(), channel(), channel(), channel(), coordinate(width), coordinate(height)};
        const std::array<int32_t, 6> g{channelStep(), channelStep(), channelStep(), channelStep(), step(), step()};
        const std::array<uint32_t, 6> first = k;
        const TriColor color{int32_t(random() & 0xff), int32_t(random() & 0xff), int32_t(random() & 0xff),
                             int32_t(random() & 0xff)};
        const bool tinted = round % 2 == 1;
        for (int i = 0; i < filled; ++i) {
            if (tinted) TriWalk::AdditivePixel<D, Sampler, TriWalk::GlobalVertexTint>{tex, &color}(&expected[size_t(i)], k);
            else TriWalk::AdditivePixel<D, Sampler, TriWalk::VertexTint>{tex, &color}(&expected[size_t(i)], k);
            for (size_t j = 0; j < k.size(); ++j) k[j] += uint32_t(g[j]);
        }
        ASSERT_EQ(span(actual.data(), count, first.data(), g.data(), tex, tinted ? &color : nullptr), filled);
        ASSERT_EQ(actual, expected) << "round " << round;
    }
}

TEST(TriangleSpansAdditiveTest, VectorFormsMatchThePixelStage) {
    if (!Cpu::HasAvx2()) GTEST_SKIP() << "no AVX2";
    using namespace TriWalk;
    ExpectVectorMatchesStage<AddDest::Argb8888, Nearest>(NearestAdditiveSpan8888Avx2);
    ExpectVectorMatchesStage<AddDest::Argb8888, Bilinear>(BilinearAdditiveSpan8888Avx2);
    ExpectVectorMatchesStage<AddDest::Rgb888, Nearest>(NearestAdditiveSpan888Avx2);
    ExpectVectorMatchesStage<AddDest::Rgb888, Bilinear>(BilinearAdditiveSpan888Avx2);
    ExpectVectorMatchesStage<AddDest::Rgb565, Nearest>(NearestAdditiveSpan565Avx2);
    ExpectVectorMatchesStage<AddDest::Rgb565, Bilinear>(BilinearAdditiveSpan565Avx2);
    ExpectVectorMatchesStage<AddDest::Rgb555, Nearest>(NearestAdditiveSpan555Avx2);
    ExpectVectorMatchesStage<AddDest::Rgb555, Bilinear>(BilinearAdditiveSpan555Avx2);
    ExpectShadedVectorMatchesStage<AddDest::Argb8888, Nearest>(NearestShadedAdditiveSpan8888Avx2);
    ExpectShadedVectorMatchesStage<AddDest::Argb8888, Bilinear>(BilinearShadedAdditiveSpan8888Avx2);
    ExpectShadedVectorMatchesStage<AddDest::Rgb888, Nearest>(NearestShadedAdditiveSpan888Avx2);
    ExpectShadedVectorMatchesStage<AddDest::Rgb888, Bilinear>(BilinearShadedAdditiveSpan888Avx2);
    ExpectShadedVectorMatchesStage<AddDest::Rgb565, Nearest>(NearestShadedAdditiveSpan565Avx2);
    ExpectShadedVectorMatchesStage<AddDest::Rgb565, Bilinear>(BilinearShadedAdditiveSpan565Avx2);
    ExpectShadedVectorMatchesStage<AddDest::Rgb555, Nearest>(NearestShadedAdditiveSpan555Avx2);
    ExpectShadedVectorMatchesStage<AddDest::Rgb555, Bilinear>(BilinearShadedAdditiveSpan555Avx2);
}

} // namespace
} // namespace Kivo
