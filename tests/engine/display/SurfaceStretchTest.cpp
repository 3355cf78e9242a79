#include <gtest/gtest.h>

#include <vector>

#include "tests/engine/display/SurfaceTestSupport.h"

namespace Kivo {
namespace {

constexpr uint32_t kColumn0 = 0xFF100000;
constexpr uint32_t kColumn1 = 0xFF000010;

// Which source column each destination pixel of row 0 took (-1: untouched).
std::vector<int> Columns(const SurfaceImage& s, int from, int to) {
    std::vector<int> out;
    for (int x = from; x <= to; ++x) {
        const uint32_t v = s.Get(x, 0) & 0xFFFFFF;
        out.push_back(v == (kColumn0 & 0xFFFFFF) ? 0 : v == (kColumn1 & 0xFFFFFF) ? 1 : -1);
    }
    return out;
}

TEST(SurfaceStretchTest, NearestColumnsClippedAndMirrored) {
    struct Case {
        bool mirror;
        Rect clip;
        std::vector<int> columns; // destination pixels 10 to 13
    };
    const Case cases[] = {
        {false, Rect(0, 0, 16, 1), {0, 0, 1, 1}},
        {false, Rect(11, 0, 5, 1), {-1, 0, 1, 1}}, // clipped source x 0.5: the same columns
        {true, Rect(0, 0, 16, 1), {1, 1, 0, 0}},   // pixels 13, 12, 11, 10 take 0, 0, 1, 1
        {true, Rect(0, 0, 12, 1), {1, 1, -1, -1}}, // clipped source x 1.0, width 1.0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mirror << " " << c.clip.mX << "+" << c.clip.mWidth);
        SurfaceImage s(32, 16, 1);
        s.FillRaw(0);
        // A memory image source: the fast stretch takes the software road.
        MemoryImage src(&s.f.app);
        const uint32_t pixels[] = {kColumn0, kColumn1};
        src.SetBits(pixels, 2, 1);
        const Rect dest(10, 0, 4, 1);
        if (c.mirror)
            s.image->StretchBltMirror(&src, dest, Rect(0, 0, 2, 1), c.clip, Color::White, 0, true);
        else
            s.image->StretchBlt(&src, dest, Rect(0, 0, 2, 1), c.clip, Color::White, 0, true);
        EXPECT_EQ(Columns(s, 10, 13), c.columns);
        EXPECT_EQ(s.Get(9, 0), 0u);
        EXPECT_EQ(s.Get(14, 0), 0u);
    }
}

// The clear ends of a sprite's rows leave the surface as it was, however far they
// reach (past the run table's longest run too), and the columns between them are drawn.
TEST(SurfaceStretchTest, ClearEndsOfRowsLeaveTheSurface) {
    constexpr uint32_t kUnder = 0x00123456, kClear = 0x00FFFFFF, kRed = 0xFFFF0000;
    struct Case {
        const char* name;
        int width; // source: clear but for [opaqueFrom, opaqueTo)
        int opaqueFrom, opaqueTo;
        bool mirror;
        Rect dest;
        std::vector<int> drawn; // destination columns that show the opaque ones
    };
    std::vector<int> wide;
    for (int x = 280; x < 290; ++x) wide.push_back(x);
    const std::vector<Case> cases{
        {"doubled", 4, 1, 2, false, Rect(0, 0, 8, 1), {2, 3}},
        {"doubled and mirrored", 4, 1, 2, true, Rect(0, 0, 8, 1), {4, 5}},
        {"halved onto clear columns alone", 4, 1, 2, false, Rect(0, 0, 2, 1), {}},
        {"a row wholly clear", 4, 0, 0, false, Rect(0, 0, 8, 1), {}},
        {"clear runs longer than a run entry", 320, 280, 290, false, Rect(0, 0, 320, 1), wide},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SurfaceImage s(32, 320, 1);
        s.FillRaw(kUnder);
        MemoryImage src(&s.f.app);
        std::vector<uint32_t> pixels(size_t(c.width), kClear);
        for (int x = c.opaqueFrom; x < c.opaqueTo; ++x) pixels[size_t(x)] = kRed;
        src.SetBits(pixels.data(), c.width, 1);
        if (c.mirror)
            s.image->StretchBltMirror(&src, c.dest, Rect(0, 0, c.width, 1), Rect(0, 0, 320, 1), Color::White, 0, true);
        else
            s.image->StretchBlt(&src, c.dest, Rect(0, 0, c.width, 1), Rect(0, 0, 320, 1), Color::White, 0, true);
        std::vector<int> shown;
        for (int x = 0; x < 320; ++x) {
            const uint32_t v = s.Get(x, 0);
            if ((v & 0xFFFFFF) == (kRed & 0xFFFFFF)) shown.push_back(x);
            else EXPECT_EQ(v, kUnder) << "at " << x;
        }
        EXPECT_EQ(shown, c.drawn);
    }
}

// The rows' ends a stretch keeps are those of the cel it stretches, and they follow the
// picture's pixels when these change.
TEST(SurfaceStretchTest, RowEndsFollowTheCelAndThePixels) {
    constexpr uint32_t kUnder = 0x00123456, kClear = 0x00FFFFFF, kRed = 0xFFFF0000;
    SurfaceImage s(32, 8, 1);
    MemoryImage src(&s.f.app);
    // Two cels 4 wide; a cel's column c lands on destination columns 2c and 2c + 1.
    auto sheet = [&](int opaque0, int opaque1) {
        std::vector<uint32_t> pixels(8, kClear);
        pixels[size_t(opaque0)] = kRed;
        pixels[size_t(4 + opaque1)] = kRed;
        src.SetBits(pixels.data(), 8, 1);
    };
    auto drawn = [&](int cel) {
        s.FillRaw(kUnder);
        s.image->StretchBlt(&src, Rect(0, 0, 8, 1), Rect(4 * cel, 0, 4, 1), Rect(0, 0, 8, 1), Color::White, 0, true);
        std::vector<int> shown;
        for (int x = 0; x < 8; ++x)
            if ((s.Get(x, 0) & 0xFFFFFF) == (kRed & 0xFFFFFF)) shown.push_back(x);
        return shown;
    };
    sheet(1, 2);
    EXPECT_EQ(drawn(1), (std::vector<int>{4, 5}));
    EXPECT_EQ(drawn(0), (std::vector<int>{2, 3}));
    EXPECT_EQ(drawn(1), (std::vector<int>{4, 5}));
    sheet(3, 0);
    EXPECT_EQ(drawn(0), (std::vector<int>{6, 7}));
    EXPECT_EQ(drawn(1), (std::vector<int>{0, 1}));
}

// A stretch clipped anywhere draws, inside its clip, the pixels of the stretch drawn
// whole, and nothing outside it: on the surface (forward and mirrored) and in memory
// pixels, growing and shrinking by uneven ratios, reaching past the picture's edges.
TEST(SurfaceStretchTest, ClippedStretchIsTheWholeStretchCropped) {
    struct Case {
        bool surface;
        int depth;
        bool mirror;
        Rect dest;
        Color color;
    };
    const Color white = Color::White;
    const Case cases[] = {
        {true, 32, false, Rect(1, 0, 7, 5), white},       // 5 -> 7 columns, 3 -> 5 rows
        {true, 32, false, Rect(-3, -1, 15, 9), white},    // a third: the step falls just short of it
        {true, 32, true, Rect(-2, -3, 15, 9), white},
        {true, 32, true, Rect(-2, -1, 13, 7), white},     // past the left and top edges
        {true, 32, false, Rect(2, 1, 3, 2), white},       // shrinking
        {true, 16, false, Rect(0, 0, 11, 6), white},      // one pixel at a time
        {true, 32, true, Rect(1, 0, 9, 4), Color(200, 100, 255, 160)},
        {false, 32, false, Rect(-1, 0, 11, 5), white},
        {false, 32, false, Rect(-3, -1, 15, 9), white},
        {false, 32, false, Rect(1, -2, 9, 8), white},
        {false, 32, false, Rect(2, 1, 3, 2), Color(255, 0, 0, 200)},
    };
    constexpr int kWidth = 10, kHeight = 5;
    std::vector<uint32_t> texels;
    for (uint32_t i = 0; i < 15; ++i)
        texels.push_back((i % 4 == 3 ? 0x00u : i % 3 == 0 ? 0xFFu : 0x40u + i * 9) << 24 | (i * 17) << 16 |
                         (250 - i * 13) << 8 | (i * 31 % 256));
    const Rect whole(0, 0, kWidth, kHeight);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.surface << " " << c.depth << " " << c.mirror << " " << c.dest.mX << ","
                                        << c.dest.mY << " " << c.dest.mWidth << "x" << c.dest.mHeight);
        SurfaceImage s(c.depth, kWidth, kHeight);
        MemoryImage src(&s.f.app);
        src.SetBits(texels.data(), 5, 3);
        MemoryImage memory(&s.f.app);
        // Every pixel of the destination after a stretch through the clip, over a pattern.
        const auto draw = [&](const Rect& clip) {
            std::vector<uint32_t> out;
            if (c.surface) {
                for (int y = 0; y < kHeight; ++y)
                    for (int x = 0; x < kWidth; ++x) s.Set(x, y, s.Pack(uint32_t(x * 3 % 32), 7, uint32_t(y * 5 % 32)));
                if (c.mirror)
                    s.image->StretchBltMirror(&src, c.dest, Rect(0, 0, 5, 3), clip, c.color, 0, true);
                else
                    s.image->StretchBlt(&src, c.dest, Rect(0, 0, 5, 3), clip, c.color, 0, true);
                for (int y = 0; y < kHeight; ++y)
                    for (int x = 0; x < kWidth; ++x) out.push_back(s.Get(x, y));
                return out;
            }
            std::vector<uint32_t> pattern;
            for (int y = 0; y < kHeight; ++y)
                for (int x = 0; x < kWidth; ++x) pattern.push_back(0xFF000000u | uint32_t(x * 23) << 8 | uint32_t(y * 41));
            memory.SetBits(pattern.data(), kWidth, kHeight);
            if (c.mirror)
                memory.StretchBltMirror(&src, c.dest, Rect(0, 0, 5, 3), clip, c.color, 0, true);
            else
                memory.StretchBlt(&src, c.dest, Rect(0, 0, 5, 3), clip, c.color, 0, true);
            const uint32_t* bits = memory.GetBits();
            return std::vector<uint32_t>(bits, bits + kWidth * kHeight);
        };
        const std::vector<uint32_t> before = draw(Rect(0, 0, 0, 0)), drawn = draw(whole);
        ASSERT_NE(before, drawn);
        // Every band of columns, each over a few bands of rows.
        for (int left = 0; left < kWidth; ++left)
            for (int right = left + 1; right <= kWidth; ++right)
                for (const auto& [top, bottom] : {std::pair{0, kHeight}, {1, 3}, {2, 5}, {4, 5}}) {
                    const Rect clip(left, top, right - left, bottom - top);
                    const std::vector<uint32_t> clipped = draw(clip);
                    for (int y = 0; y < kHeight; ++y)
                        for (int x = 0; x < kWidth; ++x) {
                            const size_t i = size_t(y * kWidth + x);
                            const bool inside = x >= left && x < right && y >= top && y < bottom;
                            ASSERT_EQ(clipped[i], inside ? drawn[i] : before[i])
                                << "clip " << left << "-" << right << " x " << top << "-" << bottom << " at " << x
                                << "," << y;
                        }
                }
    }
}

