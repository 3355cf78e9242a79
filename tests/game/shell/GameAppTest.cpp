#include <gtest/gtest.h>

#include <filesystem>

#include "engine/platform/SettingsStore.h"
#include "engine/widgets/Dialog.h"
#include "engine/widgets/DialogButton.h"
#include "engine/widgets/WidgetManager.h"
#include "game/shell/DevPubWidget.h"
#include "game/shell/GameApp.h"
#include "game/shell/Res.h"
#include "game/shell/Stage.h"
#include "tests/game/shell/DataRoot.h"
#include "tests/support/FontTestUtil.h"
#include "tests/support/ImageTestUtil.h"
#include "tests/support/TempDir.h"

namespace {

// The desktop is faked and both ends of a screen-mode request are logged.
class ModeTestApp : public Kivo::GameApp {
public:
    int desktopWidth = 1024, desktopHeight = 768;
    std::vector<std::string> log;
    void GetDesktopSize(int& w, int& h) override { w = desktopWidth, h = desktopHeight; }
    void ShowWindowModeRefusal() override { log.push_back("refused"); }
    void SwitchEngineScreenMode(bool windowed, bool, bool) override {
        log.push_back(windowed ? "windowed" : "fullscreen");
        mIsWindowed = windowed;
    }
};

// The game's settings live under its own key, and what a player stored there overrides
// the game's defaults (full screen, waiting for the vertical sync) when the engine reads them.
TEST(GameAppTest, StoredSettingsUnderTheGamesKeyOverrideItsDefaults) {
    struct Case {
        int screenMode;  // -1: nothing stored
        int waitForSync; // -1: nothing stored
        bool windowed, waits;
    };
    const Case cases[] = {{-1, -1, false, true}, {0, -1, true, true}, {1, 0, false, false}};
    for (const Case& c : cases) {
        Kivo::Test::TempDir dir;
        Kivo::Platform::SettingsStore store(dir.Path());
        Kivo::GameApp app;
        app.mSettingsStore = &store;
        if (c.screenMode >= 0) app.RegistryWriteInteger("ScreenMode", c.screenMode);
        if (c.waitForSync >= 0) app.RegistryWriteBoolean("WaitForVSync", c.waitForSync != 0);
        Kivo::Platform::SettingsValue raw;
        EXPECT_EQ(store.ReadValue("SOFTWARE\\OrvanGames\\Zumbrel\\Ver 1.1", "ScreenMode", &raw), c.screenMode >= 0);
        app.ReadFromRegistry();
        EXPECT_EQ(app.mIsWindowed, c.windowed) << c.screenMode;
        EXPECT_EQ(app.mWaitForVSync, c.waits) << c.waitForSync;
        EXPECT_EQ(app.mWidth * 1000 + app.mHeight, 800600); // the game's picture whatever the mode
        app.mSettingsStore = nullptr;
    }
}

TEST(GameAppTest, WindowedModeNeedsADesktopLargerInOneDirection) {
    struct Case {
        int w, h;
        const char* result;
    };
    const Case cases[] = {{800, 600, "refused"}, {640, 480, "refused"}, {1024, 768, "windowed"}, {800, 768, "windowed"}};
    for (const Case& c : cases) {
        ModeTestApp app;
        app.desktopWidth = c.w, app.desktopHeight = c.h;
        app.SwitchScreenMode(true, false, false);
        EXPECT_EQ(app.log, std::vector<std::string>{c.result}) << c.w << "x" << c.h;
        app.SwitchScreenMode(false, false, false);
        EXPECT_EQ(app.log.back(), "fullscreen");
    }
}

// A message (the failed 3-D test's) shows on the game's window picture, centred on the screen,
// its OK at the medium button's own size, centred 26 px above the bottom edge; a click on it answers.
TEST(GameAppTest, AMessageStandsOnTheWindowPictureWithItsButtonAtItsOwnSize) {
    ShellTest::DataRoot root;
    std::filesystem::create_directories("data/images/gui");
    Kivo::TestUtil::WritePng("data/images/gui/message_window.png", 460, 200, std::vector<uint32_t>(460 * 200, 0xFF804020));
    Kivo::GameApp app;
    app.mDDInterface = std::make_unique<Kivo::DDInterface>(&app);
    app.mDDInterface->SetFormat32();
    auto button = Kivo::TestUtil::MakeFilled(app, 150, 40, 0xFFFF0000);
    Res::IMAGE_BUTTON_MEDIUM_0 = button.get();
    Kivo::Dialog* dialog = app.DoDialog(0, true, "3D acceleration", "No 3-D here.", "OK", 3);
    Res::IMAGE_BUTTON_MEDIUM_0 = nullptr;
    ASSERT_NE(dialog, nullptr);
    // (800 - 460) / 2, (600 - 200) / 2
    EXPECT_EQ(Kivo::Rect(dialog->x, dialog->y, dialog->width, dialog->height), Kivo::Rect(170, 200, 460, 200));
    ASSERT_NE(dialog->yesButton, nullptr);
    const Kivo::DialogButton& ok = *dialog->yesButton;
    // 170 + (460 - 150) / 2, 200 + 200 - 26 - 40
    EXPECT_EQ(Kivo::Rect(ok.x, ok.y, ok.width, ok.height), Kivo::Rect(325, 334, 150, 40));
    EXPECT_EQ(ok.label, "OK");
    app.mWidgetManager->MouseMove(400, 354);
    app.mWidgetManager->MouseDown(400, 354, 1);
    app.mWidgetManager->MouseUp(400, 354, 1);
    EXPECT_EQ(dialog->result, Kivo::Dialog::kYesButtonId);
    app.KillDialog(0);
    app.ProcessDeferredDeletes();
}

// A message dims the screen behind it as the game's other windows dim theirs: black at
// 115 of 255 over every pixel outside it, its own picture untouched.
TEST(GameAppTest, AMessageDimsTheScreenBehindIt) {
    ShellTest::DataRoot root;
    std::filesystem::create_directories("data/images/gui");
    Kivo::TestUtil::WritePng("data/images/gui/message_window.png", 460, 200, std::vector<uint32_t>(460 * 200, 0xFF804020));
    Kivo::GameApp app;
    app.mDDInterface = std::make_unique<Kivo::DDInterface>(&app);
    app.mDDInterface->SetFormat32();
    Kivo::Dialog* dialog = app.DoDialog(0, true, "", "", "OK", 0);
    ASSERT_NE(dialog, nullptr);
    auto screen = Kivo::TestUtil::MakeFilled(app, 800, 600, 0xFFFFFFFF);
    app.mWidgetManager->DrawWidgetInto(dialog, screen.get());
    const auto at = [&](int x, int y) { return screen->GetBits()[y * 800 + x] & 0xFFFFFFu; };
    // 255 * (255 - 115) / 255 = 140 = 0x8C in each channel.
    for (const auto& [x, y] : {std::pair{0, 0}, {799, 599}, {169, 300}, {630, 300}, {400, 199}, {400, 400}})
        EXPECT_EQ(at(x, y), 0x8C8C8Cu) << x << "," << y;
    for (const auto& [x, y] : {std::pair{170, 200}, {629, 399}})
        EXPECT_EQ(at(x, y), 0x804020u) << x << "," << y;
    app.KillDialog(0);
    app.ProcessDeferredDeletes();
}

TEST(GameAppTest, TheCursorVetoTurnsCustomCursorsOffInFullScreenOnly) {
    ModeTestApp app;
    app.mIsWindowed = true;
    app.fullScreenCursorVeto = true;
    app.mCustomCursorsEnabled = true;
    app.SwitchScreenMode(true, false, false);
    EXPECT_TRUE(app.mCustomCursorsEnabled);
    app.SwitchScreenMode(false, false, false);
    EXPECT_FALSE(app.mCustomCursorsEnabled);
    ModeTestApp noVeto;
    noVeto.mCustomCursorsEnabled = true;
    noVeto.SwitchScreenMode(false, false, false);
    EXPECT_TRUE(noVeto.mCustomCursorsEnabled);
}

TEST(GameAppTest, SettingsGiveTheLogosAndTheExitAddressFlag) {
    struct Case {
        const char* body;
        std::vector<std::string> logos;
        bool open;
    };
    const Case cases[] = {
        {"<Logo_1 img=\"a\"/><Logo_2 img=\"b\"/><IntroLogo_x img=\"c\"/><Other><Logo_3 img=\"d\"/></Other>"
         "<Logo_4/><URL open=\"1\"/>",
         {"a", "b", "c", ""}, true},
        {"<URL open=\"1\"/><URL open=\"0\"/>", {}, false},
        {"<URL open=\"2\"/>", {}, false},
        {"<URL open=\"yes\"/>", {}, false},
        {"<URL open=\"1.0\"/>", {}, false},
        {"<URL/>", {}, false},
    };
    for (const Case& c : cases) {
        ShellTest::DataRoot root;
        root.Write("data/properties/settings.xml", std::string("<Settings>") + c.body + "</Settings>");
        Kivo::GameApp app;
        app.ReadSettings();
        EXPECT_EQ(app.logoNames, c.logos) << c.body;
        EXPECT_EQ(app.openUrlAtExit, c.open) << c.body;
    }
    ShellTest::DataRoot empty;
    Kivo::GameApp app;
    app.ReadSettings();
    EXPECT_TRUE(app.logoNames.empty());
    EXPECT_FALSE(app.openUrlAtExit);
}

TEST(GameAppTest, TheSequenceStartsWithTheLogosAndEveryCloseUsesAStep) {
    Kivo::GameApp app;
    GameTheater::Stage& stage = GameTheater::Stage::GetInstance();
    app.mWidgetManager->AddWidget(&stage);
    app.OnActorClosed("", 0);
    ASSERT_EQ(stage.GetActorCount(), 1u);
    EXPECT_EQ(stage.GetActor(0).GetName(), "DevPubLogo");
    EXPECT_TRUE(stage.GetActor(0).IsExclusive());
    EXPECT_EQ(stage.GetActor(0).GetListener(), static_cast<GameTheater::StageListener*>(&app));
    auto* logos = dynamic_cast<GameScreens::DevPubWidget*>(stage.GetActor(0).GetWidget());
    ASSERT_NE(logos, nullptr);
    EXPECT_TRUE(logos->logos.empty()); // no settings: no logos, still shown
    EXPECT_EQ(stage.GetPendingCount(), 0u); // no transition
    // The stage clears with -2: the logo step is used up and nothing else runs.
    app.mWidgetManager->RemoveWidget(&stage);
    EXPECT_EQ(stage.GetActorCount(), 0u);
    app.OnActorClosed("TitleScreen", 5); // a non-zero code uses up the title step without running it
    EXPECT_EQ(stage.GetActorCount(), 0u);
    EXPECT_EQ(stage.GetPendingCount(), 0u);
    app.ProcessDeferredDeletes();
}

} // namespace

