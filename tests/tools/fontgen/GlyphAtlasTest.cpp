#include <gtest/gtest.h>

#include <string>

#include "engine/graphics/ImageFont.h"
#include "tests/support/FontTestUtil.h"
#include "tests/support/TempDir.h"
#include "tools/fontgen/GlyphAtlas.h"

namespace FontGen {
namespace {

const std::string kFace = "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf";

class GlyphAtlasTest : public ::testing::Test {
protected:
    Kivo::TestUtil::PopupApp app;
    Kivo::Test::TempDir dir;
    GlyphAtlas atlas;

    void SetUp() override {
        FontStyle style;
        style.faceFile = kFace;
        style.pixelSize = 14;
        style.fillTop = style.fillBottom = 0xFFFFFF;
        style.outlineColor = 0x102030;
        style.outlineRadius = 1;
        std::string error;
        ASSERT_TRUE(atlas.Build(style, error)) << error;
    }
};

// Every printable Windows-1252 character survives the descriptor's quoting and
// measures as the face advanced it; the five unassigned bytes have no glyph.
// Kerned pairs move the second letter by the face's amount.
TEST_F(GlyphAtlasTest, DescriptorLoadsEveryWindows1252Character) {
    Kivo::TestUtil::WritePng(dir.File("f.png"), atlas.Width(), atlas.Height(), atlas.Pixels());
    Kivo::ImageFont font(&app, dir.Write("f.txt", atlas.Descriptor("f.png", "test font")));
    ASSERT_TRUE(font.mFontData->mInitialized) << (app.popups.empty() ? "" : app.popups[0]);
    struct Case {
        int code;
        bool present;
    };
    const Case cases[] = {{'A', true},  {'\'', true}, {'\\', true}, {'"', true},  {'#', true},  {';', true},
                          {'(', true},  {',', true},  {0x80, true}, {0x81, false}, {0x8D, false}, {0x9F, true},
                          {0xE9, true}, {0xFF, true}, {' ', true},  {0x7F, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(atlas.Has(c.code), c.present);
        EXPECT_EQ(font.CharWidth(char(c.code)), c.present ? atlas.GlyphOf(c.code).advance : 0);
        if (c.present && c.code != ' ') {
            EXPECT_GT(font.CharWidth(char(c.code)), 0);
        }
    }
    // the face's kerning reaches the font: "AV" stands closer than its two letters
    ASSERT_LT(atlas.Kerning('A', 'V'), 0);
    EXPECT_EQ(font.StringWidth("AV"), atlas.GlyphOf('A').advance + atlas.GlyphOf('V').advance + atlas.Kerning('A', 'V'));
    int count = 0;
    for (int code = 32; code < 256; ++code) count += atlas.Has(code);
    EXPECT_EQ(count, 95 + 128 - 5); // 32..126 and 128..255 without the unassigned bytes
}

// The fill is ringed by its outline: across the stem of an 'l' the first opaque
// pixel is (nearly, where the fill's soft edge mixes in) the outline colour, and
// opaque white follows it.
TEST_F(GlyphAtlasTest, FillSitsInsideItsOutline) {
    const Glyph& g = atlas.GlyphOf('l');
    const int y = g.y + atlas.Ascent() - 4; // just above the baseline, inside the stem
    int x = g.x;
    while (x < g.x + g.w && (atlas.Pixels()[size_t(y) * atlas.Width() + x] >> 24) != 0xFF) ++x;
    ASSERT_LT(x, g.x + g.w);
    const uint32_t rim = atlas.Pixels()[size_t(y) * atlas.Width() + x];
    for (int shift : {16, 8, 0}) EXPECT_NEAR(int((rim >> shift) & 0xFF), int((0x102030u >> shift) & 0xFF), 8);
    bool white = false;
    for (++x; x < g.x + g.w; ++x) white = white || atlas.Pixels()[size_t(y) * atlas.Width() + x] == 0xFFFFFFFFu;
    EXPECT_TRUE(white);
}

} // namespace
} // namespace FontGen