TEST(SurfaceStretchTest, BlendsInEachFormat) {
    struct Case {
        int depth;
        int drawMode;
        Color color;
        uint32_t source, before, after;
    };
    const Color white = Color::White;
    const Case cases[] = {
        {16, 0, white, 0xFFFF0000, 0xFFFF, 0xF800},
        {16, 0, white, 0x80FFFFFF, 0xFFFF, 0xFFFF},
        {16, 0, white, 0x80FFFFFF, 0x0000, 0x8410},
        {32, 0, white, 0x80FFFFFF, 0xFF000000, 0x80808080},
        {32, 0, white, 0x3350A0F0, 0xFFFFFFFF, 0x33DCECFC}, // 0x10 + 255 * 205 / 256, ... per channel
        {32, 0, white, 0xFFC86432, 0xFF123456, 0xFFC86432}, // opaque: the source word
        {32, 0, Color(255, 255, 255, 128), 0xFFC86432, 0xFF000000, 0x00643219},
        {16, 1, white, 0xFF808080, 0x8410, 0xFFFF},
        {32, 1, Color(255, 0, 0, 255), 0xFFC86432, 0xFF101010, 0x00D71010},
        {32, 0, white, 0x00FFFFFF, 0xFF123456, 0xFF123456},              // alpha 0: left alone
        {32, 0, Color(255, 255, 255, 0), 0xFFFFFFFF, 0xFF123456, 0xFF123456}, // colour alpha 0 writes nothing
        {16, 0, Color(255, 255, 255, 0), 0xFFFFFFFF, 0x1234, 0x1234},
        {16, 1, Color(255, 255, 255, 0), 0xFF808080, 0x8410, 0x8410},     // rewritten with its own value
        {32, 1, Color(255, 255, 255, 0), 0xFF808080, 0xFF123456, 0x00123456}, // loses its top byte
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.depth << " " << c.drawMode << " " << std::hex << c.source);
        SurfaceImage s(c.depth, 4, 2);
        s.FillRaw(c.before);
        auto src = s.Source(1, 1, {c.source});
        s.image->StretchBltMirror(src.get(), Rect(0, 0, 2, 2), Rect(0, 0, 1, 1), Rect(0, 0, 4, 2), c.color,
                                  c.drawMode, true);
        EXPECT_EQ(s.Get(1, 1), c.after);
        EXPECT_EQ(s.Get(2, 0), c.before);
    }
}

