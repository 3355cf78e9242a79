#include "game/data/TResources.h"

#include "engine/foundation/PakInterface.h"
#include "engine/platform/FileSystem.h"
#include "game/data/Levels_Manager.h"
#include "game/data/Profile.h"
#include "game/data/TInstances.h"
#include "game/data/TXML_params.h"
#include "tests/game/data/KeptSelection.h"
#include "tests/support/PakBuilder.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>
#include <unistd.h>

namespace {

// Runs in a temporary game folder; the loader only notes the names it is asked for.
class TResourcesTest : public ::testing::Test {
protected:
    TResourcesTest() : resources([this](const std::string& name) {
          std::lock_guard<std::mutex> guard(lock);
          loads.push_back(name);
          return Kivo::SharedImageRef();
      }) {
        previousFolder = Kivo::Platform::GetCurrentDir();
        EXPECT_EQ(chdir(folder.Path().c_str()), 0);
    }
    ~TResourcesTest() override { EXPECT_EQ(chdir(previousFolder.c_str()), 0); }

    void Image(const std::string& path) { folder.Write(path, "not read: the loader is a fake"); }

    KeptSelection selection;
    Kivo::Test::TempDir folder;
    std::string previousFolder;
    std::mutex lock;
    std::vector<std::string> loads;
    TResources resources;
};

TEST_F(TResourcesTest, FolderWalkSkipsHiddenAndMarkedNames) {
    for (const char* name : {"A.PNG", "_B.PNG", "C_.PNG", ".HIDDEN", "SUB/D.JPG", "SUB/notes.txt", "low.png"}) {
        Image(std::string("data/images/gui/Map/") + name);
    }
    EXPECT_EQ(resources.CountImageFolder("data/images/gui/Map"), 3);
    resources.LoadImageFolder("data/images/gui/Map");
    std::vector<std::string> sorted = loads;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<std::string>{"DATA/IMAGES/GUI/MAP/A", "DATA/IMAGES/GUI/MAP/LOW", "DATA/IMAGES/GUI/MAP/SUB/D"}));
    EXPECT_EQ(resources.loaded, 3);
    EXPECT_EQ(resources.loadedImages.size(), 3u);
}

TEST_F(TResourcesTest, SecondLoadLoadsNothingAndLowersTheTotal) {
    Image("data/images/gui/Help/A.png");
    Image("data/images/gui/Help/B.jpg");
    resources.LoadImageFolder("data/images/gui/Help");
    resources.total = 10;
    resources.LoadImageFolder("data/images/gui/Help");
    EXPECT_EQ(loads.size(), 2u);
    EXPECT_EQ(resources.total, 8);
    EXPECT_EQ(resources.CountImageFolder("data/images/gui/missing"), 0);
}

TEST_F(TResourcesTest, AReleasedFolderIsForgottenWithItsSubFoldersAndLoadsAgain) {
    for (const char* name : {"gui/Map/A.png", "gui/Map/Buttons/B.png", "gui/Mapping/C.png", "gui/Help/D.png"})
        Image(std::string("data/images/") + name);
    for (const char* folder : {"data/images/gui/Map", "data/images/gui/Mapping", "data/images/gui/Help"})
        resources.LoadImageFolder(folder);
    ASSERT_EQ(loads.size(), 4u);
    resources.ReleaseImageFolder("data/images/gui/map"); // any case, as the file layer takes names
    EXPECT_EQ(resources.loadedNames, (std::vector<std::string>{"DATA/IMAGES/GUI/MAPPING/C", "DATA/IMAGES/GUI/HELP/D"}));
    EXPECT_EQ(resources.loadedImages.size(), 2u);
    resources.LoadImageFolder("data/images/gui/Map");
    EXPECT_EQ(loads, (std::vector<std::string>{"DATA/IMAGES/GUI/MAP/A", "DATA/IMAGES/GUI/MAP/BUTTONS/B",
                                               "DATA/IMAGES/GUI/MAPPING/C", "DATA/IMAGES/GUI/HELP/D",
                                               "DATA/IMAGES/GUI/MAP/A", "DATA/IMAGES/GUI/MAP/BUTTONS/B"}));
}

