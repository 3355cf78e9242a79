#include <gtest/gtest.h>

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

TEST(BlendRunTest, WeightEqualsTheDivisionForEveryReachablePair) {
    for (uint32_t dA = 0; dA < 256; ++dA)
        for (uint32_t a = 1; a < 256; ++a) {
            const uint32_t h = dA + (255 - dA) * a / 255;
            ASSERT_EQ(Weight(a, h), a * 255 / h) << "alpha " << a << " over " << dA;
        }
}

} // namespace
} // namespace Kivo::Blend