// A row long enough for the eight-at-a-time road and its tail, forward and
// mirrored, over white. The step 4 / 12 is 21845 / 65536, so pixel 3 (at
// 65535) still takes column 0: the columns are 0 0 0 0 1 1 1 2 2 2 3 3.
TEST(SurfaceStretchTest, LongRowsBlendEachAlphaAsOnePixelDoes) {
    // Alpha 0 leaves white; opaque is the source; 0x80 white over white stays
    // white (0x80 + 255 * 128 / 256); the last 0x10 + 255 * 205 / 256 and so on.
    const uint32_t over[] = {0xFFFFFFFF, 0xFF102030, 0x80FFFFFF, 0x33DCECFC};
    for (bool mirror : {false, true}) {
        SCOPED_TRACE(mirror);
        SurfaceImage s(32, 14, 2);
        s.FillRaw(0xFFFFFFFF);
        auto src = s.Source(4, 1, {0x00000000, 0xFF102030, 0x80FFFFFF, 0x3350A0F0});
        if (mirror)
            s.image->StretchBltMirror(src.get(), Rect(1, 1, 12, 1), Rect(0, 0, 4, 1), Rect(0, 0, 14, 2), Color::White, 0, true);
        else
            s.image->StretchBlt(src.get(), Rect(1, 1, 12, 1), Rect(0, 0, 4, 1), Rect(0, 0, 14, 2), Color::White, 0, true);
        const int columns[] = {0, 0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3};
        for (int i = 0; i < 12; ++i) EXPECT_EQ(s.Get(mirror ? 12 - i : 1 + i, 1), over[columns[i]]) << i;
        EXPECT_EQ(s.Get(0, 1), 0xFFFFFFFFu);
        EXPECT_EQ(s.Get(13, 1), 0xFFFFFFFFu);
        EXPECT_EQ(s.Get(5, 0), 0xFFFFFFFFu);
    }
}

