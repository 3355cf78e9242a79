#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/TempDir.h"
#include "tools/artgen/ArtSpec.h"

namespace ArtGen {
namespace {

class ArtSpecTest : public ::testing::Test {
protected:
    Kivo::Test::TempDir dir;
    SettingsIndex settings;

    void SetUp() override {
        std::string error;
        ASSERT_TRUE(settings.Read(dir.Write("settings.xml",
                                            "<Settings><Buttons><Medium_0 pic_wid=\"150\" pic_hei=\"40\"/></Buttons>"
                                            "<MainMenu><Start pic_wid=\"200\"/><Start pic_wid=\"210\"/></MainMenu>"
                                            "</Settings>"),
                                  error))
            << error;
    }

    bool Read(const std::string& image, std::vector<ImageSpec>& out, std::string& error) {
        return ReadArtFile(dir.Write("art.xml", "<Art>" + image + "</Art>"), settings, out, error);
    }
};

// A size may name a settings value, with an offset; the later of two equal elements wins.
TEST_F(ArtSpecTest, SizesComeFromTheSettings) {
    struct Case {
        std::string w, h;
        int width, height;
    };
    const Case cases[] = {{"64", "32", 64, 32},
                          {"@Settings/Buttons/Medium_0.pic_wid", "@Settings/Buttons/Medium_0.pic_hei", 150, 40},
                          {"@Settings/Buttons/Medium_0.pic_wid+2", "@Settings/Buttons/Medium_0.pic_hei-8", 152, 32},
                          {"@Settings/MainMenu/Start.pic_wid", "10", 210, 10}};
    for (const Case& c : cases) {
        std::vector<ImageSpec> specs;
        std::string error;
        ASSERT_TRUE(Read("<Image file=\"a.png\" painter=\"button\" w=\"" + c.w + "\" h=\"" + c.h + "\"/>", specs, error))
            << error;
        ASSERT_EQ(specs.size(), 1u);
        EXPECT_EQ(specs[0].width, c.width) << c.w;
        EXPECT_EQ(specs[0].height, c.height) << c.h;
    }
}

TEST_F(ArtSpecTest, ACelSizeMakesTheGrid) {
    std::vector<ImageSpec> specs;
    std::string error;
    ASSERT_TRUE(Read("<Image file=\"b.png\" painter=\"checkbox\" cols=\"2\" rows=\"3\" cel_w=\"32\" cel_h=\"@Settings/Buttons/Medium_0.pic_hei\"/>",
                     specs, error))
        << error;
    ASSERT_EQ(specs.size(), 1u);
    EXPECT_EQ(specs[0].width, 64);
    EXPECT_EQ(specs[0].height, 120);
}

// A description that names a missing value or lacks a size is refused with its line.
TEST_F(ArtSpecTest, BadDescriptionsAreRefused) {
    struct Case {
        std::string image, message;
    };
    const Case cases[] = {
        {"<Image file=\"a.png\" painter=\"p\" w=\"@Settings/Buttons/Big_0.pic_wid\" h=\"4\"/>", "not found"},
        {"<Image file=\"a.png\" painter=\"p\" w=\"@Settings/Buttons/Medium_0\" h=\"4\"/>", "without attribute"},
        {"<Image file=\"a.png\" painter=\"p\" h=\"4\"/>", "needs file, painter, a size"},
        {"<Image painter=\"p\" w=\"4\" h=\"4\"/>", "needs file, painter, a size"},
        {"<Image file=\"a.png\" painter=\"p\" w=\"4\" h=\"4\" cols=\"0\"/>", "cel grid"},
        {"<Icon file=\"a.ico\" painter=\"p\"/>", "needs file, painter, a size"},
    };
    for (const Case& c : cases) {
        std::vector<ImageSpec> specs;
        std::string error;
        EXPECT_FALSE(Read(c.image, specs, error)) << c.image;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_NE(error.find("line"), std::string::npos) << error;
    }
}

// The game finds pictures whatever their case, so two entries naming one file in
// different case, in one description or in two, are refused with both places.
TEST_F(ArtSpecTest, TwoEntriesWritingOneFileAreRefused) {
    struct Case {
        std::string first, second;
        bool distinct;
    };
    const Case cases[] = {
        {"images/gui/Map/info_bonus.png", "images/gui/Map/info_bonus.png", false},
        {"images/gui/Map/info_bonus.png", "images/gui/map/INFO_BONUS.png", false},
        {"images/gui/Map/info_bonus.png", "images/gui/Map/info_bonus_2.png", true},
    };
    const auto entry = [](const std::string& file) {
        return "<Image file=\"" + file + "\" painter=\"window\" w=\"4\" h=\"4\"/>";
    };
    for (const Case& c : cases) {
        std::vector<ImageSpec> specs;
        std::string error;
        ASSERT_TRUE(ReadArtFile(dir.Write("one.xml", "<Art>" + entry(c.first) + "</Art>"), settings, specs, error));
        ASSERT_TRUE(ReadArtFile(dir.Write("two.xml", "<Art>\n" + entry(c.second) + "</Art>"), settings, specs, error));
        EXPECT_EQ(CheckDistinctOutputs(specs, error), c.distinct) << c.second;
        if (!c.distinct) {
            EXPECT_NE(error.find("one.xml line 1"), std::string::npos) << error;
            EXPECT_NE(error.find("two.xml line 2"), std::string::npos) << error;
        }
    }
}

TEST(ArtOutputsTest, DroppedOutputsAreThoseTheLastIndexListedAndNoSpecWrites) {
    std::vector<ImageSpec> specs(2);
    specs[0].file = "images/a.png";
    specs[1].file = "app.ico";
    const std::string oldIndex = "images/a.png 1 1\n"
                                 "images/stage_1.png 6 1\n" // renamed since
                                 "app.ico 1 1 icon\n"
                                 "\n"
                                 "../outside.png 1 1\n"
                                 "/etc/passwd 1 1\n"
                                 "images/A.png 1 1\n"; // another case is another file on disk
    EXPECT_EQ(DroppedOutputs(oldIndex, specs), (std::vector<std::string>{"images/stage_1.png", "images/A.png"}));
    EXPECT_TRUE(DroppedOutputs("", specs).empty());
}

} // namespace
} // namespace ArtGen