#include "game/shell/TitleScreen.h"

namespace {

TEST(GameAppTest, LosingFocusWithoutALevelClearsTheForcedFullScreen) {
    Kivo::GameApp app;
    app.mForceFullscreen = true;
    app.LostFocusHook();
    EXPECT_FALSE(app.mForceFullscreen);
}

TEST(GameAppTest, TheTitleScreenClosesEvenWhenLoadingEndedBeforeItWasShown) {
    Kivo::GameApp app;
    GameTheater::Stage& stage = GameTheater::Stage::GetInstance();
    app.mWidgetManager->AddWidget(&stage);
    auto* title = new TitleScreen(&app);
    title->Init();
    stage.Push("TitleScreen", title, &app, true, -1);
    title->OnLoadingDone(); // the fade has not turned black yet
    EXPECT_EQ(stage.GetPendingCount(), 1u);
    stage.OnTransitionEnd(); // now it is on the stage
    ASSERT_EQ(stage.GetActorCount(), 1u);
    app.mWidgetManager->UpdateFrame();
    EXPECT_EQ(stage.GetPendingCount(), 1u); // its own pop, behind a fade
    title->Update();
    EXPECT_EQ(stage.GetPendingCount(), 1u); // asked once only
    app.mWidgetManager->RemoveWidget(&stage);
    app.mWidgetManager->RemoveAllWidgets(false, false);
    app.ProcessDeferredDeletes();
    delete title;
}

// The screens lie above the shell: after the title the sequence shows the main
// menu the program hands it, and a program that hands none ends instead.
class TitleStepApp : public Kivo::GameApp {
public:
    void AtTitleStep() { startupStep = 2; }
};

TEST(GameAppTest, AfterTheTitleTheProgramsMainMenuIsShown) {
    for (const bool handed : {true, false}) {
        TitleStepApp app;
        GameTheater::Stage& stage = GameTheater::Stage::GetInstance();
        app.mWidgetManager->AddWidget(&stage);
        Kivo::Widget* made = nullptr;
        if (handed) {
            app.mainMenuFactory = [&made] {
                auto menu = std::make_unique<Kivo::Widget>();
                made = menu.get();
                return menu;
            };
        }
        app.AtTitleStep();
        app.OnActorClosed("TitleScreen", 0);
        EXPECT_EQ(app.mShutdown, !handed);
        if (handed) {
            ASSERT_EQ(stage.GetPendingCount(), 1u); // behind the default fade
            stage.OnTransitionEnd();
            ASSERT_EQ(stage.GetActorCount(), 1u);
            EXPECT_EQ(stage.GetActor(0).GetName(), "MainMenu");
            EXPECT_TRUE(stage.GetActor(0).IsExclusive());
            EXPECT_EQ(stage.GetActor(0).GetWidget(), made);
            EXPECT_EQ(app.mainMenu.get(), made);
        } else {
            EXPECT_EQ(stage.GetPendingCount(), 0u);
            EXPECT_EQ(stage.GetActorCount(), 0u);
        }
        app.mWidgetManager->RemoveWidget(&stage);
        app.mWidgetManager->RemoveAllWidgets(false, false);
        app.ProcessDeferredDeletes();
    }
}

} // namespace
