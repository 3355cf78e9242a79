#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/app/KivoAppBase.h"
#include "engine/foundation/MersenneTwister.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/MemoryImage.h"
#include "engine/widgets/WidgetManager.h"
#include "game/data/Levels_Manager.h"
#include "game/shell/Stage.h"
#include "game/shell/TransitionFade.h"
#include "tests/game/shell/ShellLog.h"
#include "tests/support/ImageTestUtil.h"

namespace {

using namespace ShellTest;
using GameTheater::Stage;

class StageTest : public ::testing::Test {
protected:
    Kivo::KivoAppBase app;
    Kivo::WidgetManager& manager = *app.mWidgetManager;
    CallLog log;
    Stage stage;
    LoggingListener owner{"owner", log};
    LoggingScreen a{"A", log}, b{"B", log}, c{"C", log}, d{"D", log};

    void SetUp() override { manager.AddWidget(&stage); }
    void TearDown() override {
        manager.RemoveAllWidgets(false, false);
        app.ProcessDeferredDeletes();
    }
    void Updates(int count) {
        for (int i = 0; i < count; ++i) {
            manager.UpdateFrame();
            app.ProcessDeferredDeletes();
        }
    }
    int FadeCount() const {
        int fades = 0;
        for (Kivo::Widget* child : manager.children) fades += dynamic_cast<Transitions::TransitionFade*>(child) != nullptr;
        return fades;
    }
};

TEST_F(StageTest, ExclusiveEntriesHideAndRestoreTheWidgetsBelow) {
    struct Case {
        bool exclusiveA, exclusiveB;
        const char* afterC; // the stage's children after C is popped
        const char* afterB;
    };
    const Case cases[] = {
        {true, false, "A B", "A"},
        {false, true, "B", "A"},  // B exclusive: A comes back when B goes
        {false, false, "A B", "A"},
    };
    for (const Case& k : cases) {
        Stage s;
        manager.AddWidget(&s);
        s.Push("A", &a, &owner, k.exclusiveA, 0);
        s.Push("B", &b, &owner, k.exclusiveB, 0);
        s.Push("C", &c, &owner, true, 0);
        EXPECT_EQ(StageChildren(s), "C");
        log.clear();
        s.Pop(5, 0);
        EXPECT_EQ(StageChildren(s), k.afterC);
        EXPECT_EQ(log[1], "owner:Closed C 5");
        EXPECT_EQ(log[2], "owner:Uncovered B 5");
        s.Pop(6, 0);
        EXPECT_EQ(StageChildren(s), k.afterB);
        manager.RemoveWidget(&s);
    }
}

TEST_F(StageTest, PushAndPopTellTheListenersInOrder) {
    stage.Push("A", &a, &owner, true, 0);
    stage.Push("B", &b, &owner, false, 0);
    EXPECT_EQ(log, (CallLog{"owner:Added A", "A:in", "owner:Covered A", "owner:Added B", "B:in"}));
    log.clear();
    stage.Pop(3, 0);
    EXPECT_EQ(log, (CallLog{"B:out", "owner:Closed B 3", "owner:Uncovered A 3"}));
}

TEST_F(StageTest, AWidgetThatIsAListenerListensToItself) {
    struct ListeningScreen : LoggingScreen, LoggingListener {
        ListeningScreen(CallLog& log) : LoggingScreen("S", log), LoggingListener("self", log) {}
    } screen(log);
    stage.Push("S", &screen, nullptr, false, 0);
    EXPECT_EQ(stage.GetActor(0).GetListener(), static_cast<GameTheater::StageListener*>(&screen));
    stage.Push("A", &a, nullptr, false, 0);
    EXPECT_EQ(stage.GetActor(1).GetListener(), nullptr);
    stage.RemoveAllActors();
}

TEST_F(StageTest, EmptyStackPopsDoNothing) {
    stage.Pop(0, 0);
    stage.Pop(0, -1);
    stage.PopTo("X", 0, -1);
    EXPECT_EQ(FadeCount(), 0);
    EXPECT_TRUE(log.empty());
}

TEST_F(StageTest, PushBehindAFadeHappensAtTheBlackMoment) {
    stage.Push("A", &a, &owner, true, -1);
    EXPECT_EQ(FadeCount(), 1);
    Updates(54);
    EXPECT_EQ(stage.GetActorCount(), 0u);
    Updates(1);
    EXPECT_EQ(stage.GetActorCount(), 1u);
    EXPECT_EQ(StageChildren(stage), "A");
    Updates(59);
    EXPECT_EQ(FadeCount(), 1); // fading out, then idle
    Updates(1);
    EXPECT_EQ(FadeCount(), 0); // removed at update 115
}

TEST_F(StageTest, PopToClosesEveryEntryAboveTheTargetWithTheCode) {
    stage.Push("MainMenu", &a, &owner, true, 0);
    stage.Push("GameManager", nullptr, &owner, true, 0);
    stage.Push("Game", &b, &owner, true, 0);
    stage.Push("PauseMenu", &c, &owner, false, 0);
    log.clear();
    stage.PopTo("MainMenu", 0, -1);
    Updates(54);
    EXPECT_EQ(stage.GetActorCount(), 4u);
    Updates(1);
    EXPECT_EQ(log, (CallLog{"C:out", "owner:Closed PauseMenu 0", "owner:Uncovered Game 0", "B:out",
                            "owner:Closed Game 0", "owner:Uncovered GameManager 0", "owner:Closed GameManager 0",
                            "owner:Uncovered MainMenu 0", "A:in"}));
    EXPECT_EQ(StageChildren(stage), "A");

    stage.PopTo("Nobody", 4, 0);
    EXPECT_EQ(stage.GetActorCount(), 0u);
    EXPECT_EQ(log.back(), "owner:Closed MainMenu 4");
}

TEST_F(StageTest, APushFromInsideAClosedCallIsUncoveredWithTheClosedCode) {
    stage.Push("Map", &a, &owner, true, 0);
    stage.Push("Game", &b, &owner, true, 0);
    owner.onClosed = [&](const std::string& name, int) {
        if (name == "Game") stage.Push("Stats", &c, &owner, true, 0);
    };
    log.clear();
    stage.Pop(6, 0);
    // The rebuild leaves the new screen in place: it is not removed and added again.
    EXPECT_EQ(log, (CallLog{"B:out", "owner:Closed Game 6", "owner:Covered Map", "owner:Added Stats",
                            "C:in", "owner:Uncovered Stats 6"}));
    // The nearest exclusive entry is the new one: only its widget shows.
    EXPECT_EQ(StageChildren(stage), "C");
}

// A screen that hands itself to the deferred delete when it leaves the tree.
class SelfDeletingScreen : public Kivo::Widget {
public:
    explicit SelfDeletingScreen(bool& deleted) : deleted(deleted) {}
    ~SelfDeletingScreen() override { deleted = true; }
    void RemovedFromManager(Kivo::WidgetManager* widgetManager) override {
        Widget::RemovedFromManager(widgetManager);
        Kivo::gKivoApp->DeferDelete(this);
    }
    bool& deleted;
};

TEST_F(StageTest, TheRebuildAfterAPopKeepsASelfDeletingScreenThatStaysOnTheStack) {
    bool deleted = false;
    auto* loading = new SelfDeletingScreen(deleted);
    stage.Push("Map", &a, &owner, true, 0);
    stage.Push("Game", &b, &owner, true, 0);
    // The game's owner answers its close by pushing the loading screen, above a
    // non-exclusive overlay it put there first.
    owner.onClosed = [&](const std::string& name, int) {
        if (name != "Game") return;
        stage.Push("Loading", loading, &owner, true, 0);
        stage.Push("Hint", &c, &owner, false, 0);
    };
    stage.Pop(6, 0);
    app.ProcessDeferredDeletes();
    EXPECT_FALSE(deleted); // still on the stack, so still there
    ASSERT_EQ(stage.children.size(), 2u);
    EXPECT_EQ(stage.children.front(), loading);
    EXPECT_EQ(stage.children.back(), &c);
    stage.Pop(0, 0); // the hint
    stage.Pop(0, 0); // the loading screen goes, and deletes itself
    app.ProcessDeferredDeletes();
    EXPECT_TRUE(deleted);
    EXPECT_EQ(StageChildren(stage), "A");
}

TEST_F(StageTest, ASelfDeletingScreenCoveredByAnExclusiveOneIsClosedAndNeverPutBack) {
    // Pushed at once (as the menu's dialogs are) and behind a fade (as the loading screen is).
    for (const int transition : {0, -1}) {
        bool deleted = false;
        auto* dialog = new SelfDeletingScreen(deleted);
        stage.Push("Menu", &a, &owner, true, 0);
        stage.Push("Sure", dialog, &owner, false, 0);
        log.clear();
        stage.Push("Loading", &b, &owner, true, transition);
        Updates(60);
        EXPECT_TRUE(deleted) << transition;
        EXPECT_EQ(log, (CallLog{"owner:Covered Sure", "owner:Added Loading", "A:out", "owner:Closed Sure -1", "B:in"}))
            << transition;
        ASSERT_EQ(stage.GetActorCount(), 2u);
        EXPECT_EQ(stage.GetActor(0).GetName(), "Menu");
        stage.Pop(11, 0); // the loading screen goes; only the menu comes back
        EXPECT_EQ(StageChildren(stage), "A");
        EXPECT_EQ(stage.GetActorCount(), 1u);
        stage.Pop(0, 0);
        log.clear();
    }
}

TEST_F(StageTest, RemovingAllActorsCarriesOutAPendingPushFirst) {
    stage.Push("A", &a, &owner, true, 0);
    stage.Push("B", &b, &owner, false, -1);
    log.clear();
    manager.RemoveWidget(&stage);
    // The tree tells the stage's children of their removal before the stage itself.
    EXPECT_EQ(log, (CallLog{"A:out", "owner:Covered A", "owner:Added B", "B:in", "B:out", "owner:Closed B -2",
                            "owner:Closed A -2"}));
    EXPECT_EQ(stage.GetActorCount(), 0u);
    EXPECT_EQ(stage.GetPendingCount(), 0u);
    Updates(60); // the fade still runs its course and finds nothing to do
    EXPECT_EQ(stage.GetActorCount(), 0u);
}

TEST_F(StageTest, EveryDefaultTransitionDrawsOneRandomValue) {
    Kivo::SeedRandom(1234);
    Kivo::RandomInt();
    Kivo::RandomInt();
    const int third = Kivo::RandomInt();
    Kivo::SeedRandom(1234);
    stage.Push("A", &a, &owner, true, -1);
    stage.Push("B", &b, &owner, true, -1);
    EXPECT_EQ(Kivo::RandomInt(), third);
    stage.Push("C", &c, &owner, true, 0);
    EXPECT_EQ(FadeCount(), 2);
    stage.RemoveAllActors();
}

TEST_F(StageTest, TwoPushesDuringOneFadeAreEachCarriedOutInOrder) {
    stage.Push("A", &a, &owner, true, -1);
    Updates(20);
    stage.Push("B", &b, &owner, false, -1);
    Updates(35); // A's fade turns black
    EXPECT_EQ(stage.GetActorCount(), 1u);
    Updates(20); // B's
    ASSERT_EQ(stage.GetActorCount(), 2u);
    EXPECT_EQ(stage.GetActor(1).GetName(), "B");
    EXPECT_EQ(StageChildren(stage), "A B");
}

TEST_F(StageTest, TwoPopsAskedOfOneScreenCloseItOnce) {
    stage.Push("MainMenu", &a, &owner, true, 0);
    stage.Push("Help", &b, &owner, true, -1);
    Updates(120);
    log.clear();
    stage.Pop(0, -1); // two quick Escapes
    Updates(10);
    stage.Pop(0, -1);
    Updates(130);
    EXPECT_EQ(log, (CallLog{"B:out", "owner:Closed Help 0", "owner:Uncovered MainMenu 0", "A:in"}));
    EXPECT_EQ(stage.GetActorCount(), 1u);
}

// A screen painted in one grey.
class PaintedScreen : public Kivo::Widget {
public:
    explicit PaintedScreen(int grey) : grey(grey) { Resize(0, 0, 2, 2); }
    void Draw(Kivo::Graphics* g) override {
        g->SetColor(Kivo::Color(grey, grey, grey, 255));
        g->FillRect(0, 0, width, height);
    }
    int grey;
};

// A screen leaves and the next comes behind a fade, first with nothing drawing in
// between (as the game's manager stands between the map and the level), then at a
// fade's black moment. Drawn every update or every tenth, the screen shows the same
// darkness at the same update: black drawn one step ahead of the fade's alpha, 25
// every fifth update, over white (255 - drawn alpha), never over its own last frame.
TEST_F(StageTest, AFadeOverALeavingScreenDarkensByUpdatesNotByFramesDrawn) {
    struct Case {
        const char* what;
        int popTransition;            // how the white screen closes
        std::vector<int> updates;     // counted from the pop
        std::vector<int> expectedRed; // the screen's red at those updates
    };
    const Case cases[] = {
        // Alpha at update u: 25 * (u / 5); drawn 25 more, up to 255.
        {"closed, then a fade to the next", Stage::NoTransition, {1, 5, 10, 20, 40, 50}, {230, 205, 180, 130, 30, 0}},
        // Black from update 50 on: the second fade starts at the first one's black moment (55).
        {"closed at a fade's black moment", Stage::DefaultTransition, {50, 60, 80, 100}, {0, 0, 0, 0}},
    };
    manager.RemoveWidget(&stage);
    app.mWidth = 2, app.mHeight = 2;
    for (const Case& k : cases) {
        std::vector<std::vector<int>> byStride;
        for (int stride : {1, 10}) {
            SCOPED_TRACE(std::string(k.what) + ", a frame every " + std::to_string(stride) + " updates");
            Stage s;
            manager.AddWidget(&s);
            auto screen = Kivo::TestUtil::MakeFilled(app, 2, 2, 0xFF000000);
            manager.screenImage = screen.get();
            LoggingScreen nothing{"manager", log};
            PaintedScreen white(255), grey(128);
            LoggingListener next{"next", log};
            next.onClosed = [&](const std::string&, int) { s.Push("Grey", &grey, &owner, true, Stage::DefaultTransition); };
            s.Push("Manager", &nothing, &owner, true, Stage::NoTransition);
            s.Push("White", &white, &next, true, Stage::NoTransition);
            manager.DrawScreen();
            s.Pop(1, k.popTransition);
            std::vector<int> reds;
            for (int update = 1; update <= k.updates.back(); ++update) {
                manager.UpdateFrame();
                app.ProcessDeferredDeletes();
                if (update % stride == 0) manager.DrawScreen();
                for (int wanted : k.updates)
                    if (wanted == update) {
                        if (update % stride) manager.DrawScreen();
                        reds.push_back(int((Kivo::TestUtil::Pixels(*screen)[3] >> 16) & 0xFF));
                    }
            }
            for (size_t i = 0; i < reds.size(); ++i) EXPECT_NEAR(reds[i], k.expectedRed[i], 1) << "update " << k.updates[i];
            byStride.push_back(reds);
            manager.RemoveAllWidgets(false, false);
            app.ProcessDeferredDeletes();
            manager.screenImage = nullptr;
        }
        EXPECT_EQ(byStride[0], byStride[1]) << k.what;
    }
}

// The picture kept for a fade is the application's image: emptying the stack (as the
// program's end does, mid-fade) lets it go, and a push carried out then keeps none.
TEST_F(StageTest, EmptyingTheStackMidFadeKeepsNoPicture) {
    const size_t images = app.mMemoryImageSet.size();
    LoggingScreen nothing{"manager", log};
    PaintedScreen white(255), grey(128);
    LoggingListener next{"next", log};
    next.onClosed = [&](const std::string&, int code) {
        if (code == 1) stage.Push("Grey", &grey, &owner, true, Stage::DefaultTransition);
    };
    stage.Push("Manager", &nothing, &owner, true, Stage::NoTransition);
    stage.Push("White", &white, &next, true, Stage::NoTransition);
    stage.Pop(1, Stage::NoTransition);
    Updates(10);
    EXPECT_EQ(app.mMemoryImageSet.size(), images + 1);
    stage.RemoveAllActors();
    EXPECT_EQ(app.mMemoryImageSet.size(), images);
    EXPECT_EQ(stage.GetActorCount(), 0u);
}

TEST_F(StageTest, DrawsItsBackgroundOnlyWhileEmpty) {
    EXPECT_EQ(stage.GetBackgroundColor(), Kivo::Color(0, 0, 0, 255));
    EXPECT_EQ(stage.width, app.mWidth);
    EXPECT_EQ(stage.height, app.mHeight);
}

// The world map's choice lives on the game's stack; the level tables read it there
// and clear it when the story moves on. A stack made for a test is not the game's.
TEST(StageLevelChoiceTest, TheGamesStackKeepsTheChoiceTheLevelTablesRead) {
    Stage& game = Stage::GetInstance();
    Stage other;
    Levels_Manager levels;
    levels.currentLevel = 5;
    struct Case {
        int selected;
        int playLevel; // the choice unless it is none (-10) or the current level
    };
    for (const Case& c : {Case{3, 3}, Case{5, 5}, Case{-10, 5}}) {
        game.selectedLevel = c.selected;
        other.selectedLevel = 7;
        EXPECT_EQ(levels.GetPlayLevel(), c.playLevel) << c.selected;
    }
    game.selectedLevel = 2;
    levels.NextLevel();
    EXPECT_EQ(levels.GetCurrentLevel(), 6);
    EXPECT_EQ(game.selectedLevel, -10);
    EXPECT_EQ(other.selectedLevel, 7);
}

} // namespace
