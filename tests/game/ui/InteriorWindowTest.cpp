#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/graphics/Graphics.h"
#include "engine/graphics/MemoryImage.h"

#include "engine/widgets/DialogButton.h"
#include "engine/widgets/WidgetManager.h"
#include "game/shell/WindowAnimation.h"
#include "game/ui/Inter_upg_Window.h"
#include "tests/game/ui/FakeUiHost.h"
#include "tests/support/ImageTestUtil.h"
#include "tests/support/TempDir.h"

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

// Over a white level the window's veil, added once, reads 255 * (255 - 115) / 255 = 140 in
// the corners no window covers: the one dim every window of the game lays behind itself.
TEST(InteriorWindow, DarkensTheLevelBehindAsEveryWindowDoes) {
    FakeUiHost host;
    host.app.mWidth = 800, host.app.mHeight = 600;
    Inter_upg_Window window(host);
    window.Resize(0, 0, 800, 600);
    Frames(window, 300);
    auto screen = Kivo::TestUtil::MakeFilled(host.app, 800, 600, 0xFFFFFFFFu);
    {
        Kivo::Graphics g(screen.get());
        window.Draw(&g);
    }
    for (const auto& [x, y] : {std::pair{2, 2}, {797, 597}})
        EXPECT_EQ(screen->GetBits()[y * 800 + x] & 0xFFFFFFu, 0x8C8C8Cu) << x << "," << y;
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

// An opaque picture of one colour, w x h (an uncompressed 32-bit TGA, top-down).
std::string Tga(uint32_t argb, int w, int h) {
    std::string bytes("\0\0\x02\0\0\0\0\0\0\0\0\0", 12);
    bytes += char(w), bytes += char(0), bytes += char(h), bytes += char(0), bytes += '\x20', bytes += '\x28';
    for (int i = 0; i < w * h; ++i)
        for (int shift : {0, 8, 16, 24}) bytes += char(argb >> shift & 0xFF);
    return bytes;
}

// Each offer is a button: a plate that holds its icon and its name, lighter under the pointer,
// and a click on its name (under the icon) buys it as a click on the icon does. The plates are
// 20 x 24, centred on each 4 px icon and 8 px above it: for the floor's icon at (50, 40) the
// plate covers 42-61 x 32-55.
TEST(InteriorWindow, EachOfferIsAButtonThatLightensUnderThePointerAndTakesAClickOnItsName) {
    constexpr uint32_t kPlate = 0xFF208020, kLit = 0xFF60C060, kIcon = 0xFFC08040;
    Kivo::Test::TempDir data;
    data.Write("data/images/gfx/upgrade/offer_0.tga", Tga(kPlate, 20, 24));
    data.Write("data/images/gfx/upgrade/offer_1.tga", Tga(kLit, 20, 24));
    for (const char* tab : {"tab_floor", "tab_walls", "tab_tables"})
        data.Write(std::string("data/images/gfx/upgrade/") + tab + ".tga", Tga(kIcon, 4, 4));
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(data.Path());
    {
        FakeUiHost host;
        for (int i = 0; i < 3; ++i) host.params.Interier.UpgradeWindow.upg.Append({50 + 30 * i, 40});
        auto* window = new Inter_upg_Window(host);
        Kivo::WidgetManager& manager = *host.app.mWidgetManager;
        manager.AddWidget(window);
        window->Resize(0, 0, 200, 100);
        Frames(*window, 200);
        Kivo::DialogButton& floor = *window->tabs[Inter_upg_Window::FloorTab];
        ASSERT_TRUE(floor.visible);
        EXPECT_EQ(Kivo::Rect(floor.x, floor.y, floor.width, floor.height), Kivo::Rect(42, 32, 20, 24));
        const auto plateAt = [&](int px, int py) {
            Kivo::MemoryImage picture;
            picture.Create(200, 100);
            Kivo::Graphics g(&picture);
            g.Translate(floor.x, floor.y);
            floor.Draw(&g);
            return picture.GetBits()[py * 200 + px] | 0xFF000000;
        };
        // Each channel within one step: the blend of an opaque pixel rounds down.
        const auto same = [](uint32_t a, uint32_t b) {
            for (int shift : {0, 8, 16})
                if (std::abs(int(a >> shift & 0xFF) - int(b >> shift & 0xFF)) > 1) return false;
            return true;
        };
        EXPECT_TRUE(same(plateAt(44, 52), kPlate));
        manager.MouseMove(52, 52); // on the name, under the icon
        EXPECT_TRUE(floor.isOver);
        EXPECT_TRUE(same(plateAt(44, 52), kLit));
        manager.MouseDown(52, 52, 1);
        manager.MouseUp(52, 52, 1);
        EXPECT_TRUE(Has(host.log, "BuyUpgrade 2")) << "the floor bought";
        manager.RemoveWidget(window);
        delete window;
    }
    std::filesystem::current_path(previous);
}

} // namespace
