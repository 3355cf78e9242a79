#include <gtest/gtest.h>

#include "engine/app/KivoAppBase.h"
#include "engine/foundation/Buffer.h"
#include "tests/support/TempDir.h"

namespace Kivo {
namespace {

using ::Kivo::Test::ReadWholeFile;
using ::Kivo::Test::TempDir;

// Popups are counted instead of shown.
class PopupApp : public KivoAppBase {
public:
    std::vector<std::string> popups;
    void ShowPopup(const std::string& text) override { popups.push_back(text); }
};

TEST(StringTableTest, FileWithABadEntryKeepsWhatCameBefore) {
    PopupApp app;
    EXPECT_FALSE(app.LoadPropertiesFile(KIVO_SOURCE_DIR "/tests/fixtures/app/strings.xml"));
    ASSERT_EQ(app.popups.size(), 1u);
    EXPECT_NE(app.popups[0].find("Invalid Integer Value: 'three' on Line 9"), std::string::npos) << app.popups[0];

    EXPECT_EQ(app.GetString("IDS_TITLE"), "Second"); // the later entry wins
    EXPECT_EQ(app.GetString("ids_title"), "lower");  // case matters
    EXPECT_EQ(app.mIntProperties.at("LIVES"), 3);
    EXPECT_TRUE(app.mBoolProperties.at("FAST"));
    EXPECT_EQ(app.GetString("IDS_AFTER", "missing"), "missing");
    EXPECT_EQ(app.GetString("DIALOG_BUTTON_OK"), "OK"); // the built-in texts stay
}

TEST(StringTableTest, MissingAndSignedFiles) {
    TempDir dir;
    const std::string good = dir.Write("good.xml", "<Properties><String id=\"A\">a</String></Properties>");
    PopupApp app;
    EXPECT_TRUE(app.LoadPropertiesFile(dir.File("none.xml"), false));
    EXPECT_TRUE(app.popups.empty());
    EXPECT_FALSE(app.LoadPropertiesFile(dir.File("none.xml"), true));
    EXPECT_FALSE(app.LoadPropertiesFile(good, true, true)); // no signature is ever valid
    EXPECT_EQ(app.GetString("A"), "");
    const std::vector<std::string> expected = {"Unable to open properties file " + dir.File("none.xml"),
                                               "Signature check failed on " + good + "'"};
    EXPECT_EQ(app.popups, expected);
}

TEST(StringTableTest, WholeFileRead) {
    TempDir dir;
    const std::string path = dir.Write("data.bin", std::string("a\0b", 3));
    KivoAppBase app;
    Buffer buffer;
    ASSERT_TRUE(app.ReadBufferFromFile(path, &buffer));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(buffer.GetDataPtr()), size_t(buffer.GetDataLen())),
              std::string("a\0b", 3));
    EXPECT_FALSE(app.ReadBufferFromFile(dir.File("none"), &buffer));
    EXPECT_EQ(buffer.GetDataLen(), 3); // unchanged by the failed read
}

} // namespace
} // namespace Kivo
