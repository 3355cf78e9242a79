#include <gtest/gtest.h>

#include "engine/app/KivoAppBase.h"
#include "engine/foundation/MersenneTwister.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/MemoryImage.h"
#include "engine/widgets/WidgetManager.h"
#include "game/data/TInstances.h"
#include "game/shell/DevPubWidget.h"
#include "game/shell/GameApp.h"
#include "game/shell/LoadThread.h"
#include "game/shell/LoadingLayout.h"
#include "game/shell/Stage.h"
#include "game/shell/TitleScreen.h"
#include "tests/game/shell/ShellLog.h"
#include "tests/support/ImageTestUtil.h"

namespace {

using namespace ShellTest;
using Kivo::TestUtil::MakeFilled;
using Kivo::TestUtil::Pixels;

// Empties the stage before the screens of the scope it ends go.
struct ClearStageAtEnd {
    ~ClearStageAtEnd() { GameTheater::Stage::GetInstance().RemoveAllActors(); }
};

class StartupScreensTest : public ::testing::Test {
protected:
    Kivo::KivoAppBase app;
    GameTheater::Stage& stage = GameTheater::Stage::GetInstance();
    CallLog log;
    LoggingListener owner{"owner", log};
    std::unique_ptr<Kivo::MemoryImage> logoA = MakeFilled(app, 4, 2, 0xFF0000FF);
    std::unique_ptr<Kivo::MemoryImage> logoB = MakeFilled(app, 2, 2, 0xFF00FF00);

