#include <gtest/gtest.h>

#include <cstdio>
#include <unistd.h>

#include "engine/app/KivoAppBase.h"
#include "engine/app/ResourceManager.h"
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

// The manifest is read from the working folder, where start-up has put the program.
TEST(ResourceManifestTest, ReadFromTheWorkingFolderAndErrorsShown) {
    TempDir dir;
    dir.Write("data/properties/resources.xml",
              "<ResourceManifest><Resources id=\"Init\"><Image id=\"IMAGE_LOGO\" path=\"logo.png\"/>"
              "</Resources></ResourceManifest>");
    char previous[4096];
    ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
    ASSERT_EQ(chdir(dir.Path().c_str()), 0);
    PopupApp app;
    ASSERT_NE(app.mResourceManager, nullptr);
    app.LoadResourceManifest();
    EXPECT_EQ(app.mResourceManager->GetNumResources("Init"), 1);
    EXPECT_TRUE(app.popups.empty());

    EXPECT_FALSE(app.mResourceManager->LoadGroup("Init")); // logo.png does not exist
    app.ShowResourceError(); // without the exit flag the program goes on
    ASSERT_EQ(app.popups.size(), 1u);
    EXPECT_EQ(app.popups[0], app.mResourceManager->GetErrorText());
    EXPECT_EQ(app.popups[0].rfind("Failed to load image: ", 0), 0u) << app.popups[0];
    ASSERT_EQ(chdir(previous), 0);
}

TEST(ResourceManifestDeathTest, UnreadableManifestEndsTheProgramWithZero) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TempDir dir;
    EXPECT_EXIT(
        {
            // The child's own folder (it runs this body again) would outlive its exit: it removes
            // the folder once inside, and a removed folder holds no manifest either. Windows
            // removes no folder that is a process's current one: there the empty folder stays.
            if (chdir(dir.Path().c_str()) != 0) std::_Exit(3);
            rmdir(dir.Path().c_str());
            struct ShowingApp : KivoAppBase {
                void ShowPopup(const std::string& text) override { std::fprintf(stderr, "popup: %s\n", text.c_str()); }
            } app;
            app.LoadResourceManifest();
            std::_Exit(4); // not reached
        },
        ::testing::ExitedWithCode(0), "popup: Resource file not found: data.properties.resources.xml");
}

} // namespace
} // namespace Kivo
