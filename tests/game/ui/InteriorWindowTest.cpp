#include <gtest/gtest.h>

#include "engine/widgets/DialogButton.h"
#include "engine/widgets/WidgetManager.h"
#include "game/shell/WindowAnimation.h"
#include "game/ui/Inter_upg_Window.h"
#include "tests/game/ui/FakeUiHost.h"

namespace {

using namespace UiTest;

void Frames(Inter_upg_Window& window, int frames) {
    for (int i = 0; i < frames; ++i) {
        window.UpdateF(1.0f);
        window.Update();
    }
}

int CountPrefix(const Log& log, const std::string& prefix) {
    int n = 0;
    for (const auto& line : log) n += line.rfind(prefix, 0) == 0;
    return n;
}

TEST(InteriorWindow, OffersByModeAndLevels) {
    struct Case {
        int mode;
        int floor, walls, tables;
        bool offered[3];
        bool allDone;
    };
    const int story = Levels_Manager::kStory, survival = Levels_Manager::kSurvival, relax = Levels_Manager::kRelax;
    const Case cases[] = {
        {story, 0, 0, 0, {true, true, true}, false},
        {story, 1, 0, 1, {false, true, false}, false},
        {story, 1, 1, 1, {false, false, false}, true},
        {story, 2, 1, 0, {false, false, true}, false},
        {survival, 0, 1, 0, {true, false, true}, false},
        {relax, 1, 1, 0, {false, false, true}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + ": " + std::to_string(c.floor) + std::to_string(c.walls) + std::to_string(c.tables));
        FakeUiHost host;
        Levels_Manager::GetInstance().SetMode(c.mode);
        const char* prefix = c.mode == survival ? "SurvBg_" : c.mode == relax ? "RelaxBg_" : "StoryBg_";
        // The other modes' keys hold something else: only the running mode's count.
        for (const char* other : {"SurvBg_", "RelaxBg_"})
            for (const char* kind : {"Floor", "Wall", "Tables"}) host.profile.SetInteger(std::string(other) + kind + "_Upg_Lvl", 3);
        const int values[3] = {c.floor, c.walls, c.tables};
        const char* kinds[3] = {"Floor", "Wall", "Tables"};
        for (int i = 0; i < 3; ++i) {
            const std::string key = std::string(prefix) + kinds[i] + "_Upg_Lvl";
            if (c.mode == story) host.profile.SetLevelValue(key, values[i]);
            else host.profile.SetInteger(key, values[i]);
        }
        Inter_upg_Window window(host);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(window.offered[i], c.offered[i]) << i;
        EXPECT_EQ(window.allDone, c.allDone);
    }
}

TEST(InteriorWindow, AllDoneClosesWithoutATab) {
    FakeUiHost host;
    for (const char* kind : {"Floor", "Wall", "Tables"}) host.profile.SetLevelValue(std::string("StoryBg_") + kind + "_Upg_Lvl", 1);
    auto* window = new Inter_upg_Window(host);
    host.app.mWidgetManager->AddWidget(window);
    EXPECT_EQ(window->result, Inter_upg_Window::kFinished);
    Frames(*window, 300);
    EXPECT_EQ(CountPrefix(host.log, "BuyUpgrade"), 0);
    host.app.mWidgetManager->RemoveWidget(window);
    delete window;
}

TEST(InteriorWindow, OneTabBuysOnceAndTheWindowFinishes) {
    FakeUiHost host;
    Inter_upg_Window window(host);
    Frames(window, 200);
    EXPECT_TRUE(window.tabs[0]->visible);
    window.ButtonDepress(Inter_upg_Window::TablesTab);
    Frames(window, 2);
    window.ButtonDepress(Inter_upg_Window::FloorTab); // while sliding out
    EXPECT_EQ(host.log, (Log{"BuyUpgrade 3"}));
    EXPECT_NE(window.result, Inter_upg_Window::kFinished);
    Frames(window, 300);
    EXPECT_EQ(window.result, Inter_upg_Window::kFinished);
    EXPECT_FALSE(window.tabs[0]->visible);
}

TEST(InteriorWindow, HoverPreviewsAndLeavingRestores) {
    FakeUiHost host;
    Inter_upg_Window window(host);
    window.ButtonMouseEnter(Inter_upg_Window::TablesTab);
    window.ButtonMouseLeave(Inter_upg_Window::TablesTab);
    window.ButtonMouseEnter(Inter_upg_Window::FloorTab);
    window.ButtonMouseEnter(Inter_upg_Window::WallsTab);
    EXPECT_EQ(host.log, (Log{"StartTablePreview", "hover 1 off", "hover 2 off", "EndTablePreview", "hover 2 on", "hover 1 on"}));
}

} // namespace
