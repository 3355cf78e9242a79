#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/KivoAppBase.h"
#include "engine/app/ResourceManager.h"
#include "engine/display/DDInterface.h"
#include "engine/foundation/PakInterface.h"
#include "engine/graphics/Font.h"
#include "engine/graphics/MemoryImage.h"
#include "engine/graphics/imagelib/ImageLib.h"
#include "engine/platform/SystemFont.h"
#include "engine/sound/SoundManager.h"
#include "tests/support/TempDir.h"

namespace Kivo {
namespace {

// Keeps what the resource manager asks of it; every name but "missing" loads.
class FakeSoundManager : public SoundManager {
public:
    std::map<unsigned, std::string> loaded;
    std::map<unsigned, double> baseVolumes;
    std::map<unsigned, int> basePans;
    int nextFree = 0;

    bool Initialized() override { return true; }
    int LoadSound(const std::string&) override { return -1; }
    bool LoadSound(unsigned id, const std::string& name) override {
        if (name.find("missing") != std::string::npos) return false;
        loaded[id] = name;
        return true;
    }
    void ReleaseSound(unsigned id) override { loaded.erase(id); }
    void SetVolume(double) override {}
    bool SetBaseVolume(unsigned id, double volume) override { return baseVolumes[id] = volume, true; }
    bool SetBasePan(unsigned id, int pan) override { return basePans[id] = pan, true; }
    SoundInstance* GetSoundInstance(unsigned) override { return nullptr; }
    void ReleaseSounds() override { loaded.clear(); }
    void ReleaseChannels() override {}
    double GetMasterVolume() override { return 1; }
    void SetMasterVolume(double) override {}
    void NoOp() override {}
    void SetCooperativeWindow(void*, bool) override {}
    void StopAllSounds() override {}
    int GetFreeSoundId() override { return nextFree < 4 ? nextFree++ : -1; }
    int GetNumSounds() override { return int(loaded.size()); }
};

class ResourceManagerTest : public ::testing::Test {
protected:
    Kivo::Test::TempDir dir;
    KivoAppBase app;
    FakeSoundManager* sounds;
    std::unique_ptr<ResourceManager> manager;

    ResourceManagerTest() {
        app.mDDInterface = std::make_unique<DDInterface>(&app);
        app.mDDInterface->SetFormat32();
        auto fake = std::make_unique<FakeSoundManager>();
        sounds = fake.get();
        app.mSoundManager = std::move(fake);
        manager = std::make_unique<ResourceManager>(&app);
    }
    ~ResourceManagerTest() override { manager.reset(); }

    static void SetUpTestSuite() {
        Platform::RegisterFontFile("Pinned Sans", KIVO_SOURCE_DIR "/tests/fixtures/fonts/LiberationSans-Regular.ttf");
    }
    static void TearDownTestSuite() { Platform::RegisterFontFile("Pinned Sans", ""); }

    // A PNG whose every pixel is the colour; returns its path.
    std::string Png(const std::string& name, int width, int height, uint32_t color) {
        ImageLib::Image image(width, height);
        for (int i = 0; i < width * height; ++i) image.GetBits()[i] = color;
        const std::string path = dir.File(name);
        EXPECT_TRUE(ImageLib::WritePNGImage(path, image));
        return path;
    }

