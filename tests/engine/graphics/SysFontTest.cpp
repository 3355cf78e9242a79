#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/graphics/Graphics.h"
#include "engine/graphics/SysFont.h"
#include "engine/platform/SystemFont.h"
#include "tests/support/ImageTestUtil.h"

namespace Kivo {
namespace {

using TestUtil::Hex;

constexpr char kPinnedFace[] = "Pinned Sans";

class SysFontTest : public ::testing::Test {
protected:
    TestUtil::TestApp testApp;

    static void SetUpTestSuite() {
        Platform::RegisterFontFile(kPinnedFace, KIVO_SOURCE_DIR "/tests/fixtures/fonts/LiberationSans-Regular.ttf");
    }
    static void TearDownTestSuite() { Platform::RegisterFontFile(kPinnedFace, ""); }
};

TEST_F(SysFontTest, RenderingsOnWhiteAndBlackGiveCoverageAndColour) {
    struct Case {
        uint32_t onWhite, onBlack, result;
    };
    const Case cases[] = {
        {0x123456, 0x123456, 0xFF123456}, // both agree: opaque
        {0xFFFFFF, 0x000000, 0x00000000}, // untouched: transparent
        {0x808080, 0x000000, 0x7F000000}, // grey edge of black text: coverage 127, colour black
        {0xFF8080, 0x800000, 0x7FFF0000}, // half-covered red text
    };
    for (const Case& c : cases)
        EXPECT_EQ(Hex{SysFont::CombineRenderings(c.onWhite, c.onBlack)}, Hex{c.result}) << std::hex << c.onWhite;
}

TEST_F(SysFontTest, MeasuresWithThePinnedFace) {
    SysFont font(kPinnedFace, 12);
    // 12 points at 96 dpi is a 16-pixel character height; the cell adds the leading.
    EXPECT_EQ(font.GetAscent(), 14);
    EXPECT_EQ(font.GetHeight(), 17);
    EXPECT_EQ(font.GetAscentPadding(), 0);
    EXPECT_EQ(font.GetLineSpacing(), 17);
    EXPECT_EQ(font.StringWidth("Hello"), font.CharWidth('H') + font.CharWidth('e') + 2 * font.CharWidth('l') +
                                             font.CharWidth('o'));
    EXPECT_EQ(font.StringWidth(""), 0);
    EXPECT_GT(font.CharWidth('\xe9'), 0); // Windows-1252 e acute has a glyph
    EXPECT_GT(SysFont(kPinnedFace, 24).StringWidth("Hello"), font.StringWidth("Hello"));
    EXPECT_GT(SysFont(kPinnedFace, 12, true).StringWidth("Hello"), font.StringWidth("Hello"));
}

TEST_F(SysFontTest, DataFacesMapToInstalledStandIns) {
    EXPECT_EQ(Platform::SubstituteFaceName("ARIAL"), "Liberation Sans");
    EXPECT_EQ(Platform::SubstituteFaceName("Courier New"), "Liberation Mono");
    EXPECT_EQ(Platform::SubstituteFaceName("Something"), "Something");
    for (const char* face : {"Arial", "Arial Unicode MS", "Tahoma", "Courier New"}) {
        SysFont font(face, 10);
        EXPECT_GT(font.GetHeight(), 0) << face;
        EXPECT_GT(font.StringWidth("Abc"), 0) << face;
    }
    EXPECT_EQ(SysFont("Courier New", 10).StringWidth("iiii"), SysFont("Courier New", 10).StringWidth("MMMM"));
}

// A 24-point "l" in red on a 30 x 30 canvas: a stem a few pixels wide.
std::unique_ptr<MemoryImage> DrawStem(KivoAppBase& app, SysFont& font, uint32_t background) {
    auto canvas = TestUtil::MakeFilled(app, 30, 30, background);
    Graphics g(canvas.get());
    g.SetColor(Color(255, 0, 0, 255));
    g.SetFont(&font);
    g.DrawString("l", 4, 26);
    return canvas;
}

TEST_F(SysFontTest, TextBlendsTheSameOnAnyBackground) {
    SysFont font(kPinnedFace, 24);
    auto onWhite = DrawStem(testApp.app, font, 0xFFFFFFFF);
    auto onBlue = DrawStem(testApp.app, font, 0xFF0000FF);
    const uint32_t* w = onWhite->GetBits();
    const uint32_t* b = onBlue->GetBits();
    int solid = 0;
    int rims = 0;
    for (int i = 0; i < 900; ++i) {
        // On white the blue channel falls by the coverage; on blue the red channel rises by it.
        const int coverageOnWhite = 255 - int(w[i] & 0xFF);
        const int coverageOnBlue = int((b[i] >> 16) & 0xFF);
        EXPECT_LE(std::abs(coverageOnWhite - coverageOnBlue), 1) << i;
        EXPECT_EQ((w[i] >> 16) & 0xFF, 0xFFu) << i; // the colour itself is the text's
        if (w[i] == 0xFFFF0000) ++solid;
        if (coverageOnWhite > 0 && w[i] != 0xFFFF0000) ++rims;
    }
    EXPECT_GE(solid, 20); // the stem
    EXPECT_GT(rims, 0);   // anti-aliased edges
    EXPECT_LE(rims, 60);
    EXPECT_EQ(Hex{w[0]}, Hex{0xFFFFFFFF});
    EXPECT_EQ(Hex{w[29 * 30 + 29]}, Hex{0xFFFFFFFF});
}

TEST_F(SysFontTest, ShadowAndBoldAddPassesAndDuplicatesDropThem) {
    SysFont font(kPinnedFace, 24);
    // Columns with ink, and pixels the black shadow darkened.
    auto measure = [&](SysFont& f, int* dark) {
        auto canvas = DrawStem(testApp.app, f, 0xFFFFFFFF);
        int columns = 0;
        *dark = 0;
        for (int x = 0; x < 30; ++x) {
            bool ink = false;
            for (int y = 0; y < 30; ++y) {
                const uint32_t p = canvas->GetBits()[y * 30 + x];
                ink = ink || p != 0xFFFFFFFF;
                if (((p >> 16) & 0xFF) < 128) ++*dark;
            }
            columns += ink;
        }
        return columns;
    };
    int dark = 0;
    const int plain = measure(font, &dark);
    EXPECT_EQ(dark, 0);
    font.mSimulateBold = true;
    EXPECT_EQ(measure(font, &dark), plain + 1);
    font.mDrawShadow = true;
    EXPECT_EQ(measure(font, &dark), plain + 2);
    EXPECT_GT(dark, 0); // the shadow shows right of and below the stem

    std::unique_ptr<Font> copy(font.Duplicate());
    auto* sysCopy = static_cast<SysFont*>(copy.get());
    EXPECT_FALSE(sysCopy->mDrawShadow);
    EXPECT_FALSE(sysCopy->mSimulateBold);
    EXPECT_EQ(sysCopy->GetHeight(), font.GetHeight());
    EXPECT_EQ(sysCopy->StringWidth("Hello"), font.StringWidth("Hello"));
    EXPECT_EQ(measure(*sysCopy, &dark), plain);
}

TEST_F(SysFontTest, MeasuringContextDrawsNothing) {
    SysFont font(kPinnedFace, 12);
    Graphics measure;
    measure.SetFont(&font);
    measure.DrawString("Hello", 0, 10);
    EXPECT_EQ(measure.WriteString("Hello", 0, 10), font.StringWidth("Hello"));
    EXPECT_EQ(measure.GetWordWrappedHeight(1000, "Hello"), font.GetHeight());
}

} // namespace
} // namespace Kivo
