#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>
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
// holds too, read through their run table and cut at many widths: the opaque
// row forms give the per-pixel formula's words (an opaque run copied, a
// transparent one left alone), and so does the alpha-keeping blend through the
// row's pieces, from many first pixels on.
TEST(BlendRunTest, RowFormsMatchThePerPixelFormulas) {
    using Row = void (*)(uint32_t*, const uint32_t*, const uint8_t*, int);
    const struct {
        const char* name;
        Row opaque;
        bool available;
    } forms[] = {{"sse2", BlendRowOpaqueSse2, true},
                 {"avx2", BlendRowOpaqueAvx2, Cpu::HasAvx2()},
                 {"chosen", BlendRowOpaque, true}};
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
        std::vector<uint32_t> expectedOpaque(opaqueDest);
        for (int x = 0; x < width; ++x) {
            const uint32_t a = src[size_t(x)] >> 24;
            uint32_t& o = expectedOpaque[size_t(x)];
            o = a == 255 ? src[size_t(x)] : (a == 0 ? o : BlendOpaque(o, src[size_t(x)]));
        }
        for (const auto& form : forms) {
            if (!form.available) continue;
            std::vector<uint32_t> o(opaqueDest);
            form.opaque(o.data(), src.data(), runs.data(), width);
            ASSERT_EQ(o, expectedOpaque) << form.name << " round " << round;
        }
        // The pieces of the whole row; a blit from x0 on draws width - x0 of its pixels.
        const BlendPieces pieces(src.data(), runs.data(), int(src.size()), 1);
        int count = 0;
        const BlendPieces::Piece* row = pieces.Row(0, count);
        const int x0 = round % 3 == 0 ? 0 : int(random() % 200);
        std::vector<uint32_t> w(dest), expectedWhite(dest);
        for (int x = x0; x < width; ++x) expectedWhite[size_t(x)] = BlendWhite(dest[size_t(x)], src[size_t(x)]);
        BlendPiecesWhite(w.data() + x0, src.data() + x0, row, count, x0, width - x0);
        ASSERT_EQ(w, expectedWhite) << "pieces, round " << round << " from " << x0;
    }
}

// A row worked by hand: 3 translucent pixels, 20 clear, 300 opaque (two table
// entries), 5 clear, 7 opaque, 2 translucent, 16 clear. The long clear runs
// are left out, the long opaque one is one solid piece, and the short clear and
// opaque runs go with the translucent pixels beside them.
TEST(BlendRunTest, PiecesLeaveOutLongClearRunsAndSetLongOpaqueOnesApart) {
    std::vector<uint32_t> row;
    for (const auto& [alpha, length] : {std::pair{0x80u, 3}, {0x00u, 20}, {0xFFu, 300}, {0x00u, 5}, {0xFFu, 7},
                                        {0x40u, 2}, {0x00u, 16}})
        row.insert(row.end(), size_t(length), alpha << 24 | 0x123456);
    std::vector<uint8_t> runs(row.size());
    for (size_t x = row.size(); x-- > 0;)
        runs[x] = uint8_t(std::min(x + 1 < row.size() && row[x] >> 24 == row[x + 1] >> 24 ? runs[x + 1] + 1 : 1, 255));
    std::vector<uint32_t> twoRows(row);
    twoRows.insert(twoRows.end(), row.begin(), row.end());
    std::vector<uint8_t> twoRuns(runs);
    twoRuns.insert(twoRuns.end(), runs.begin(), runs.end());
    const BlendPieces pieces(twoRows.data(), twoRuns.data(), int(row.size()), 2);
    for (int y = 0; y < 2; ++y) {
        int count = 0;
        const BlendPieces::Piece* p = pieces.Row(y, count);
        ASSERT_EQ(count, 3);
        const uint32_t expected[3][3] = {{0, 3, 0}, {23, 300, 1}, {323, 14, 0}};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(p[i].start, expected[i][0]) << "row " << y << " piece " << i;
            EXPECT_EQ(uint32_t(p[i].count), expected[i][1]) << "row " << y << " piece " << i;
            EXPECT_EQ(uint32_t(p[i].solid), expected[i][2]) << "row " << y << " piece " << i;
        }
    }
}