    bool Read(const std::string& body, const std::string& name = "res.xml") {
        return manager->ReadManifestFile(dir.Write(name, "<ResourceManifest>\n" + body + "</ResourceManifest>\n"));
    }
};

TEST_F(ResourceManagerTest, ManifestErrorsCarryLineAndFile) {
    struct Case {
        const char* text;
        const char* error; // before " on Line "
        int line;
    };
    const Case cases[] = {
        {"<Resources id=\"Init\">\n<Image path=\"a.png\"/>\n</Resources>\n", "Expecting ResourceManifest tag", 1},
        {"<ResourceManifest>\n<Resources id=\"Init\">\n<Image id=\"A\"/>\n", "No path specified.", 3},
        {"<ResourceManifest>\n<Resources id=\"G\">\n<Image path=\"a.png\"/>\n<Image path=\"x/a.jpg\"/>\n",
         "Resource already defined.", 4},
        {"<ResourceManifest>\n<Resources id=\"G\">\n<Image path=\"a.png\"><Image path=\"b.png\"/></Image>\n",
         "Unexpected element found.", 3},
        {"<ResourceManifest>\n<Resources id=\"G\">\n<Image path=\"a.png\">text</Image>\n", "Unexpected element found.", 3},
        {"<ResourceManifest>\n<Resources id=\"G\">\n<Image path=\"a.png\" anim=\"bounce\"/>\n", "Invalid animation type.",
         3},
        {"<ResourceManifest>\n<Resources>\n", "No id specified.", 2},
        {"<ResourceManifest>\n<Groups id=\"G\">\n", "Invalid Section 'Groups'", 2},
        {"<ResourceManifest>\n<Resources id=\"G\">\n<Music path=\"m.ogg\"/>\n", "Invalid Section 'Music'", 3},
        {"<ResourceManifest>\nstray\n<Resources id=\"G\">\n", "Element Not Expected 'stray'", 3},
        {"<ResourceManifest>\n<Resources id=\"G\">\n<Font path=\"!sys:Arial\" size=\"0\"/>\n",
         "SysFont needs point size", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ResourceManager fresh(&app);
        const std::string path = dir.Write("case.xml", c.text);
        EXPECT_FALSE(fresh.ReadManifestFile(path));
        EXPECT_TRUE(fresh.HadError());
        EXPECT_EQ(fresh.GetErrorText(),
                  std::string(c.error) + " on Line " + std::to_string(c.line) + " in File '" + path + "'");
    }
    ResourceManager fresh(&app);
    EXPECT_FALSE(fresh.ReadManifestFile(dir.File("none.xml")));
    EXPECT_EQ(fresh.GetErrorText().rfind("Resource file not found: " + dir.File("none.xml"), 0), 0u);
}

TEST_F(ResourceManagerTest, WhileConfinedPathsOutsideTheGameFolderAreRefused) {
    struct Confined {
        Confined() { SetRelativePathsConfined(true); }
        ~Confined() { SetRelativePathsConfined(false); }
    } confined;
    struct Case {
        const char* entries;
        const char* error; // empty: read
    };
    const Case cases[] = {
        {"<Image path=\"/srv/a.png\"/>", "Path '/srv/a.png' leaves the game folder."},
        {"<SetDefaults path=\"/srv\"/><Image path=\"a.png\"/>", "Path '/srv/a.png' leaves the game folder."},
        {"<Sound path=\"C:\\a.ogg\"/>", "Path 'C:\\a.ogg' leaves the game folder."},
        {"<Image path=\"../a.png\"/>", "Path '../a.png' leaves the game folder."},
        {"<Image path=\"a.png\" alphaimage=\"../../b.png\"/>", "Path '../../b.png' leaves the game folder."},
        {"<Image path=\"data/../data/a.png\"/>", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entries);
        ResourceManager fresh(&app);
        const std::string path = dir.Write("case.xml", std::string("<ResourceManifest>\n<Resources id=\"G\">\n") + c.entries +
                                                           "\n</Resources>\n</ResourceManifest>\n");
        EXPECT_EQ(fresh.ReadManifestFile(path), *c.error == '\0');
        EXPECT_EQ(fresh.GetErrorText(), *c.error ? std::string(c.error) + " on Line 3 in File '" + path + "'" : "");
    }
}

TEST_F(ResourceManagerTest, FailingEntriesStayOrGoAsRead) {
    // An invalid animation keeps the entry registered; a repeated id keeps the first.
    EXPECT_FALSE(Read("<Resources id=\"G\"><Image path=\"a.png\"/><Image path=\"b.png\" anim=\"x\"/></Resources>"));
    EXPECT_EQ(manager->GetNumImages("G"), 2);
    ResourceManager second(&app);
    EXPECT_FALSE(second.ReadManifestFile(
        dir.Write("dup.xml", "<ResourceManifest><Resources id=\"G\"><Image path=\"one/a.png\"/>"
                             "<Image path=\"two/a.png\"/></Resources></ResourceManifest>")));
    ASSERT_EQ(second.GetImageMap().count("a"), 1u);
    EXPECT_EQ(second.GetImageMap().at("a")->mPath, "one/a.png");
}

TEST_F(ResourceManagerTest, DefaultsAndIds) {
    ASSERT_TRUE(Read("<!-- the defaults hold across groups -->\n"
                     "<Resources id=\"A\">\n"
                     "  <SetDefaults path=\"images\\\" idprefix=\"IMAGE_/\"/>\n"
                     "  <Image path=\"foo.png\"/>\n"
                     "  <!-- skipped -->\n"
                     "  <Image path=\"bar.png\" id=\"BAR\"/>\n"
                     "</Resources>\n"
                     "<Resources id=\"B\">\n"
                     "  <Image path=\"a.b/c\"/>\n"
                     "  <Image path=\"c.tar.gz\"/>\n"
                     "  <Image path=\"!program\" id=\"PROG\"/>\n"
                     "  <Sound path=\"c.tar.gz\"/>\n"
                     "  <Image path=\"Logo.png\" id=\"Logo\"/><Image path=\"logo2.png\" id=\"LOGO\"/>\n"
                     "</Resources>\n"));
    const auto& images = manager->GetImageMap();
    EXPECT_EQ(images.at("IMAGE_foo")->mPath, "images/foo.png");
    EXPECT_EQ(images.at("IMAGE_BAR")->mPath, "images/bar.png");
    EXPECT_EQ(images.at("IMAGE_c")->mPath, "images/a.b/c");
    EXPECT_EQ(images.at("IMAGE_c.tar")->mGroup, "B");
    EXPECT_EQ(images.at("IMAGE_PROG")->mPath, "!program");
    EXPECT_TRUE(images.at("IMAGE_PROG")->mFromProgram);
    EXPECT_EQ(manager->GetSoundMap().count("IMAGE_c.tar"), 1u); // another kind may share the id
    EXPECT_EQ(images.count("IMAGE_Logo") + images.count("IMAGE_LOGO"), 2u);
    EXPECT_EQ(manager->GetNumResources("B"), 5);  // "!program" left out
    EXPECT_EQ(manager->GetNumResources(""), 8);   // everything
    const auto* order = manager->GetGroupList("B");
    ASSERT_NE(order, nullptr);
    EXPECT_EQ(order->front()->mId, "IMAGE_c");

    // A second manifest adds to the same maps with the defaults of the first; an empty path gives "/".
    ASSERT_TRUE(Read("<Resources id=\"A\"><Image path=\"more.png\"/><SetDefaults path=\"\"/><Image path=\"z.png\"/>"
                     "</Resources>",
                     "more.xml"));
    EXPECT_EQ(images.at("IMAGE_more")->mPath, "images/more.png");
    EXPECT_EQ(images.at("IMAGE_z")->mPath, "/z.png");
    EXPECT_EQ(manager->GetNumImages("A"), 4);
}

TEST_F(ResourceManagerTest, ImageAttributes) {
    ASSERT_TRUE(Read("<Resources id=\"G\">\n"
                     "<Image path=\"a.png\" nopal=\"false\" a4r4g4b4=\"\" ddsurface=\"\" minsubdivide=\"\" nobits2d=\"\"\n"
                     "       alphacolor=\"0x00ff00\" variant=\"small\" rows=\"2\" cols=\"3\" anim=\"LOOP\"\n"
                     "       framedelay=\"5\" perframedelay=\"4,,5\" framemap=\"7, 8, 9\"/>\n"
                     "<Image path=\"b.png\" rows=\"0\" cols=\"x\" alphacolor=\"zz\" anim=\"none\" framemap=\"1\"/>\n"
                     "<Image path=\"c.png\" nobits3d=\"\" anim=\"PingPong\" rows=\"2\" cols=\"3\"/>\n"
                     "</Resources>\n"));
    const auto& images = manager->GetImageMap();
    auto* a = static_cast<ResourceManager::ImageRes*>(images.at("a").get());
    EXPECT_FALSE(a->mPalletize);
    EXPECT_TRUE(a->mA4R4G4B4 && a->mDDSurface && a->mMinimizeSubdivisions && a->mPurgeBits);
    EXPECT_FALSE(a->mA8R8G8B8);
    EXPECT_EQ(a->mAlphaColor, 0x00FF00u);
    EXPECT_EQ(a->mVariant, "small");
    EXPECT_EQ(a->mAnimInfo.mAnimType, AnimInfo::AnimType_Loop);
    EXPECT_EQ(a->mAnimInfo.mFrameDelay, 5);
    EXPECT_EQ(a->mAnimInfo.mPerFrameDelay, (std::vector<int>{4, 5, 5})); // the empty item takes the frame delay
    EXPECT_EQ(a->mAnimInfo.mFrameMap, (std::vector<int>{7, 8, 9}));

    // A grid below one row or column would divide by zero: it counts as 1.
    auto* b = static_cast<ResourceManager::ImageRes*>(images.at("b").get());
    EXPECT_EQ(b->mRows, 1);
    EXPECT_EQ(b->mCols, 1);
    EXPECT_EQ(b->mAlphaColor, 0xFFFFFFu);
    EXPECT_TRUE(b->mAnimInfo.mFrameMap.empty()); // read only with an animation
    EXPECT_TRUE(b->mPalletize);

    auto* c = static_cast<ResourceManager::ImageRes*>(images.at("c").get());
    EXPECT_FALSE(c->mPurgeBits); // the display draws without 3-D here
    EXPECT_EQ(c->mAnimInfo.mAnimType, AnimInfo::AnimType_PingPong);
    EXPECT_EQ(c->mAnimInfo.mFrameMap, (std::vector<int>{0, 1, 2, 1})); // three cels: the larger of rows and cols
}

TEST_F(ResourceManagerTest, GroupsLoadStepByStepAndWhole) {
    Png("one.png", 4, 2, 0xFF102030);
    Png("two.png", 2, 2, 0xFF405060);
    ASSERT_TRUE(Read("<Resources id=\"Menu\">\n"
                     "<SetDefaults path=\"" + dir.Path() + "\"/>\n"
                     "<Image path=\"one.png\" rows=\"2\"/>\n"
                     "<Image path=\"!program\" id=\"CANVAS\"/>\n"
                     "<Sound path=\"click\" volume=\"0\"/>\n"
                     "<Sound path=\"pop\" pan=\"-300\"/>\n"
                     "<Image path=\"two.png\"/>\n"
                     "</Resources>\n"
                     "<Resources id=\"Other\"><Image path=\"one.png\" id=\"ONE_AGAIN\"/></Resources>\n"));
    const int total = manager->GetNumResources("Menu");
    EXPECT_EQ(total, 4);

    manager->StartLoadResources("Menu");
    int steps = 0;
    while (manager->LoadNextInGroup()) ++steps;
    EXPECT_FALSE(manager->HadError()) << manager->GetErrorText();
    EXPECT_EQ(steps, total); // one true result per entry loaded: progress reaches 1
    EXPECT_FALSE(manager->IsGroupLoaded("Menu"));
    EXPECT_TRUE(manager->LoadGroup("Menu")); // nothing left to load; marks the group
    EXPECT_TRUE(manager->IsGroupLoaded("Menu"));

    const int click = manager->GetSoundThrow("click");
    const int pop = manager->GetSoundThrow("pop");
    EXPECT_EQ(sounds->baseVolumes.at(unsigned(click)), 0.0);
    EXPECT_EQ(sounds->baseVolumes.count(unsigned(pop)), 0u); // no "volume": untouched
    EXPECT_EQ(sounds->basePans.at(unsigned(pop)), -300);

    SharedImageRef one = manager->GetImageThrow("one");
    ASSERT_NE(one.GetImage(), nullptr);
    EXPECT_EQ(one.GetImage()->GetWidth(), 4);
    EXPECT_EQ(one.GetImage()->mNumRows, 2);
    EXPECT_THROW(manager->GetImageThrow("CANVAS"), ResourceManagerException);

    // The same file in another group shares the image; releasing one group keeps it for the other.
    ASSERT_TRUE(manager->LoadGroup("Other"));
    EXPECT_EQ(manager->GetImageThrow("ONE_AGAIN").GetImage(), one.GetImage());
    one.Release();
    manager->DeleteResources("Menu");
    app.CleanSharedImages();
    EXPECT_FALSE(manager->IsGroupLoaded("Menu"));
    EXPECT_EQ(manager->GetImageThrow("ONE_AGAIN").GetImage()->GetWidth(), 4);
    EXPECT_TRUE(sounds->loaded.empty());
    EXPECT_TRUE(manager->LoadGroup("Menu"));
    EXPECT_EQ(sounds->loaded.size(), 2u);

    // A group the manifest does not have loads nothing and is marked.
    EXPECT_TRUE(manager->LoadGroup("Nowhere"));
    EXPECT_TRUE(manager->IsGroupLoaded("Nowhere"));
}

TEST_F(ResourceManagerTest, LoadFailureStopsUntilRestarted) {
    Png("good.png", 2, 2, 0xFFFFFFFF);
    const std::string good = dir.File("good.png");
    const std::string bad = dir.File("absent.png");
    ASSERT_TRUE(Read("<Resources id=\"G\"><Image path=\"" + good + "\"/><Image path=\"" + bad +
                     "\"/><Sound path=\"late\"/></Resources>"));
    EXPECT_FALSE(manager->LoadGroup("G"));
    EXPECT_EQ(manager->GetErrorText(), "Failed to load image: " + bad); // no line during loading
    EXPECT_FALSE(manager->IsGroupLoaded("G"));
    EXPECT_FALSE(manager->LoadNextInGroup());
    EXPECT_TRUE(sounds->loaded.empty());

    // Restarting clears the error and skips what is loaded: the bad file fails first again.
    manager->StartLoadResources("G");
    EXPECT_FALSE(manager->HadError());
    EXPECT_FALSE(manager->LoadNextInGroup());
    EXPECT_EQ(manager->GetErrorText(), "Failed to load image: " + bad);

    // Lookups: the throwing one carries the first error kept; a fresh start gives its own.
    try {
        manager->GetSoundThrow("late");
        FAIL();
    } catch (const ResourceManagerException& e) {
        EXPECT_EQ(e.mMessage, "Failed to load image: " + bad);
    }
    manager->StartLoadResources("G");
    EXPECT_THROW(manager->GetFontThrow("nothing"), ResourceManagerException);
    EXPECT_EQ(manager->GetErrorText(), "Font resource not found: nothing");
}

TEST_F(ResourceManagerTest, AlphaFilesOnLoad) {
    Png("sheet.png", 96, 32, 0xFF336699);
    ImageLib::Image grid(32, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x) grid.GetBits()[y * 32 + x] = 0xFF000000u | uint32_t((x * 8 + y) & 0xFF);
    ASSERT_TRUE(ImageLib::WritePNGImage(dir.File("grid.png"), grid));
    Png("whole.png", 96, 32, 0xFF000080);
    Png("small.png", 8, 8, 0xFF000000);
    ASSERT_TRUE(Read("<Resources id=\"G\"><SetDefaults path=\"" + dir.Path() + "\"/>"
                     "<Image path=\"sheet.png\" alphagrid=\"grid.png\" cols=\"3\" rows=\"2\" nopal=\"\"/>"
                     "<Image path=\"sheet.png\" id=\"V\" variant=\"v\" alphaimage=\"whole.png\" nopal=\"\"/>"
                     "</Resources><Resources id=\"Bad\">"
                     "<Image path=\"sheet.png\" id=\"W\" variant=\"w\" alphaimage=\"small.png\"/>"
                     "<Image path=\"sheet.png\" id=\"X\" variant=\"x\" alphagrid=\"small.png\" cols=\"3\"/></Resources>"));
    ASSERT_TRUE(manager->LoadGroup("G")) << manager->GetErrorText();

    MemoryImage* sheet = manager->GetImageThrow("sheet").GetMemoryImage();
    ASSERT_NE(sheet, nullptr);
    const uint32_t* bits = sheet->GetBits();
    for (int cel = 0; cel < 6; ++cel) {
        const int left = (cel % 3) * 32, top = (cel / 3) * 16;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 32; ++x)
                ASSERT_EQ(bits[(top + y) * 96 + left + x], 0x336699u | (uint32_t((x * 8 + y) & 0xFF) << 24))
                    << "cel " << cel << " at " << x << "," << y;
    }
    // The variant is its own image: the whole-image alpha applies there.
    MemoryImage* variant = manager->GetImageThrow("V").GetMemoryImage();
    ASSERT_NE(variant, nullptr);
    EXPECT_EQ(variant->GetBits()[0], 0x80336699u);

    EXPECT_FALSE(manager->LoadGroup("Bad"));
    EXPECT_EQ(manager->GetErrorText(), "AlphaImage size mismatch between " + dir.Path() + "/sheet.png and " +
                                           dir.Path() + "/small.png");
    app.CleanSharedImages(); // the failed load's image goes, so the next try creates it again
    manager->StartLoadResources("Bad");
    manager->LoadNextInGroup();
    EXPECT_EQ(manager->GetErrorText(), "AlphaImage size mismatch between " + dir.Path() + "/sheet.png and " +
                                           dir.Path() + "/small.png");
}

TEST_F(ResourceManagerTest, GridMismatchIsReported) {
    Png("sheet.png", 96, 32, 0xFF336699);
    Png("small.png", 8, 8, 0xFF000000);
    ASSERT_TRUE(Read("<Resources id=\"G\"><SetDefaults path=\"" + dir.Path() + "\"/>"
                     "<Image path=\"sheet.png\" alphagrid=\"small.png\" cols=\"3\"/></Resources>"));
    EXPECT_FALSE(manager->LoadGroup("G"));
    EXPECT_EQ(manager->GetErrorText(), "GridAlphaImage size mismatch between " + dir.Path() + "/sheet.png and " +
                                           dir.Path() + "/small.png");
}

TEST_F(ResourceManagerTest, FontsAndReferences) {
    ASSERT_TRUE(Read("<Resources id=\"Derived\"><Font path=\"!ref:BASE\" id=\"COPY\" tags=\"a, b\"/></Resources>"
                     "<Resources id=\"Base\"><Font path=\"!sys:Pinned Sans\" id=\"BASE\" size=\"12\" bold=\"\" shadow=\"\"/>"
                     "</Resources>"
                     "<Resources id=\"Broken\"><Font path=\"no/such.txt\"/></Resources>"));
    EXPECT_EQ(manager->GetFont("COPY"), nullptr);
    EXPECT_FALSE(manager->LoadGroup("Derived"));
    EXPECT_EQ(manager->GetErrorText(), "Ref font not found: BASE");

    ASSERT_TRUE(manager->LoadGroup("Base")) << manager->GetErrorText();
    ASSERT_TRUE(manager->LoadGroup("Derived")) << manager->GetErrorText();
    Font* base = manager->GetFontThrow("BASE");
    Font* copy = manager->GetFontThrow("COPY");
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, base);
    EXPECT_EQ(copy->GetHeight(), base->GetHeight());
    EXPECT_GT(base->GetHeight(), 0);

