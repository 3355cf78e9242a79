#include "engine/graphics/raster/TriangleSpansAvx2.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <random>
#include <vector>

#include "engine/foundation/CpuFeatures.h"
#include "engine/graphics/raster/TriangleWalk.h"

// The vector spans give exactly the pixel stage's words.

namespace Kivo::TriWalk {
namespace {

TEST(TriangleSpansAvx2Test, FloatQuotientsAreTheExactOnesForEveryBlendedPair) {
    for (uint32_t h = 1; h <= 256; ++h)
        for (uint32_t n = 0; n < (1u << 17); ++n) ASSERT_EQ(FloatQuotient(n, h), n / h) << n << " / " << h;
}

TEST(TriangleSpansAvx2Test, VectorQuotientsAreTheExactOnesForEveryBlendedPair) {
    if (!Cpu::HasAvx2()) GTEST_SKIP() << "no AVX2";
    uint32_t n[8], h[8], q[8];
    for (uint32_t divisor = 1; divisor <= 256; ++divisor) {
        std::fill(std::begin(h), std::end(h), divisor);
        for (uint32_t first = 0; first < (1u << 17); first += 8) {
            for (uint32_t i = 0; i < 8; ++i) n[i] = first + i;
            QuotientsAvx2(n, h, q);
            for (uint32_t i = 0; i < 8; ++i) ASSERT_EQ(q[i], n[i] / divisor) << n[i] << " / " << divisor;
        }
    }
}

// Random textures, destinations and texel walks from a fixed seed: alphas
// around the skip and opaque bounds, coordinates that leave the texture on
// every side (reads past it give transparent black), steps of both signs.
// The 16-bit forms fill whole blocks of eight only: the words after them stay.
// The tinted forms get a random drawing colour each round.
template <typename D, typename Sampler, typename Tint = NoTint, typename Span>
void ExpectSpanMatchesThePixelStage(Span span) {
    using Pixel = typename D::Pixel;
    constexpr bool wide = sizeof(Pixel) == 4;
    std::mt19937 random(2023);
    const uint32_t edgeAlphas[] = {0, 1, 7, 8, 9, 10, 128, 238, 239, 240, 241, 254, 255};
    auto alpha = [&] {
        return random() % 2 ? edgeAlphas[random() % std::size(edgeAlphas)] : uint32_t(random() & 0xFF);
    };
    for (int round = 0; round < 2000; ++round) {
        const int width = 1 + int(random() % 20), height = 1 + int(random() % 12);
        std::vector<uint32_t> texels(size_t(width * height));
        for (uint32_t& t : texels) t = alpha() << 24 | (random() & 0xFFFFFF);
        const TriTextureInfo tex = MakeTriTextureInfo(texels.data(), width, height);
        const int count = int(random() % 70);
        std::vector<Pixel> before(static_cast<size_t>(count));
        // Every fourth round blends onto an opaque destination, as onto the screen.
        const uint32_t opaque = round % 4 == 3 ? 0xFF000000u : 0;
        for (Pixel& d : before) d = Pixel(alpha() << 24 | opaque | (random() & 0xFFFFFF));
        std::vector<Pixel> expected = before, actual = before;
        const int filled = wide ? count : count - count % 8;
        auto coordinate = [&](int size) { return uint32_t(int32_t(random() % uint32_t((size + 4) << 16)) - (2 << 16)); };
        auto step = [&] { return uint32_t(int32_t(random() % 0x30000) - 0x18000); };
        uint32_t u = coordinate(width), v = coordinate(height);
        const uint32_t du = round % 50 == 0 ? random() : step(), dv = round % 50 == 1 ? random() : step();

        const uint32_t edgeChannels[] = {0, 1, 127, 128, 254, 255};
        auto channel = [&] {
            return int32_t(random() % 2 ? edgeChannels[random() % std::size(edgeChannels)] : random() & 0xFF);
        };
        const TriColor color{channel(), channel(), channel(), channel()};
        const TexturedPixel<D, Sampler, Tint, true> stage{tex, &color};
        std::array<uint32_t, 2> k{u, v};
        for (int i = 0; i < filled; ++i) {
            stage(&expected[size_t(i)], k);
            k[0] += du;
            k[1] += dv;
        }
        // Guard words after the span must stay as they are.
        actual.resize(actual.size() + 8, Pixel(0xA5A5A5A5));
        expected.resize(expected.size() + 8, Pixel(0xA5A5A5A5));
        int64_t done;
        if constexpr (Tint::kTinted)
            done = span(actual.data(), count, u, v, du, dv, tex, color);
        else
            done = span(actual.data(), count, u, v, du, dv, tex);
        ASSERT_EQ(done, filled);
        ASSERT_EQ(actual, expected) << "round " << round;
    }
}

TEST(TriangleSpansAvx2Test, SpansMatchThePixelStage) {
    if (!Cpu::HasAvx2()) GTEST_SKIP() << "no AVX2 here";
    ExpectSpanMatchesThePixelStage<Dest::Argb8888, Bilinear>(BilinearAlphaSpan8888Avx2);
    ExpectSpanMatchesThePixelStage<Dest::Argb8888, Nearest>(NearestAlphaSpan8888Avx2);
    ExpectSpanMatchesThePixelStage<Dest::Rgb888, Bilinear>(BilinearAlphaSpan888Avx2);
    ExpectSpanMatchesThePixelStage<Dest::Rgb888, Nearest>(NearestAlphaSpan888Avx2);
    ExpectSpanMatchesThePixelStage<Dest16<Format565>, Bilinear>(BilinearAlphaSpan565Avx2);
    ExpectSpanMatchesThePixelStage<Dest16<Format565>, Nearest>(NearestAlphaSpan565Avx2);
    ExpectSpanMatchesThePixelStage<Dest16<Format555>, Bilinear>(BilinearAlphaSpan555Avx2);
    ExpectSpanMatchesThePixelStage<Dest16<Format555>, Nearest>(NearestAlphaSpan555Avx2);
}

TEST(TriangleSpansAvx2Test, TintedSpansMatchThePixelStage) {
    if (!Cpu::HasAvx2()) GTEST_SKIP() << "no AVX2 here";
    ExpectSpanMatchesThePixelStage<Dest::Argb8888, Bilinear, GlobalTint>(BilinearAlphaGlobalSpan8888Avx2);
    ExpectSpanMatchesThePixelStage<Dest::Argb8888, Nearest, GlobalTint>(NearestAlphaGlobalSpan8888Avx2);
    ExpectSpanMatchesThePixelStage<Dest::Rgb888, Bilinear, GlobalTint>(BilinearAlphaGlobalSpan888Avx2);
    ExpectSpanMatchesThePixelStage<Dest::Rgb888, Nearest, GlobalTint>(NearestAlphaGlobalSpan888Avx2);
    ExpectSpanMatchesThePixelStage<Dest16<Format565>, Bilinear, GlobalTint>(BilinearAlphaGlobalSpan565Avx2);
    ExpectSpanMatchesThePixelStage<Dest16<Format565>, Nearest, GlobalTint>(NearestAlphaGlobalSpan565Avx2);
    ExpectSpanMatchesThePixelStage<Dest16<Format555>, Bilinear, GlobalTint>(BilinearAlphaGlobalSpan555Avx2);
    ExpectSpanMatchesThePixelStage<Dest16<Format555>, Nearest, GlobalTint>(NearestAlphaGlobalSpan555Avx2);
}

} // namespace
} // namespace Kivo::TriWalk
