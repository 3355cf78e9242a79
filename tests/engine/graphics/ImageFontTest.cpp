#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/Graphics.h"
#include "engine/graphics/ImageFont.h"
#include "tests/support/FontTestUtil.h"
#include "tests/support/ImageTestUtil.h"
#include "tests/support/TempDir.h"

namespace Kivo {
namespace {

using TestUtil::HexList;
using TestUtil::HexPixels;

constexpr uint32_t K = 0xFF000000, R = 0xFFFF0000, G = 0xFF00FF00, B = 0xFF0000FF, Y = 0xFFFFFF00, W = 0xFFFFFFFF;

// Records the glyph blits that reach the destination.
struct Blit {
    int x, y;
    Rect src;
    Color color;
    int mode;
    bool operator==(const Blit&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Blit& b) {
    return out << "at " << b.x << "," << b.y << " src " << b.src.mX << "," << b.src.mY << "," << b.src.mWidth << ","
               << b.src.mHeight << " rgba " << b.color.mRed << "," << b.color.mGreen << "," << b.color.mBlue << ","
               << b.color.mAlpha << " mode " << b.mode;
}
class RecordingImage : public Image {
public:
    std::vector<Blit> blits;
    RecordingImage() { mWidth = mHeight = 100; }
    void Blt(Image*, int x, int y, const Rect& src, const Color& color, int mode) override {
        blits.push_back({x, y, src, color, mode});
    }
};

class ImageFontTest : public ::testing::Test {
protected:
    TestUtil::PopupApp app;
    Kivo::Test::TempDir dir;

    ImageFontTest() {
        // 'A' is the 2 x 2 block on the left, 'B' the white block on the right.
        TestUtil::WritePng(dir.File("glyphs.png"), 4, 2, {R, G, W, W, B, Y, W, W});
        TestUtil::WritePng(dir.File("red.png"), 2, 1, {R, R});
        TestUtil::WritePng(dir.File("blue.png"), 2, 1, {B, B});
    }

    std::unique_ptr<ImageFont> Make(const std::string& text) {
        auto font = std::make_unique<ImageFont>(&app, dir.Write("font.txt", text));
        EXPECT_TRUE(font->mFontData->mInitialized) << (app.popups.empty() ? "" : app.popups[0]);
        return font;
    }