    EXPECT_FALSE(manager->LoadGroup("Broken"));
    EXPECT_EQ(manager->GetErrorText(), "Failed to load font: no/such.txt");
    EXPECT_EQ(manager->GetFont("unknown"), nullptr);
    EXPECT_EQ(manager->GetErrorText(), "Failed to load font: no/such.txt"); // the lookup recorded nothing

    manager->DeleteResources("Base");
    EXPECT_EQ(manager->GetFont("BASE"), nullptr);
    EXPECT_NE(manager->GetFont("COPY"), nullptr); // a copy belongs to its own entry
}

TEST_F(ResourceManagerTest, ImagesOnDemandAndFromTheProgram) {
    Png("late.png", 3, 3, 0xFF00FF00);
    ASSERT_TRUE(Read("<Resources id=\"G\"><Image path=\"" + dir.File("late.png") +
                     "\" id=\"LATE\"/><Image path=\"!program\" id=\"CANVAS\"/></Resources>"));
    EXPECT_THROW(manager->GetImageThrow("LATE"), ResourceManagerException);
    EXPECT_EQ(manager->GetImage("LATE").GetImage()->GetWidth(), 3); // loaded on demand
    EXPECT_EQ(manager->GetImage("CANVAS").GetImage(), nullptr);
    EXPECT_EQ(manager->GetImage("nothing").GetImage(), nullptr);

    auto* made = new MemoryImage(&app);
    made->Create(5, 5);
    EXPECT_FALSE(manager->ReplaceImage("nothing", nullptr));
    ASSERT_TRUE(manager->ReplaceImage("CANVAS", made));
    EXPECT_EQ(manager->GetImageThrow("CANVAS").GetImage(), made);
    const size_t live = app.mMemoryImageSet.size();
    manager->DeleteResources("G"); // the entry owned it
    EXPECT_EQ(app.mMemoryImageSet.size(), live - 1);
    EXPECT_EQ(app.mMemoryImageSet.count(made), 0u);
}

// The application's own manager goes before the shared images and the sound
// manager that its loaded entries still hold (a sanitizer build sees a wrong order).
TEST(OwnedResourceManagerTest, LoadedEntriesAreReleasedByTheApplication) {
    Kivo::Test::TempDir dir;
    ImageLib::Image picture(2, 2);
    ASSERT_TRUE(ImageLib::WritePNGImage(dir.File("pic.png"), picture));
    const std::string manifest = dir.Write("res.xml", "<ResourceManifest><Resources id=\"G\"><Image path=\"" +
                                                          dir.File("pic.png") + "\"/><Sound path=\"click\"/>"
                                                          "</Resources></ResourceManifest>");
    KivoAppBase app;
    app.mDDInterface = std::make_unique<DDInterface>(&app);
    app.mDDInterface->SetFormat32();
    auto sounds = std::make_unique<FakeSoundManager>();
    FakeSoundManager* fake = sounds.get();
    app.mSoundManager = std::move(sounds);
    ASSERT_TRUE(app.mResourceManager->ReadManifestFile(manifest));
    ASSERT_TRUE(app.mResourceManager->LoadGroup("G")) << app.mResourceManager->GetErrorText();
    EXPECT_EQ(fake->loaded.size(), 1u);
    EXPECT_EQ(app.mSharedImageMap.size(), 1u);
}

} // namespace
} // namespace Kivo