TEST_F(TResourcesTest, FolderInsideTheArchivePreloads) {
    folder.Write("main.pak", Kivo::Test::BuildPak({{"data\\images\\gui\\Options\\A.png", "x"},
                                                   {"data\\images\\gui\\Options\\deep\\B.png", "y"}}));
    Kivo::PakInterface pak;
    Kivo::PakInterface* const previous = Kivo::SetPakInterface(&pak);
    ASSERT_TRUE(pak.AddPakFile("main.pak"));
    EXPECT_EQ(resources.CountImageFolder("data/images/gui/Options"), 2);
    resources.LoadImageFolder("data/images/gui/Options");
    Kivo::SetPakInterface(previous);
    std::sort(loads.begin(), loads.end());
    EXPECT_EQ(loads, (std::vector<std::string>{"DATA/IMAGES/GUI/OPTIONS/A", "DATA/IMAGES/GUI/OPTIONS/DEEP/B"}));
}

class LevelImagesTest : public TResourcesTest {
protected:
    LevelImagesTest() {
        params.StageRanges.Append({1, 5});
        params.StageRanges.Append({6, 10});
        params.GameComplete.level_compl_ind = 10;
        for (int type = 0; type < 10; ++type) {
            ParamList<std::string> stages;
            for (int s = 0; s < 8; ++s) stages.Append(type == 1 ? "-" : "a");
            params.Stages.Append(stages);
        }
        Levels_Manager::GetInstance().SetMode(Levels_Manager::kStory);
        Levels_Manager::GetInstance().currentLevel = 7; // stage 2
        GamePlay::Profile::GetInstance().RestorePendingValues();
    }
    TXML_params params;
};

TEST_F(LevelImagesTest, StaffLooksFollowTheAwards) {
    for (int look = 1; look <= 3; ++look) Image("data/images/gfx/chars/staffs/blonde/" + std::to_string(look) + "/walk.png");
    GamePlay::Profile::GetInstance().SetLevelValue("Bonus_13", 1);
    GamePlay::Profile::GetInstance().SetLevelValue("Bonus_14", 1);
    EXPECT_EQ(resources.CountStaffImages(), 1);
    resources.LoadStaffImages();
    EXPECT_EQ(loads, std::vector<std::string>{"DATA/IMAGES/GFX/CHARS/STAFFS/BLONDE/3/WALK"});
    GamePlay::Profile::GetInstance().RestorePendingValues();
}

TEST_F(LevelImagesTest, ClientTypesSkippingTheStageLoadNothing) {
    Image("data/images/gfx/chars/clients/1/a/stand.png");
    Image("data/images/gfx/chars/clients/2/a/stand.png");
    EXPECT_EQ(resources.CountClientImages(), 1);
    resources.LoadClientImages();
    EXPECT_EQ(loads, std::vector<std::string>{"DATA/IMAGES/GFX/CHARS/CLIENTS/1/A/STAND"});
}

TEST_F(LevelImagesTest, LoadingThreadFillsTheCountersTheScreenReads) {
    for (const char* path : {"data/images/gui/PauseMenu/p.png", "data/images/gfx/ui/u.png", "data/images/gfx/bgs/stage_2/b.png",
                             "data/images/gfx/bgs/stage_1/old.png", "data/images/gfx/chars/clients/3/a/c.png",
                             "data/images/gfx/chars/staffs/man/1/m.png"}) {
        Image(path);
    }
    resources.CountLevelImages();
    EXPECT_EQ(resources.total, 5);
    std::atomic<bool> done{false};
    std::thread loader([this, &done] {
        resources.LoadLevelImages();
        done = true;
    });
    while (!done) EXPECT_LE(resources.loaded, resources.total); // as the loading screen draws
    loader.join();
    EXPECT_EQ(resources.loaded, resources.total);
    // A second level keeps what it shares and releases the old stage's backgrounds and clients.
    resources.CountLevelImages();
    resources.LoadLevelImages();
    EXPECT_EQ(resources.loaded, 2);
    EXPECT_EQ(resources.total, 2);
    EXPECT_EQ(resources.loadedNames.size(), 5u);
}

} // namespace
