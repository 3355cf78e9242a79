#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/foundation/CpuFeatures.h"
#include "engine/foundation/PixelRuns.h"

// Every form of a pixel run gives exactly the words of the per-pixel formula.

namespace Kivo::PixelRuns {
namespace {

using Run = void (*)(uint32_t*, const uint32_t*, int);

struct Form {
    const char* name;
    Run copy, over;
    bool available;
};

std::vector<Form> Forms() {
    return {{"sse2", CopyRunSse2, OverPremultipliedRunSse2, true},
            {"avx2", CopyRunAvx2, OverPremultipliedRunAvx2, Cpu::HasAvx2()},
            {"chosen", CopyRun, OverPremultipliedRun, true}};
}

// Every length up to a few vector widths, at every alignment, touches exactly
// the run: the words on both sides stay as they were.
TEST(PixelRunsTest, CopyFormsCopyExactlyTheRun) {
    for (const Form& form : Forms()) {
        if (!form.available) continue;
        for (int offset = 0; offset < 8; ++offset)
            for (int count = 0; count <= 40; ++count) {
                std::vector<uint32_t> src(64), dest(64, 0xDEADBEEF), expected(64, 0xDEADBEEF);
                for (size_t i = 0; i < src.size(); ++i) src[i] = uint32_t(i) * 0x01010101u + 1;
                for (int i = 0; i < count; ++i) expected[size_t(offset + 8 + i)] = src[size_t(offset + i)];
                form.copy(dest.data() + offset + 8, src.data() + offset, count);
                ASSERT_EQ(dest, expected) << form.name << " offset " << offset << " count " << count;
            }
    }
}

TEST(PixelRunsTest, OverPremultipliedExamples) {
    // Worked by hand: 0x80 alpha halves the destination, then the source adds.
    EXPECT_EQ(OverPremultiplied(0xFF804020, 0x80102030), 0x80504040u);
    // A transparent source leaves the colour and drops the destination's alpha.
    EXPECT_EQ(OverPremultiplied(0xFF123456, 0x00000000), 0x00123456u);
    // A colour above its alpha carries into the next channel, as one word adds.
    EXPECT_EQ(OverPremultiplied(0x000000FF, 0x010000FF), 0x010001FDu);
}

// The channels scale apart from each other and the source adds as one word, so
// a sweep of every (source alpha, destination channel, source channel), the
// three channels carrying different values, covers every carry too.
TEST(PixelRunsTest, OverFormsMatchTheFormulaForEveryChannelValue) {
    for (const Form& form : Forms()) {
        if (!form.available) continue;
        std::vector<uint32_t> dest(65536), src(65536), expected(65536);
        for (uint32_t a = 0; a < 256; ++a) {
            for (uint32_t i = 0; i < 65536; ++i) {
                const uint32_t dc = i >> 8, sc = i & 0xFF;
                dest[i] = (i * 37 & 0xFF) << 24 | dc << 16 | (dc ^ 0x5A) << 8 | (255 - dc);
                src[i] = a << 24 | sc << 16 | (255 - sc) << 8 | (sc ^ 0xA5);
                expected[i] = OverPremultiplied(dest[i], src[i]);
            }
            for (size_t start = 0; start < dest.size(); start += 4093)
                form.over(dest.data() + start, src.data() + start, int(std::min<size_t>(4093, dest.size() - start)));
            ASSERT_EQ(dest, expected) << form.name << " source alpha " << a;
        }
    }
}

// A stretched run picks its words by column, repeated and backwards as a
// mirrored stretch picks them: each pixel is the formula's, except where the
// picked word's alpha is 0, which leaves the destination's word, top byte too.
TEST(PixelRunsTest, PickedFormsBlendTheColumnsTheyAreGiven) {
    using Picked = void (*)(uint32_t*, const uint32_t*, const int32_t*, int);
    const struct {
        const char* name;
        Picked run;
        bool available;
    } forms[] = {{"scalar", OverPickedRunScalar, true}, {"avx2", OverPickedRunAvx2, Cpu::HasAvx2()}, {"chosen", OverPickedRun, true}};
    // Every alpha, then a clear stretch and an opaque one, as a sprite's rows hold them.
    std::vector<uint32_t> row(512);
    for (uint32_t a = 0; a < 256; ++a) row[a] = a << 24 | (a * 7 & 0xFF) * a / 255 << 16 | (a / 2) << 8 | (a / 3);
    for (uint32_t i = 256; i < 512; ++i) row[i] = i < 384 ? i * 0x10101u & 0xFFFFFF : 0xFF000000u | (i * 0x30507u & 0xFFFFFF);
    for (const auto& form : forms) {
        if (!form.available) continue;
        for (int count : {0, 7, 8, 21, 300, -300}) {
            const bool stretches = count < 0; // through the clear and opaque stretches, a column a pixel
            count = std::abs(count);
            std::vector<int32_t> columns(size_t(count) + 1);
            for (int k = 0; k < count; ++k)
                columns[size_t(k)] = stretches ? 250 + k % 262 : (count - 1 - k) / 2 % 256; // each twice, backwards
            std::vector<uint32_t> dest(size_t(count) + 1), expected;
            for (size_t k = 0; k < dest.size(); ++k) dest[k] = 0xC0000000u | uint32_t(k * 0x9E3779B1u >> 8);
            expected = dest;
            for (int k = 0; k < count; ++k) {
                const uint32_t n = row[size_t(columns[size_t(k)])];
                if (n >> 24) expected[size_t(k)] = OverPremultiplied(dest[size_t(k)], n);
            }
            form.run(dest.data(), row.data(), columns.data(), count);
            ASSERT_EQ(dest, expected) << form.name << " count " << count;
        }
    }
}

} // namespace
} // namespace Kivo::PixelRuns
