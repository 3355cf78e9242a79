#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "engine/foundation/CpuFeatures.h"
#include "engine/graphics/MemoryImageBlend.h"

// Every vector form of a run blend gives exactly the per-pixel formula's words.

namespace Kivo::Blend {
namespace {

using RunBlend = void (*)(uint32_t*, const uint32_t*, int);

struct Form {
    const char* name;
    RunBlend opaque, white;
    bool available;
};

std::vector<Form> Forms() {
    return {{"sse2", BlendRunOpaqueSse2, BlendRunWhiteSse2, true},
            {"avx2", BlendRunOpaqueAvx2, BlendRunWhiteAvx2, Cpu::HasAvx2()},
            {"chosen", BlendRunOpaque, BlendRunWhite, true}};
}

// Red, green and blue blend apart from each other, so one sweep of every
// (source alpha, destination channel, source channel) covers each channel; the
// three carry different values so that a swapped lane shows. Odd run lengths
// leave a tail for the narrower steps too.
TEST(BlendRunTest, OpaqueFormsMatchTheFormulaForEveryChannelValue) {
    for (const Form& form : Forms()) {
        if (!form.available) continue;
        std::vector<uint32_t> dest(65536), src(65536), expected(65536);
        for (uint32_t sA = 0; sA < 256; ++sA) {
            for (uint32_t i = 0; i < 65536; ++i) {
                const uint32_t dc = i >> 8, sc = i & 0xFF;
                dest[i] = 0xFF000000 | dc << 16 | (dc ^ 0x5A) << 8 | (255 - dc);
                src[i] = sA << 24 | sc << 16 | (255 - sc) << 8 | (sc ^ 0xA5);
                expected[i] = BlendOpaque(dest[i], src[i]);
            }
            for (size_t start = 0; start < dest.size(); start += 4093)
                form.opaque(dest.data() + start, src.data() + start, int(std::min<size_t>(4093, dest.size() - start)));
            ASSERT_EQ(dest, expected) << form.name << " source alpha " << sA;
        }
    }
}

// The weight depends on the two alphas only: every pair of them, with colours
// from a fixed-seed generator, several rounds, in both orders (so that whole
// vectors share a destination alpha, and in the other order a source alpha).
TEST(BlendRunTest, WhiteFormsMatchTheFormulaForEveryAlphaPair) {
    for (const Form& form : Forms()) {
        if (!form.available) continue;
        std::mt19937 random(23);
        for (int round = 0; round < 16; ++round) {
            std::vector<uint32_t> dest, src, expected;
            for (uint32_t first = 0; first < 256; ++first)
                for (uint32_t second = 0; second < 256; ++second) {
                    const uint32_t dA = round % 2 ? second : first, a = round % 2 ? first : second;
                    dest.push_back(dA << 24 | (random() & 0xFFFFFF));
                    src.push_back(a << 24 | (random() & 0xFFFFFF));
                    expected.push_back(BlendWhite(dest.back(), src.back()));
                }
            const int length = 1 + round * 7; // runs of many lengths
            for (size_t start = 0; start < dest.size(); start += size_t(length))
                form.white(dest.data() + start, src.data() + start,
                           int(std::min<size_t>(size_t(length), dest.size() - start)));
            ASSERT_EQ(dest, expected) << form.name << " round " << round;
        }
    }
}

// Rows of runs of every class and of many lengths, longer than a table entry
// holds too, read through their run table and cut at many widths: each form of
// the row blends gives the per-pixel formulas' words (an opaque run onto an
// opaque destination copied, a transparent one left alone).
TEST(BlendRunTest, RowFormsMatchThePerPixelFormulas) {
    using Row = void (*)(uint32_t*, const uint32_t*, const uint8_t*, int);
    const struct {
        const char* name;
        Row opaque, white;
        bool available;
    } forms[] = {{"sse2", BlendRowOpaqueSse2, BlendRowWhiteSse2, true},
                 {"avx2", BlendRowOpaqueAvx2, BlendRowWhiteAvx2, Cpu::HasAvx2()},
                 {"chosen", BlendRowOpaque, BlendRowWhite, true}};
    std::mt19937 random(7);
    for (int round = 0; round < 60; ++round) {
        std::vector<uint32_t> src, dest;
        while (src.size() < 2000) {
            const int kind = int(random() % 3), length = 1 + int(random() % (round % 4 == 0 ? 600 : 40));
            for (int k = 0; k < length; ++k) {
                const uint32_t a = kind == 0 ? 0 : (kind == 1 ? 255 : 1 + random() % 254);
                src.push_back(a << 24 | (random() & 0xFFFFFF));
                dest.push_back(uint32_t(random()));
            }
        }
        std::vector<uint8_t> runs(src.size());
        for (size_t x = src.size(); x-- > 0;) {
            auto cls = [&](size_t i) { return (src[i] >> 24) == 0 ? 0 : ((src[i] >> 24) == 255 ? 1 : 2); };
            const int run = x + 1 < src.size() && cls(x) == cls(x + 1) ? runs[x + 1] + 1 : 1;
            runs[x] = uint8_t(std::min(run, 255));
        }
        const int width = int(src.size()) - int(random() % 300);
        std::vector<uint32_t> opaqueDest(dest);
        for (uint32_t& p : opaqueDest) p |= 0xFF000000;
        std::vector<uint32_t> expectedOpaque(opaqueDest), expectedWhite(dest);
        for (int x = 0; x < width; ++x) {
            const uint32_t a = src[size_t(x)] >> 24;
            uint32_t& o = expectedOpaque[size_t(x)];
            o = a == 255 ? src[size_t(x)] : (a == 0 ? o : BlendOpaque(o, src[size_t(x)]));
            expectedWhite[size_t(x)] = BlendWhite(dest[size_t(x)], src[size_t(x)]);
        }
        for (const auto& form : forms) {
            if (!form.available) continue;
            std::vector<uint32_t> o(opaqueDest), w(dest);
            form.opaque(o.data(), src.data(), runs.data(), width);
            form.white(w.data(), src.data(), runs.data(), width);
            ASSERT_EQ(o, expectedOpaque) << form.name << " round " << round;
            ASSERT_EQ(w, expectedWhite) << form.name << " round " << round;
        }
    }
}

TEST(BlendRunTest, WeightEqualsTheDivisionForEveryReachablePair) {
    for (uint32_t dA = 0; dA < 256; ++dA)
        for (uint32_t a = 1; a < 256; ++a) {
            const uint32_t h = dA + (255 - dA) * a / 255;
            ASSERT_EQ(Weight(a, h), a * 255 / h) << "alpha " << a << " over " << dA;
        }
}

} // namespace
} // namespace Kivo::Blend