    std::unique_ptr<MemoryImage> Canvas(int width, int height) { return TestUtil::MakeFilled(app, width, height, K); }
};

const char kOneLayer[] = "CreateLayer Main; LayerSetImage Main 'glyphs.png';"
                         "LayerSetImageMap Main ('A' 'B') ((0 0 2 2) (2 0 2 2));"
                         "LayerSetCharWidths Main ('A' 'B') (3 3); LayerSetAscent Main 2;";

TEST_F(ImageFontTest, OneLayerDrawsItsGlyphsExactly) {
    auto font = Make(kOneLayer);
    EXPECT_EQ(font->GetAscent(), 2);
    EXPECT_EQ(font->GetHeight(), 2); // the default height from the glyph rectangles
    EXPECT_EQ(font->StringWidth("AB"), 6);
    EXPECT_EQ(font->StringWidth("AxB"), 6); // unmapped characters have no width
    // Point size 0 and scale 1: the layer's own image, no scaled copy.
    ASSERT_EQ(font->mActiveLayerList.size(), 1u);
    EXPECT_FALSE(font->mActiveLayerList.front().mOwnsImage);

    auto canvas = Canvas(8, 3);
    Graphics g(canvas.get());
    g.SetColor(Color(255, 255, 255, 255));
    std::list<Rect> areas;
    int width = 0;
    font->DrawStringEx(&g, 1, 2, "AB", g.GetColor(), nullptr, &areas, &width);
    EXPECT_EQ(HexPixels(*canvas), HexList({K, R, G, K, W, W, K, K,  //
                                           K, B, Y, K, W, W, K, K,  //
                                           K, K, K, K, K, K, K, K}));
    EXPECT_EQ(width, 6);
    EXPECT_EQ(areas, (std::list<Rect>{Rect(1, 0, 2, 2), Rect(4, 0, 2, 2)}));
    EXPECT_FALSE(g.GetColorizeImages()); // restored
}

TEST_F(ImageFontTest, KerningAndSpacingFollowTheCharacter) {
    auto font = Make(std::string(kOneLayer) + "LayerSetKerningPairs Main ('AB') (-2); LayerSetSpacing Main 1;");
    EXPECT_EQ(font->CharWidthKern('B', 'A'), 2);
    EXPECT_EQ(font->StringWidth("AB"), 5);
    EXPECT_EQ(font->StringWidth("BA"), 7);
    int width = 0;
    auto canvas = Canvas(8, 2);
    Graphics g(canvas.get());
    font->DrawStringEx(&g, 0, 2, "AB", Color::White, nullptr, nullptr, &width);
    EXPECT_EQ(width, 5); // the last character gets no spacing after it
}

TEST_F(ImageFontTest, PointSizeScalesGlyphsPositionsAndWidths) {
    struct Case {
        int layerSize, fontSize;
        int charWidth, ascent, glyphWidth;
    };
    const Case cases[] = {{24, 12, 1, 1, 1}, {12, 18, 4, 3, 3}, {12, 12, 3, 2, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fontSize);
        auto font = Make(std::string(kOneLayer) + "LayerSetPointSize Main " + std::to_string(c.layerSize) +
                         "; SetDefaultPointSize " + std::to_string(c.fontSize) + ";");
        EXPECT_EQ(font->CharWidth('A'), c.charWidth);
        EXPECT_EQ(font->GetAscent(), c.ascent);
        const ActiveFontLayer& active = font->mActiveLayerList.front();
        EXPECT_EQ(active.mScaledCharImageRects[uint8_t('A')].mWidth, c.glyphWidth);
        EXPECT_EQ(active.mOwnsImage, c.layerSize != c.fontSize);
    }

    // Half size: each 2 x 2 glyph becomes one pixel, placed and advanced at half size.
    auto font = Make(std::string(kOneLayer) + "LayerSetPointSize Main 24; SetDefaultPointSize 12;"
                     "LayerSetOffset Main (4 0);");
    RecordingImage canvas;
    Graphics g(&canvas);
    font->DrawString(&g, 10, 7, "AB", Color::White, Rect());
    EXPECT_EQ(canvas.blits, (std::vector<Blit>{{12, 6, Rect(0, 0, 1, 1), Color::White, 0},
                                              {13, 6, Rect(1, 0, 1, 1), Color::White, 0}}));
}

TEST_F(ImageFontTest, ForcedWhiteScaledGlyphsKeepOnlyTheirAlpha) {
    auto font = Make(kOneLayer);
    font->mForceScaledImagesWhite = true;
    font->SetScale(2);
    font->EnsurePrepared();
    auto* scaled = dynamic_cast<MemoryImage*>(font->mActiveLayerList.front().mScaledImage);
    ASSERT_NE(scaled, nullptr);
    ASSERT_EQ(scaled->mWidth, 8);
    const uint32_t* bits = scaled->GetBits();
    for (int i = 0; i < scaled->mWidth * scaled->mHeight; ++i) EXPECT_EQ(bits[i] & 0xFFFFFF, 0xFFFFFFu) << i;
}

TEST_F(ImageFontTest, MetricsChangeOnlyOnceTheFontIsUsed) {
    auto font = Make(std::string(kOneLayer) + "LayerSetPointSize Main 12; SetDefaultPointSize 12;");
    EXPECT_EQ(font->GetHeight(), 2);
    font->SetPointSize(24);
    EXPECT_EQ(font->GetHeight(), 2);
    font->StringWidth("A");
    EXPECT_EQ(font->GetHeight(), 4);
    font->SetScale(0.5);
    font->EnsurePrepared();
    EXPECT_EQ(font->GetHeight(), 2);
}

TEST_F(ImageFontTest, LayersApplyByPointRangeAndTags) {
    auto font = Make("CreateLayer Open; LayerPointRange Open 10 -1;"
                     "CreateLayer Closed; LayerPointRange Closed 10 12;"
                     "CreateLayer Outline; LayerRequireTags Outline ('outline');"
                     "CreateLayer Big; LayerExcludeTags Big ('SMALL');");
    const FontData& data = *font->mFontData;
    auto active = [&] {
        font->EnsurePrepared();
        std::string names;
        for (const ActiveFontLayer& layer : font->mActiveLayerList)
            for (const auto& [name, base] : data.mFontLayerMap)
                if (base == layer.mBaseFontLayer) names += name + " ";
        return names;
    };
    const std::pair<int, const char*> sizes[] = {{9, "BIG "}, {10, "OPEN CLOSED BIG "}, {12, "OPEN CLOSED BIG "},
                                                 {13, "OPEN BIG "}};
    for (const auto& [size, names] : sizes) {
        font->SetPointSize(size);
        EXPECT_EQ(active(), names) << size;
    }
    EXPECT_TRUE(font->AddTag("outline"));
    EXPECT_FALSE(font->AddTag("OUTLINE"));
    EXPECT_TRUE(font->HasTag("Outline"));
    EXPECT_TRUE(font->AddTag("small"));
    EXPECT_EQ(active(), "OPEN OUTLINE ");
    EXPECT_TRUE(font->RemoveTag("Outline"));
    EXPECT_FALSE(font->RemoveTag("outline"));
    EXPECT_EQ(font->mTagVector, std::vector<std::string>{"SMALL"});
    EXPECT_EQ(active(), "OPEN ");
}

TEST_F(ImageFontTest, DrawOrderBucketsSpanTheWholeString) {
    // Each 'A' advances one pixel and draws two: neighbours overlap.
    struct Case {
        int redOrder, blueOrder;
        uint32_t overlap;
    };
    const Case cases[] = {{-10, 10, B}, {10, -10, R}, {300, 126, R}, {-200, -127, B}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.redOrder);
        auto font = Make("CreateLayer Red; LayerSetImage Red 'red.png'; LayerSetImageMap Red ('A') ((0 0 2 1));"
                         "LayerSetCharWidths Red ('A') (1); LayerSetAscent Red 1; CreateLayerFrom Blue Red;"
                         "LayerSetImage Blue 'blue.png'; LayerSetBaseOrder Red " + std::to_string(c.redOrder) +
                         "; LayerSetBaseOrder Blue " + std::to_string(c.blueOrder) + ";");
        auto canvas = Canvas(3, 1);
        Graphics g(canvas.get());
        font->DrawString(&g, 0, 1, "AA", Color::White, Rect());
        EXPECT_EQ(HexPixels(*canvas), HexList({c.overlap, c.overlap, c.overlap}));
    }
}

TEST_F(ImageFontTest, LayerColourMultipliesThenAddsAndSetsTheMode) {
    struct Case {
        const char* commands;
        Color color;
        int mode;
    };
    const Case cases[] = {
        {"LayerSetColorMult Main (1 0 0 1); LayerSetColorAdd Main (0 0 1 0);", Color(255, 0, 255, 255), 7},
        {"LayerSetColorMult Main (0.5 0 0 0.5); LayerSetColorAdd Main (0.9 0 0 0);", Color(255, 0, 0, 127), 7},
        {"LayerSetDrawMode Main 1;", Color(255, 255, 255, 255), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.commands);
        auto font = Make(std::string(kOneLayer) + c.commands);
        RecordingImage canvas;
        Graphics g(&canvas);
        g.SetColor(Color(1, 2, 3, 4));
        g.SetDrawMode(7);
        font->DrawString(&g, 0, 2, "B", Color::White, Rect());
        EXPECT_EQ(canvas.blits, (std::vector<Blit>{{0, 0, Rect(2, 0, 2, 2), c.color, c.mode}}));
        EXPECT_EQ(g.GetColor(), Color(1, 2, 3, 4));
        EXPECT_EQ(g.GetDrawMode(), 7);
    }
}

TEST_F(ImageFontTest, OneCallQueuesAtMost4096Glyphs) {
    auto font = Make(kOneLayer);
    auto canvas = Canvas(4, 2);
    Graphics g(canvas.get());
    std::list<Rect> areas;
    int width = 0;
    font->DrawStringEx(&g, 0, 2, std::string(5000, 'A'), Color::White, nullptr, &areas, &width);
    EXPECT_EQ(areas.size(), 4096u);
    EXPECT_EQ(width, 4096 * 3);
}

TEST_F(ImageFontTest, CopiesShareDataAndOwnTheirScaledImages) {
    auto font = Make(std::string(kOneLayer) + "Define Size (1 2); SetDefaultPointSize 12;");
    font->SetScale(2);
    EXPECT_EQ(font->GetDefine("size"), "(1, 2)");
    EXPECT_EQ(font->GetDefine("none"), "");
    font->EnsurePrepared();
    std::unique_ptr<Font> copy(font->Duplicate());
    auto* imageCopy = static_cast<ImageFont*>(copy.get());
    EXPECT_EQ(imageCopy->mFontData, font->mFontData);
    EXPECT_EQ(font->mFontData->mRefCount, 2);
    ASSERT_EQ(imageCopy->mActiveLayerList.size(), 1u);
    EXPECT_NE(imageCopy->mActiveLayerList.front().mScaledImage, font->mActiveLayerList.front().mScaledImage);

    const Image* scaled = imageCopy->mActiveLayerList.front().mScaledImage;
    EXPECT_EQ(scaled->mWidth, 8);
    EXPECT_EQ(scaled->mHeight, 4);

    // The copy outlives the original and still draws from its own image.
    font.reset();
    EXPECT_EQ(imageCopy->mFontData->mRefCount, 1);
    RecordingImage canvas;
    Graphics g(&canvas);
    copy->DrawString(&g, 0, 4, "AB", Color::White, Rect());
    EXPECT_EQ(canvas.blits.size(), 2u);
}

TEST_F(ImageFontTest, LegacyFontScalesThroughItsApplication) {
    auto image = TestUtil::MakeFilledForFont(app, 7, 2);
    ImageFont font(image.get(), dir.Write("font.dat", "5 2\nA3 B4\n"));
    ASSERT_TRUE(font.mFontData->mInitialized);
    EXPECT_EQ(font.StringWidth("ab"), 7);
    font.SetScale(2);
    EXPECT_EQ(font.StringWidth("ab"), 14);
    RecordingImage canvas;
    Graphics g(&canvas);
    font.DrawString(&g, 0, 4, "ab", Color::White, Rect());
    EXPECT_EQ(canvas.blits, (std::vector<Blit>{{0, 0, Rect(0, 0, 6, 4), Color::White, 0},
                                              {6, 0, Rect(6, 0, 8, 4), Color::White, 0}}));
}

TEST_F(ImageFontTest, AbsurdDescriptorNumbersSaturateInsteadOfOverflowing) {
    auto font = Make("CreateLayer M; LayerSetCharWidths M ('A') (2147483647); LayerSetSpacing M 2147483647;"
                     "LayerSetOffset M (2147483647 -2147483648); LayerSetAscent M -2147483648;");
    const int limit = 1 << 24;
    EXPECT_EQ(font->CharWidth('A'), limit);
    EXPECT_EQ(font->StringWidth("AAAA"), limit);
    RecordingImage canvas;
    Graphics g(&canvas);
    g.SetFont(font.get());
    EXPECT_EQ(g.WriteString("A^ff0000^A^00ff00^A", 0, 0), 3 * limit);
    g.GetWordWrappedHeight(100, "A A A A");
}

TEST_F(ImageFontTest, FailedFontMeasuresNothingAndDrawsNothing) {
    ImageFont font(&app, dir.Write("font.txt", "Nonsense;"));
    EXPECT_FALSE(font.mFontData->mInitialized);
    EXPECT_EQ(font.StringWidth("AB"), 0);
    auto canvas = Canvas(2, 2);
    Graphics g(canvas.get());
    int width = -1;
    font.DrawStringEx(&g, 0, 2, "AB", Color::White, nullptr, nullptr, &width);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(HexPixels(*canvas), HexList({K, K, K, K}));
}

} // namespace
} // namespace Kivo