    void TearDown() override {
        TInstances::GetInstance().loadMode = 'I';
        TInstances::GetInstance().loadScreen = nullptr;
    }
    // A logo screen with n logos, pushed as the start-up does (the stage kept out of the tree).
    GameScreens::DevPubWidget& PushLogos(GameScreens::DevPubWidget& screen, int n) {
        Kivo::MemoryImage* images[] = {logoA.get(), logoB.get()};
        for (int i = 0; i < n; ++i) {
            Kivo::SharedImageRef ref;
            ref = static_cast<Kivo::Image*>(images[i]);
            screen.AddLogo(ref);
        }
        stage.Push("DevPubLogo", &screen, &owner, true, 0);
        log.clear();
        return screen;
    }
    // Updates until the screen pops; the number of updates it took.
    int UpdatesUntilClosed(GameScreens::DevPubWidget& screen, int limit = 2000) {
        for (int update = 1; update <= limit; ++update) {
            screen.Update();
            if (!log.empty()) return update;
        }
        return 0;
    }
};

TEST_F(StartupScreensTest, EachLogoTakes54StepsOfFiveUpdates) {
    struct Case {
        int logos;
        int updates;
    };
    for (const Case& c : {Case{0, 270}, Case{1, 270}, Case{2, 540}}) {
        GameScreens::DevPubWidget screen;
        ClearStageAtEnd clear;
        PushLogos(screen, c.logos);
        EXPECT_EQ(UpdatesUntilClosed(screen), c.updates) << c.logos;
        EXPECT_EQ(log, CallLog{"owner:Closed DevPubLogo 0"});
        EXPECT_EQ(screen.phase, GameScreens::DevPubWidget::Done);
    }
}

TEST_F(StartupScreensTest, AClickSkipsToTheNextLogo) {
    GameScreens::DevPubWidget screen;
    ClearStageAtEnd clear;
    PushLogos(screen, 2);
    for (int i = 0; i < 100; ++i) screen.Update(); // the first logo fully shown
    ASSERT_EQ(screen.phase, GameScreens::DevPubWidget::Holding);
    screen.MouseUpAt(1, 1);
    EXPECT_EQ(screen.logos.size(), 1u);
    EXPECT_EQ(screen.phase, GameScreens::DevPubWidget::FadingIn);
    EXPECT_EQ(screen.alpha, 0);
    EXPECT_TRUE(log.empty());
    // During the last logo's fade-out a click does not pop at once; the next step does.
    while (screen.phase != GameScreens::DevPubWidget::FadingOut) screen.Update();
    screen.KeyDown(32);
    EXPECT_TRUE(log.empty());
    EXPECT_GT(UpdatesUntilClosed(screen, 5), 0); // within the next step
}

TEST_F(StartupScreensTest, AClickWithoutLogosPopsAtOnce) {
    GameScreens::DevPubWidget screen;
    ClearStageAtEnd clear;
    PushLogos(screen, 0);
    screen.MouseUpAt(0, 0);
    EXPECT_EQ(log, CallLog{"owner:Closed DevPubLogo 0"});
    EXPECT_EQ(app.mCursorNum, 0);
}

TEST_F(StartupScreensTest, TheLogoIsDrawnCentredWithItsAlpha) {
    GameScreens::DevPubWidget screen;
    ClearStageAtEnd clear;
    PushLogos(screen, 1);
    screen.Resize(0, 0, 6, 4);
    screen.alpha = 255;
    auto image = MakeFilled(app, 6, 4, 0xFFFFFFFF);
    Kivo::Graphics g(image.get());
    screen.Draw(&g);
    const std::vector<uint32_t> pixels = Pixels(*image);
    EXPECT_EQ(pixels[0], 0xFF000000u);              // black around
    EXPECT_EQ(pixels[1 * 6 + 1], 0xFF0000FFu);      // the 4 x 2 logo at (1, 1)
    EXPECT_EQ(pixels[2 * 6 + 4], 0xFF0000FFu);
    EXPECT_EQ(pixels[3 * 6 + 1], 0xFF000000u);
}

TEST_F(StartupScreensTest, TheProgressBarShowsAPartAndItsHead) {
    auto bar = MakeFilled(app, 10, 1, 0xFFFF0000);
    auto head = MakeFilled(app, 2, 1, 0xFFFFFFFF);
    LoadingLayout layout;
    layout.bar = static_cast<Kivo::Image*>(bar.get());
    layout.barHead = static_cast<Kivo::Image*>(head.get());
    struct Case {
        double fraction;
        const char* row; // r bar, w head, . untouched
    };
    const Case cases[] = {{0, "ww.............."}, {0.5, "rrrrrww........."}, {1, "rrrrrrrrww......"}};
    for (const Case& c : cases) {
        auto image = MakeFilled(app, 16, 1, 0xFF000000);
        Kivo::Graphics g(image.get());
        layout.DrawBarHead(&g, layout.DrawBar(&g, c.fraction));
        std::string row;
        for (uint32_t pixel : Pixels(*image)) row += pixel == 0xFFFF0000 ? 'r' : pixel == 0xFFFFFFFF ? 'w' : '.';
        EXPECT_EQ(row, c.row) << c.fraction;
    }
}

TEST_F(StartupScreensTest, TheBackgroundIsOneRandomDrawOfTheNumberedSet) {
    for (uint32_t seed : {1u, 7u, 12345u}) {
        Kivo::SeedRandom(seed);
        const int first = Kivo::RandomInt(3), second = Kivo::RandomInt();
        Kivo::SeedRandom(seed);
        LoadingLayout layout;
        layout.bgsNum = 3;
        layout.LoadImages();
        const std::string chosen = "data/images/gui/loading/load_bg_" + std::to_string(first + 1);
        EXPECT_EQ(layout.background.mSharedImage, app.GetSharedImage(chosen).mSharedImage) << seed;
        EXPECT_EQ(Kivo::RandomInt(), second) << "one draw only, seed " << seed;
    }
}

TEST(TitleScreenTest, ItsBarCountsTheApplicationsLoadingWork) {
    Kivo::GameApp game;
    auto bar = MakeFilled(game, 10, 1, 0xFFFF0000);
    auto head = MakeFilled(game, 2, 1, 0xFFFFFFFF);
    struct Case {
        int done, total;
        const char* row; // r bar, w head, . the black screen
    };
    const Case cases[] = {{3, 0, "ww.............."}, {1, 4, "rrww............"}, {2, 4, "rrrrrww........."}, {9, 4, "rrrrrrrrww......"}};
    for (const Case& c : cases) {
        TitleScreen screen(&game);
        screen.layout.bar = static_cast<Kivo::Image*>(bar.get());
        screen.layout.barHead = static_cast<Kivo::Image*>(head.get());
        screen.layout.scaleX = screen.layout.scaleY = 0;
        screen.Resize(0, 0, 16, 1);
        game.loadingWorkDone = c.done, game.loadingWorkTotal = c.total;
        auto image = MakeFilled(game, 16, 1, 0xFF00FF00);
        Kivo::Graphics g(image.get());
        screen.Draw(&g);
        std::string row;
        for (uint32_t pixel : Pixels(*image)) row += pixel == 0xFFFF0000 ? 'r' : pixel == 0xFFFFFFFF ? 'w' : pixel == 0xFF000000 ? '.' : '?';
        EXPECT_EQ(row, c.row) << c.done << "/" << c.total;
    }
}

TEST_F(StartupScreensTest, TheLevelLoadingScreenStaysItsMinimumTime) {
    struct Case {
        int doneAt;     // update at which loading ends
        int closedAt;   // update at which the screen pops with 11
    };
    for (const Case& c : {Case{10, 30}, Case{40, 40}}) {
        LoadThread screen(nullptr);
        ClearStageAtEnd clear;
        EXPECT_EQ(TInstances::GetInstance().loadMode, 'L');
        EXPECT_EQ(TInstances::GetInstance().loadScreen, &screen);
        screen.layout.manualLoadTime = 30;
        stage.Push("LoadThread", &screen, &owner, true, 0);
        log.clear();
        int closedAt = 0;
        for (int update = 1; update <= 60 && !closedAt; ++update) {
            screen.Update();
            if (update == c.doneAt) screen.OnLoadingDone();
            if (!log.empty()) closedAt = update;
        }
        EXPECT_EQ(closedAt, c.closedAt);
        EXPECT_EQ(log, CallLog{"owner:Closed LoadThread 11"});
    }
}

} // namespace

#include "game/shell/BackgroundDimmer.h"

namespace {

TEST(BackgroundDimmerTest, FadesInToItsMaximumAndOutToNothing) {
    Kivo::KivoAppBase app;
    BackgroundDimmer dimmer(0, 0, 0, 255, 10);
    int reachedAt = 0;
    for (int update = 1; update <= 100 && !reachedAt; ++update) {
        app.mUpdateCount = update;
        dimmer.Update();
        if (dimmer.current == 100) reachedAt = update;
    }
    EXPECT_EQ(reachedAt, 50); // 10 steps of 5 updates
    EXPECT_TRUE(dimmer.IsNotFadingOut());
    dimmer.StartFadeOut();
    EXPECT_FALSE(dimmer.IsNotFadingOut());
    for (int update = 55; update <= 200; update += 5) {
        app.mUpdateCount = update;
        dimmer.Update();
    }
    EXPECT_EQ(dimmer.current, 0);
    EXPECT_EQ(dimmer.state, BackgroundDimmer::Done);
    // Faded out it still draws its colour at alpha = step: 255 * (255 - 10) / 255 = 245 over white.
    auto image = Kivo::TestUtil::MakeFilled(app, 1, 1, 0xFFFFFFFF);
    Kivo::Graphics g(image.get());
    dimmer.Draw(&g);
    EXPECT_NEAR(int(Kivo::TestUtil::Pixels(*image)[0] & 0xFF), 245, 1);
}

} // namespace

