#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/foundation/PakInterface.h"
#include "engine/graphics/FontData.h"
#include "engine/graphics/MemoryImage.h"
#include "tests/support/FontTestUtil.h"
#include "tests/support/TempDir.h"

namespace Kivo {
namespace {

class FontDataTest : public ::testing::Test {
protected:
    TestUtil::PopupApp app;
    Kivo::Test::TempDir dir;

    FontDataTest() { TestUtil::WritePng(dir.File("glyphs.png"), 8, 4, std::vector<uint32_t>(32, 0xFFFFFFFF)); }

    // A fresh font data loaded from the descriptor text.
    std::unique_ptr<FontData> Load(const std::string& text) {
        auto data = std::make_unique<FontData>();
        data->Load(&app, dir.Write("font.txt", text));
        return data;
    }
};

const char kPreamble[] = "CreateLayer Main; LayerSetImage Main 'glyphs.png'; CreateLayer Bare;\n";

TEST_F(FontDataTest, FailingCommandsReportAndStopTheRead) {
    struct Case {
        const char* command;
        const char* message;
    };
    const Case cases[] = {
        {"Frobnicate 1", "Unknown Command"},
        {"SetDefaultPointSize", "Invalid Number of Parameters"},
        {"SetDefaultPointSize 1 2", "Invalid Number of Parameters"},
        {"Define 3D 1", "Invalid Paramater Type"},
        {"Define -X 1", "Invalid Paramater Type"},
        {"Define Five 5; SetDefaultPointSize Five", "Invalid Paramater Type"},
        {"SetDefaultPointSize '5'", "Invalid Paramater Type"},
        {"LayerSetDrawMode Main 2", "Invalid Paramater Type"},
        {"LayerSetDrawMode Main -1", "Invalid Paramater Type"},
        {"LayerSetColorMult Main (1 0 0)", "Invalid Paramater Type"},
        {"LayerSetOffset Main (1 2 3)", "Invalid Paramater Type"},
        {"LayerSetCharWidths Main ('a' 'bc') (1 2)", "Invalid Paramater Type"},
        {"LayerSetCharWidths Main ('a' 'b') (1)", "List Size Mismatch"},
        {"LayerSetAscent Nope 3", "Undefined Layer"},
        {"LayerSetImage Main 'missing.png'", "Failed to Load Image"},
        {"LayerSetImageMap Bare ('a') ((0 0 1 1))", "Layer image not set"},
        {"LayerSetImageMap Main ('a') ((0 0 9 4))", "Image rectangle out of bounds"},
        {"LayerSetImageMap Main ('a') ((-1 0 1 1))", "Image rectangle out of bounds"},
        {"LayerSetImageMap Main ('a') ((4 0 -2 1))", "Image rectangle out of bounds"},
        {"LayerSetImageMap Main ('a') (nothing)", "Unable to Dereference \"nothing\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        app.popups.clear();
        auto data = Load(std::string(kPreamble) + c.command + ";\nSetDefaultPointSize 9;");
        EXPECT_FALSE(data->mInitialized);
        EXPECT_EQ(data->mDefaultPointSize, 0); // the command after the failure never ran
        ASSERT_FALSE(app.popups.empty());
        const std::string expected =
            "Font Descriptor Error in " + dir.File("font.txt") + "\r\n" + c.message + " on Line 2:";
        EXPECT_EQ(app.popups[0].substr(0, expected.size()), expected);
    }
}

TEST_F(FontDataTest, WhileConfinedARootedImageNameIsRefused) {
    struct Confined {
        Confined() { SetRelativePathsConfined(true); }
        ~Confined() { SetRelativePathsConfined(false); }
    } confined;
    // The name beside the descriptor loads (here the descriptor's own folder is a rooted one).
    EXPECT_TRUE(Load(kPreamble)->mInitialized);
    const std::string rooted = dir.File("glyphs.png");
    auto data = Load("CreateLayer Main; LayerSetImage Main '" + rooted + "';");
    EXPECT_FALSE(data->mInitialized);
    ASSERT_FALSE(app.popups.empty());
    const std::string expected = "Font Descriptor Error in " + dir.File("font.txt") + "\r\nImage path '" + rooted +
                                 "' leaves the game folder on Line 1:";
    EXPECT_EQ(app.popups[0].substr(0, expected.size()), expected);
}

TEST_F(FontDataTest, MessageCarriesLineAndCommand) {
    Load("CreateLayer Main;\n\nLayerSetAscent\n  Nope 3;");
    const std::string header = "Font Descriptor Error in " + dir.File("font.txt") + "\r\n";
    EXPECT_EQ(app.popups, (std::vector<std::string>{
                              header + "Undefined Layer on Line 3:\r\n\r\nLayerSetAscent\n  Nope 3",
                              header + "Invalid Paramater Type on Line 3:\r\n\r\nLayerSetAscent\n  Nope 3"}));

    // Without an application nothing is shown, and the read fails all the same.
    app.popups.clear();
    FontData data;
    data.Load(nullptr, dir.File("font.txt"));
    EXPECT_FALSE(data.mInitialized);
    EXPECT_TRUE(app.popups.empty());
}

TEST_F(FontDataTest, CommandsFillTheLayers) {
    auto data = Load(std::string(kPreamble) +
                     "createhorzspanrectlist Rects (0 0 0 3) (2 3 3);\n"
                     "Define Chars ('a' 'b' 'c');\n"
                     "Define Quoted 'x';\n"
                     "LAYERSETIMAGEMAP main Chars Rects;\n"
                     "LayerSetCharOffsets Main ('b') ((0 1));\n"
                     "LayerSetImageMap Main ('d') ((6 0 2 4));\n"
                     "LayerSetCharWidths Main Chars (4 5 6);\n"
                     "LayerSetKerningPairs Main ('ab' 'ba') (200 -3);\n"
                     "LayerSetColorMult Main (1 0.5 0 1);\n"
                     "LayerSetColorAdd Main 0xFF00;\n"
                     "LayerSetDrawMode Main 1; LayerSetSpacing Main 2; LayerSetBaseOrder Main -4;\n"
                     "LayerSetCharOrders Main ('c') (7);\n"
                     "LayerRequireTags Main ('bold'); LayerExcludeTags Main ('Small');\n"
                     "LayerPointRange Main 10 -1; LayerSetPointSize Main 12; SetDefaultPointSize 12;\n"
                     "SetCharMap ('A' 'B') ('a' 'b');\n"
                     "CreateLayerFrom Copy Main;\n"
                     "CreateLayer MAIN;\n");
    ASSERT_TRUE(data->mInitialized);
    EXPECT_EQ(app.popups.size(), 1u); // the second Main
    EXPECT_NE(app.popups[0].find("Layer Already Exists"), std::string::npos);
    EXPECT_EQ(data->mFontLayerList.size(), 4u);

    const FontLayer& main = *data->mFontLayerMap.at("MAIN");
    EXPECT_EQ(main.mCharData[uint8_t('a')].mImageRect, Rect(0, 0, 2, 3));
    EXPECT_EQ(main.mCharData[uint8_t('b')].mImageRect, Rect(2, 0, 3, 3));
    EXPECT_EQ(main.mCharData[uint8_t('c')].mImageRect, Rect(5, 0, 3, 3)); // reaches the right edge exactly
    EXPECT_EQ(main.mDefaultHeight, 4); // recomputed over every character, 'b' with its offset included
    EXPECT_EQ(main.mCharData[uint8_t('b')].mWidth, 5);
    EXPECT_EQ(main.mCharData[uint8_t('a')].mKerningOffsets[uint8_t('b')], -56);
    EXPECT_EQ(main.mCharData[uint8_t('b')].mKerningOffsets[uint8_t('a')], -3);
    EXPECT_EQ(main.mColorMult, Color(255, 127, 0, 255));
    EXPECT_EQ(main.mColorAdd, Color(0, 255, 0, 255)); // an alpha byte of 0 reads as 255
    EXPECT_EQ(main.mDrawMode, 1);
    EXPECT_EQ(main.mSpacing, 2);
    EXPECT_EQ(main.mBaseOrder, -4);
    EXPECT_EQ(main.mCharData[uint8_t('c')].mOrder, 7);
    EXPECT_EQ(main.mRequiredTags, std::vector<std::string>{"BOLD"});
    EXPECT_EQ(main.mExcludedTags, std::vector<std::string>{"SMALL"});
    EXPECT_EQ(main.mMinPointSize, 10);
    EXPECT_EQ(main.mMaxPointSize, -1);
    EXPECT_EQ(data->mCharMap[uint8_t('A')], 'a');
    EXPECT_EQ(data->mCharMap[uint8_t('Z')], 'Z');
    EXPECT_EQ(data->mDefaultPointSize, 12);

    const FontLayer& copy = *data->mFontLayerMap.at("COPY");
    EXPECT_EQ(copy.mCharData[uint8_t('b')].mImageRect, main.mCharData[uint8_t('b')].mImageRect);
    EXPECT_EQ(copy.mImage.GetImage(), main.mImage.GetImage());

    EXPECT_EQ(DescParser::DataElementToString(data->FindDefine("rects")), "((0, 0, 2, 3), (2, 0, 3, 3), (5, 0, 3, 3))");
    EXPECT_EQ(DescParser::DataElementToString(data->FindDefine("chars")), "(a, b, c)");
    EXPECT_EQ(DescParser::DataElementToString(data->FindDefine("quoted")), "'x'"); // keeps its quotes
}

TEST_F(FontDataTest, ColorChannelsOutsideZeroToOneAreClamped) {
    auto data = Load(std::string(kPreamble) + "LayerSetColorMult Main (2147483647 -3 1.5 0.2);\n");
    ASSERT_TRUE(data->mInitialized);
    EXPECT_EQ(data->mFontLayerMap.at("MAIN")->mColorMult, Color(255, 0, 255, 51));
}

TEST_F(FontDataTest, QuotedDefineIsNoCharInsideAList) {
    auto data = Load(std::string(kPreamble) + "Define Q 'x'; LayerSetCharWidths Main (Q) (3);");
    EXPECT_FALSE(data->mInitialized);
    ASSERT_FALSE(app.popups.empty());
    EXPECT_NE(app.popups[0].find("Invalid Paramater Type"), std::string::npos);
    // As a text argument the quotes go: the image loads.
    EXPECT_TRUE(Load("Define File 'glyphs.png'; CreateLayer L; LayerSetImage L File;")->mInitialized);
}

TEST_F(FontDataTest, LegacyMetricsFile) {
    auto image = TestUtil::MakeFilledForFont(app, 7, 10);
    FontData data;
    ASSERT_TRUE(data.LoadLegacy(image.get(), dir.Write("font.dat", "5 12\nA3 B4\n")));
    const FontLayer& layer = data.mFontLayerList.front();
    EXPECT_EQ(data.mApp, &app);
    EXPECT_EQ(layer.mCharData[uint8_t(' ')].mWidth, 5);
    EXPECT_EQ(layer.mAscent, 12);
    EXPECT_EQ(layer.mCharData[uint8_t('A')].mImageRect, Rect(0, 0, 3, 10));
    EXPECT_EQ(layer.mCharData[uint8_t('B')].mImageRect, Rect(3, 0, 4, 10));
    EXPECT_EQ(layer.mCharData[uint8_t('B')].mWidth, 4);
    EXPECT_EQ(data.mCharMap[uint8_t('a')], 'A');
    EXPECT_EQ(data.mCharMap[uint8_t('b')], 'B');
    EXPECT_EQ(data.mCharMap[uint8_t('c')], 'c');
    EXPECT_FALSE(data.LoadLegacy(image.get(), dir.File("font.dat"))); // already initialised

    for (const char* bad : {"5 12\nA3 B-2\n", "5 12\nA3 B5\n"}) {
        FontData broken;
        EXPECT_FALSE(broken.LoadLegacy(image.get(), dir.Write("bad.dat", bad))) << bad;
        EXPECT_FALSE(broken.mInitialized);
    }
    FontData missing;
    EXPECT_FALSE(missing.LoadLegacy(image.get(), dir.File("none.dat")));
}

} // namespace
} // namespace Kivo