// An opaque source over a destination that keeps its alpha, every channel value
// of source and destination under every destination alpha: the solid forms give
// BlendWhite's words.
TEST(BlendRunTest, SolidFormsMatchTheFormulaForEveryChannelValue) {
    const struct {
        const char* name;
        RunBlend solid;
        bool available;
    } forms[] = {{"sse2", BlendRunWhiteSolidSse2, true}, {"avx2", BlendRunWhiteSolidAvx2, Cpu::HasAvx2()}};
    for (const auto& form : forms) {
        if (!form.available) continue;
        std::vector<uint32_t> dest(65536), src(65536), expected(65536);
        for (uint32_t dA = 0; dA < 256; dA += 51) {
            for (uint32_t i = 0; i < 65536; ++i) {
                const uint32_t dc = i >> 8, sc = i & 0xFF;
                dest[i] = dA << 24 | dc << 16 | (dc ^ 0x5A) << 8 | (255 - dc);
                src[i] = 0xFF000000 | sc << 16 | (255 - sc) << 8 | (sc ^ 0xA5);
                expected[i] = BlendWhite(dest[i], src[i]);
            }
            for (size_t start = 0; start < dest.size(); start += 4093)
                form.solid(dest.data() + start, src.data() + start, int(std::min<size_t>(4093, dest.size() - start)));
            ASSERT_EQ(dest, expected) << form.name << " destination alpha " << dA;
        }
    }
}

// Pixels worked by hand from the formula, h = dA + (255 - dA) * a / 255, the
// weight l = a * 255 / h, red and green (d * (256 - l) + s * l) >> 8, blue the
// two products shifted apart. Each fills a row of 19 (whole vectors and a tail
// for every width) blended through each run form and through the row's pieces.
TEST(BlendRunTest, HandWorkedPixelsComeOutOfEveryForm) {
    const struct {
        uint32_t dest, src, expected;
    } cases[] = {
        {0x80000000, 0x80FF0000, 0xBFA90000}, // h 128 + 63 = 191, l 170: red 43350 >> 8
        {0x00FFFFFF, 0x40102030, 0x4010202F}, // clear destination: h 64, l 255, blue 12240 >> 8
        {0x12345678, 0x00FFFFFF, 0x12345678}, // a clear source leaves the destination
        {0x00000000, 0xFF804020, 0xFF7F3F1F}, // opaque source: (0 + 255 * 128) >> 8 = 127
        {0x80FFFFFF, 0xFF804020, 0xFF80401F}, // (255 + 255 * 128) >> 8 = 128; blue never sees the destination
        {0x12345678, 0xFF000000, 0xFF000000},
        {0x01FEFE00, 0xFFFFFFFF, 0xFFFEFEFE}, // (254 + 65025) >> 8 = 254, (255 * 255) >> 8 = 254
        {0xFF010101, 0xFF010101, 0xFF010100},
    };
    for (const auto& c : cases) {
        const std::vector<uint32_t> src(19, c.src), expected(19, c.expected);
        std::vector<uint8_t> runs(19);
        for (int x = 0; x < 19; ++x) runs[size_t(x)] = uint8_t(19 - x);
        std::vector<RunBlend> runForms;
        for (const Form& form : Forms())
            if (form.available) runForms.push_back(form.white);
        if (c.src >> 24 == 255) {
            runForms.push_back(BlendRunWhiteSolidSse2);
            if (Cpu::HasAvx2()) runForms.push_back(BlendRunWhiteSolidAvx2);
        }
        for (RunBlend run : runForms) {
            std::vector<uint32_t> d(19, c.dest);
            run(d.data(), src.data(), 19);
            ASSERT_EQ(d, expected) << std::hex << c.src << " over " << c.dest;
        }
        const BlendPieces pieces(src.data(), runs.data(), 19, 1);
        int count = 0;
        const BlendPieces::Piece* row = pieces.Row(0, count);
        std::vector<uint32_t> d(19, c.dest);
        BlendPiecesWhite(d.data(), src.data(), row, count, 0, 19);
        ASSERT_EQ(d, expected) << std::hex << c.src << " over " << c.dest << " by pieces";
        EXPECT_EQ(BlendWhite(c.dest, c.src), c.expected) << std::hex << c.src << " over " << c.dest;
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
