#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "tests/engine/display/DisplayTestSupport.h"
#include "tools/gfxdemo/TestCard.h"

namespace Kivo {
namespace {

// The largest channel difference between the two cards inside r (RGB only: the
// surface keeps no alpha).
int MaxDifference(const uint32_t* a, const uint32_t* b, const Rect& r) {
    int worst = 0;
    for (int y = r.mY; y < r.mY + r.mHeight; ++y)
        for (int x = r.mX; x < r.mX + r.mWidth; ++x) {
            const uint32_t p = a[y * 800 + x], q = b[y * 800 + x];
            for (int shift : {0, 8, 16}) worst = std::max(worst, std::abs(int((p >> shift) & 0xFF) - int((q >> shift) & 0xFF)));
        }
    return worst;
}

TEST(SurfaceCardTest, ThirtyTwoBitCardAgainstTheMemoryCard) {
    KivoAppBase memoryApp;
    memoryApp.mDDInterface = std::make_unique<DDInterface>(&memoryApp);
    memoryApp.mDDInterface->SetFormat32();
    std::unique_ptr<MemoryImage> memoryCard = DrawTestCard(memoryApp);

    DisplayFixture f(32, 800, 600);
    ASSERT_EQ(f.Init(), RESULT_OK);
    DDImage* screen = f.display->GetScreenImage();
    DrawTestCardInto(f.app, *screen);
    const uint32_t* surface = screen->GetBits();
    const uint32_t* memory = memoryCard->GetBits();
    ASSERT_TRUE(surface && memory);

    // Where the two cards part, and the rule that parts them; within each region
    // the cards differ by at most the given amount per channel.
    struct Region {
        const char* what;
        Rect rect;
        int maxDifference;
        const char* rule;
    };
    constexpr const char* kFill = "an opaque surface fill writes (value x mask) >> 8: 255/256 of each channel";
    constexpr const char* kCopy = "an opaque surface copy writes the native word exactly; the memory blit scales by 255/256";
    const Region regions[] = {
        {"background bands", Rect(0, 145, 800, 20), 1, kFill},
        {"opaque fill", Rect(22, 22, 40, 20), 1, kFill},
        {"translucent fill", Rect(125, 55, 40, 20), 1, "the surface blend rounds (d x (256 - A)) >> 8 per channel"},
        {"additive fill", Rect(175, 115, 40, 20), 46, "a memory fill always blends; a surface fill adds with saturation"},
        {"plain lines", Rect(255, 15, 120, 120), 1, "a surface line colour is (value x mask + mask / 2) >> 8"},
        {"anti-aliased lines", Rect(395, 15, 120, 120), 1, kFill},
        {"alpha blits", Rect(20, 170, 48, 48), 2,
         "a surface blit adds the premultiplied native word (c x (a + 1)) >> 8 over d x (256 - a)"},
        {"fast stretch", Rect(340, 170, 64, 64), 1, kCopy},
        {"smooth stretch", Rect(420, 170, 64, 64), 2, "the smoothed picture reaches the surface through a second blit"},
        {"rotated", Rect(630, 165, 60, 60), 1, "the surface walk samples 2 x 2 with alpha-weighted texels"},
        {"float blit", Rect(740, 180, 48, 48), 3, "a float blit is the surface rotated blit at angle 0"},
        {"nine-part boxes", Rect(20, 260, 230, 120), 1, kCopy},
        {"opaque cels", Rect(380, 270, 220, 100), 1, kCopy},
        {"rasteriser", Rect(600, 250, 200, 150), 1, "the same span functions; only what lies under them differs"},
    };
    for (const Region& r : regions) EXPECT_LE(MaxDifference(surface, memory, r.rect), r.maxDifference) << r.what << ": " << r.rule;

    // The fill panels' defining pixels, worked from the 32-bit surface fill: opaque,
    // each channel (c x M) >> 8 (255/256 of it); translucent, ((c x A + 127) >> 8) plus
    // (d x (256 - A)) >> 8; additive, d + c x A / 255, saturated. The bands under them
    // read (19, 23, 39), (27, 27, 49) and (35, 31, 59) once filled.
    const struct {
        const char* what;
        int x, y;
        uint32_t rgb;
    } points[] = {
        {"band 0", 5, 5, 0x131727},
        {"opaque (230, 60, 60)", 30, 30, 0xE53B3B},
        {"(60, 230, 60, 128) over band 1", 150, 60, 0x2B8036},
        {"additive (40, 40, 200, 200) over band 2", 200, 120, 0x423ED7},
        // White lines: (255 x 255) >> 8 and (255 x 255 + 127) >> 8 are both 254.
        {"plain fan, its level line", 300, 20, 0xFEFEFE},
        {"plain fan, its upright line", 260, 100, 0xFEFEFE},
        // (120, 255, 255, 128) over band 0: (60, 127, 127) plus (9, 11, 19).
        {"translucent level line over band 0", 600, 20, 0x458A92},
        // The clipped fill (250, 200, 60) reads (249, 199, 59); band 8 (84, 56, 120) beside it (83, 55, 119).
        {"fill inside the clip rectangle", 100, 405, 0xF9C73B},
        {"fill left of the clip rectangle", 19, 405, 0x533777},
        {"fill right of the clip rectangle", 260, 405, 0x533777},
    };
    for (const auto& p : points) EXPECT_EQ(surface[p.y * 800 + p.x] & 0xFFFFFF, p.rgb) << p.what;

    // Opaque picture pixels reach the surface as their own word: the panel's border
    // (0x203060) and dots (0xE0E8FF where x + y is a multiple of 4, else 0xC8D0F0) in the
    // nine-part box, whose corners are a third of the picture and whose centre is tiled
    // from panel pixel (10, 10) at (30, 270); the ball, mirrored; the cels of the
    // ping-pong animation at times 0, 10, ... 50 (cels 0, 1, 2, 3, 2, 1) and cel 2 with
    // its white bar below row 20. The anti-aliased fan's level line in (255, 230, 120)
    // goes through the fill, like a level plain line: 0xFEE577, and nothing below it. Its
    // diagonal (78, 78) steps a full 65536 each column: every pixel of weight 255 over
    // band 1 (0x1B1B31), (c x 255 + d) >> 8 per channel, and weight 0 below.
    const struct {
        const char* what;
        int x, y;
        uint32_t rgb;
    } panels[] = {
        {"box corner border", 21, 261, 0x203060},
        {"box corner dot (8, 8)", 28, 268, 0xE0E8FF},
        {"box centre, panel (10, 10)", 100, 300, 0xE0E8FF},
        {"box centre, panel (11, 10)", 101, 300, 0xC8D0F0},
        {"box bottom-right corner border", 248, 378, 0x203060},
        {"mirrored ball, source column 27 of row 30", 300, 200, 0xC79C3A},
        {"anim at time 0: cel 0", 382, 272, 0xD04040},
        {"anim at time 10: cel 1", 418, 272, 0x40C040},
        {"anim at time 20: cel 2", 454, 272, 0x4060E0},
        {"anim at time 30: cel 3", 490, 272, 0xE0C030},
        {"anim at time 40: cel 2", 526, 272, 0x4060E0},
        {"anim at time 50: cel 1", 562, 272, 0x40C040},
        {"cel 2: its bar", 382, 345, 0xFFFFFF},
        {"cel 2: beside its bar", 400, 345, 0x4060E0},
        {"anti-aliased level line", 480, 20, 0xFEE577},
        {"under the anti-aliased level line", 480, 21, 0x131727},
        {"anti-aliased diagonal", 430, 50, 0xFDE476},
        {"under the anti-aliased diagonal", 430, 51, 0x1B1B31},
    };
    for (const auto& p : panels) EXPECT_EQ(surface[p.y * 800 + p.x] & 0xFFFFFF, p.rgb) << p.what;

    // The fast stretch takes the checker four times over, each pixel its source word
    // over the band: opaque texel (12, 0) is its own word 0x2080F0; translucent texel
    // (8, 8), 0xE0F0F0F0, adds (240 x 225) >> 8 = 210 per channel to (d x 32) >> 8 of
    // band 4 (51, 39, 79): (216, 214, 219); texel (0, 0) is clear and leaves band 3
    // (43, 35, 69). The rotated checker (0.6 about texel (8, 8) at (658.5, 198.25))
    // samples (10.25, 5.60) at pixel (659, 195), inside an opaque block: weights 76, 25,
    // 115 and 37 sum to 253, so each channel is c x 253 and d x 3 over 256 in the packed
    // sums: (31, 126, 237) over band 3; pixel (656, 198) samples (6.08, 6.38) inside a
    // translucent block, weights (224 x area) >> 16 of 127, 10, 78 and 6, 221 in all:
    // 240 x 221 = 53040 per channel over d x 35, (212, 211, 216); pixel (649, 196)
    // samples (1.43, 0.78), four clear texels, and keeps the band. The float blit at (740.5, 180.5) samples every texel
    // pair half and half: pixel (764, 204) reads ball texels 23 and 24 of rows 23 and 24,
    // (249, 138, 41) above and (249, 141, 41) below, each of weight (255 x 16383) >> 16 =
    // 63 (16385 for the last, still 63), so 252 of the ball and 4 of band 4: (245, 137, 41);
    // beside it texel 25 is (243, ·, 43): red 63 x 984 >> 8 = 242 and blue 42.
    const struct {
        const char* what;
        int x, y;
        uint32_t rgb;
    } transformed[] = {
        {"fast stretch, opaque texel", 389, 171, 0x2080F0},
        {"fast stretch, translucent texel", 373, 203, 0xD8D6DB},
        {"fast stretch, clear corner", 341, 171, 0x2B2345},
        {"rotated, inside an opaque block", 659, 195, 0x1F7EED},
        {"rotated, inside a translucent block", 656, 198, 0xD4D3D8},
        {"rotated, the clear corner", 649, 196, 0x2B2345},
        {"float blit, half-texel sample", 764, 204, 0xF58929},
        {"float blit, the next pixel", 765, 204, 0xF2892A},
    };
    for (const auto& p : transformed) EXPECT_EQ(surface[p.y * 800 + p.x] & 0xFFFFFF, p.rgb) << p.what;
    // A memory image draws no mirrored blit; the surface does.
    EXPECT_GT(MaxDifference(surface, memory, Rect(280, 170, 48, 48)), 100);
}

TEST(SurfaceCardTest, SixteenBitCardsKeepTheTopBitsOfEachChannel) {
    KivoAppBase memoryApp;
    memoryApp.mDDInterface = std::make_unique<DDInterface>(&memoryApp);
    memoryApp.mDDInterface->SetFormat32();
    std::unique_ptr<MemoryImage> memoryCard = DrawTestCard(memoryApp);
    for (int depth : {16, 15}) {
        SCOPED_TRACE(depth);
        DisplayFixture f(depth, 800, 600);
        ASSERT_EQ(f.Init(), RESULT_OK);
        DDImage* screen = f.display->GetScreenImage();
        DrawTestCardInto(f.app, *screen);
        const uint32_t* surface = screen->GetBits();
        ASSERT_NE(surface, nullptr);
        // Five or six bits per channel read back without their low bits: within
        // 8 of the memory card wherever a plain opaque picture lies.
        EXPECT_LE(MaxDifference(surface, memoryCard->GetBits(), Rect(0, 145, 800, 20)), 8);
        EXPECT_LE(MaxDifference(surface, memoryCard->GetBits(), Rect(382, 272, 20, 15)), 8);
    }
}

// The rasteriser's panel on 16-bit screens, at points the checker images
// cover far from any texel edge. The checker's blue texels (0xFF2080F0) are
// opaque and write their top bits; its light ones (0xE0F0F0F0) blend with
// a = 224 over the band below, itself an opaque fill of (60, 44, 90).
TEST(SurfaceCardTest, SixteenBitCardsDrawTheTrianglePanel) {
    const struct {
        const char* what;
        int x, y;
        uint32_t word565, word555;
    } points[] = {
        // (R + 1) x mask >> 8 per field: (7, 11, 11) and (7, 5, 11).
        {"band above the checker", 605, 255, 0x396b, 0x1cab},
        // (4, 32, 30) and (4, 16, 30).
        {"nearest checker, blue", 620, 281, 0x241e, 0x121e},
        // 240 x 224 >> 8 = 210 packs to (26, 52, 26) / (26, 26, 26); the band
        // weighs (255 - 224) >> 3 = 3 and adds (0, 1, 1) / (0, 0, 1).
        {"nearest checker, light", 613, 285, 0xd6bb, 0x6b5b},
        // Four blue texels weigh 251 to 254 together: (31, 126, 235) at least,
        // (31, 127, 238) at most; both pack to (3, 31, 29) / (3, 15, 29).
        {"bilinear checker, blue", 740, 281, 0x1bfd, 0x0dfd},
    };
    for (int depth : {16, 15}) {
        SCOPED_TRACE(depth);
        DisplayFixture f(depth, 800, 600);
        ASSERT_EQ(f.Init(), RESULT_OK);
        DDImage* screen = f.display->GetScreenImage();
        DrawTestCardInto(f.app, *screen);
        ASSERT_NE(screen->mSurface, nullptr);
        for (const auto& p : points) {
            EXPECT_EQ(screen->mSurface->GetPixel(p.x, p.y), depth == 16 ? p.word565 : p.word555) << p.what;
        }
    }
}

} // namespace
} // namespace Kivo