TEST(SurfaceStretchTest, FastStretchUsesTheBlitterOnlyForUntintedNormalSurfaceSources) {
    SurfaceImage s(32, 4, 1);
    s.FillRaw(0);
    auto src = s.Source(2, 1, {0xFFFFFFFF, 0x00000000}); // transparency, no alpha: colour-keyed
    ASSERT_TRUE(src->GenerateSurface());
    src->mSurface->SetPixel(0, 0, 0xABCDEF); // only the blitter reads the surface
    ASSERT_TRUE(s.image->LockSurface());
    s.image->StretchBlt(src.get(), Rect(0, 0, 4, 1), Rect(0, 0, 2, 1), Rect(0, 0, 4, 1), Color::White, 0, true);
    EXPECT_EQ(s.image->mLockCount, 1);
    s.image->UnlockSurface();
    EXPECT_EQ(s.Get(0, 0), 0xABCDEFu);
    EXPECT_EQ(s.Get(1, 0), 0xABCDEFu);
    EXPECT_EQ(s.Get(2, 0), 0u); // the key skips the transparent column
    s.image->StretchBlt(src.get(), Rect(0, 0, 4, 1), Rect(0, 0, 2, 1), Rect(0, 0, 4, 1), Color::White, 1, true);
    EXPECT_NE(s.Get(0, 0), 0xABCDEFu); // additive: the software road adds the native words
}

TEST(SurfaceStretchTest, OutsideTheClipNothingIsDrawnOrFreed) {
    SurfaceImage s(32, 8, 2);
    s.FillRaw(0);
    s.image->GetBits(); // a memory copy next to the surface
    auto src = s.Source(1, 1, {0xFFFFFFFF});
    s.image->StretchBlt(src.get(), Rect(0, 0, 2, 2), Rect(0, 0, 1, 1), Rect(4, 0, 4, 2), Color::White, 0, true);
    EXPECT_NE(s.image->mBits, nullptr);
    EXPECT_EQ(s.Get(0, 0), 0u);
}

} // namespace
} // namespace Kivo
