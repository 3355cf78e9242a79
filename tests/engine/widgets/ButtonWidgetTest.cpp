#include <gtest/gtest.h>

#include "engine/graphics/Graphics.h"
#include "engine/widgets/ButtonListener.h"
#include "engine/widgets/ButtonWidget.h"
#include "engine/widgets/DialogButton.h"
#include "engine/widgets/HyperlinkWidget.h"
#include "engine/widgets/WidgetManager.h"
#include "tests/engine/widgets/FakeFont.h"
#include "tests/engine/widgets/PixelPicture.h"
#include "tests/support/ImageTestUtil.h"

namespace Kivo {
namespace {

using TestUtil::Picture;

class RecordingButtonListener : public ButtonListener {
public:
    std::vector<std::string> calls;
    void ButtonPress(int id, int clickCount) override {
        calls.push_back("press " + std::to_string(id) + " " + std::to_string(clickCount));
    }
    void ButtonDepress(int id) override { calls.push_back("depress " + std::to_string(id)); }
    void ButtonDownTick(int id) override { calls.push_back("tick " + std::to_string(id)); }
};

class ButtonWidgetTest : public ::testing::Test {
protected:
    TestUtil::TestApp testApp;
    WidgetManager& manager = *testApp.app.mWidgetManager;
    RecordingButtonListener listener;
    ButtonWidget button{7, &listener};

    void SetUp() override {
        button.Resize(0, 0, 10, 10);
        manager.AddWidget(&button);
    }
    void TearDown() override { manager.RemoveAllWidgets(); }
};

TEST_F(ButtonWidgetTest, ClickIsAReleaseOverTheButtonWithWindowFocus) {
    struct Case {
        const char* what;
        int pressCount;
        int releaseX; // 50: off the button
        bool windowActive;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"left click", 1, 5, true, {"press 7 1", "depress 7"}},
        {"right click", -1, 5, true, {"press 7 1", "depress 7"}},
        {"double click", 2, 5, true, {"press 7 2", "depress 7"}},
        {"released off the button", 1, 50, true, {"press 7 1"}},
        {"released while the window is inactive", 1, 5, false, {"press 7 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        listener.calls.clear();
        manager.MouseMove(5, 5);
        manager.MouseDown(5, 5, c.pressCount);
        manager.MouseMove(c.releaseX, 5);
        if (!c.windowActive) manager.LostFocus();
        manager.MouseUp(c.releaseX, 5, c.pressCount);
        manager.GotFocus();
        EXPECT_EQ(listener.calls, c.calls);
    }
}

TEST_F(ButtonWidgetTest, DownTicksWhileHeldOver) {
    manager.MouseMove(5, 5);
    manager.MouseDown(5, 5, 1);
    manager.UpdateFrame();
    manager.MouseMove(50, 5);
    manager.UpdateFrame();
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"press 7 1", "tick 7"}));
}

TEST_F(ButtonWidgetTest, OverPictureFades) {
    MemoryImage over;
    button.overImage = &over;
    button.overAlphaFadeInSpeed = 0.1;
    manager.MouseMove(5, 5);
    for (int i = 0; i < 9; ++i) manager.UpdateFrame();
    EXPECT_LT(button.overAlpha, 1.0);
    manager.UpdateFrame();
    EXPECT_EQ(button.overAlpha, 1.0);

    button.overAlphaFadeInSpeed = 0;
    button.overAlphaSpeed = 0.05;
    button.overAlpha = 0;
    manager.MouseMove(50, 5); // leaving starts the fade-out at full opacity
    EXPECT_EQ(button.overAlpha, 1.0);
    for (int i = 0; i < 19; ++i) manager.UpdateFrame();
    EXPECT_GT(button.overAlpha, 0.0);
    manager.UpdateFrame();
    EXPECT_EQ(button.overAlpha, 0.0);
}

// Legend of the bevel: colour 2 dark 'd', 3 light 'l', 4 medium 'm', 5 face 'f'.
const std::map<uint32_t, char> kBevel{{0xFF000000, 'd'}, {0xFFFFFFFF, 'l'}, {0xFF848484, 'm'}, {0xFFD4D4D4, 'f'},
                                      {0xFF102030, '.'}};

TEST_F(ButtonWidgetTest, FrameButtonBevelWithoutLabelCreatesNoFont) {
    button.Resize(0, 0, 5, 4);
    auto up = TestUtil::MakeFilled(testApp.app, 5, 4, 0xFF102030);
    Graphics upGraphics(up.get());
    button.Draw(&upGraphics);
    EXPECT_EQ(Picture(*up, kBevel), (std::vector<std::string>{"lllld", "lffmd", "lmmmd", "ddddd"}));
    EXPECT_EQ(button.font, nullptr);

    button.inverted = true; // not pressed, drawn pressed
    auto down = TestUtil::MakeFilled(testApp.app, 5, 4, 0xFF102030);
    Graphics downGraphics(down.get());
    button.Draw(&downGraphics);
    EXPECT_EQ(Picture(*down, kBevel), (std::vector<std::string>{"ddddl", "dmmfl", "dfffl", "lllll"}));
}

TEST_F(ButtonWidgetTest, PicturesByStateAndLabelOffsetWhenPressed) {
    auto normal = TestUtil::MakeFilled(testApp.app, 4, 4, 0xFFFF0000);
    auto pressed = TestUtil::MakeFilled(testApp.app, 4, 4, 0xFF00FF00);
    button.Resize(0, 0, 4, 4);
    button.buttonImage = normal.get();
    button.downImage = pressed.get();
    TestUtil::FakeFont font(2, 2, 2);
    button.SetFont(&font);
    button.label = "a"; // a 1 x 2 block at x (4 - 2) / 2 = 1, top (2 + 4 - 0 - 1) / 2 - 2 = 0
    button.SetColor(0, Color(0, 0, 255));
    button.SetColor(1, Color(255, 255, 255));
    const std::map<uint32_t, char> legend{{0xFFFF0000, 'r'}, {0xFF00FF00, 'g'}, {0xFF0000FF, 'b'}, {0xFFFFFFFF, 'w'}};
    struct Case {
        bool inverted;
        std::vector<std::string> picture;
    };
    const Case cases[] = {
        {false, {"rbrr", "rbrr", "rrrr", "rrrr"}},
        {true, {"gggg", "ggwg", "ggwg", "gggg"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.inverted);
        button.inverted = c.inverted;
        auto target = TestUtil::MakeFilled(testApp.app, 4, 4, 0xFF000000);
        Graphics g(target.get());
        button.Draw(&g);
        EXPECT_EQ(Picture(*target, legend), c.picture);
    }
}

TEST_F(ButtonWidgetTest, HyperlinkUnderlinesItsLabel) {
    HyperlinkWidget link(3, &listener);
    link.Resize(0, 0, 6, 8);
    TestUtil::FakeFont font(2, 2, 2);
    link.SetFont(&font);
    link.label = "ab";
    link.underlineOffset = 1;
    // Text 4 wide at x 1, base line (2 + 8) / 2 - 1 = 4; underline row 5.
    auto target = TestUtil::MakeFilled(testApp.app, 6, 8, 0xFF000000);
    Graphics g(target.get());
    link.Draw(&g);
    EXPECT_EQ(Picture(*target, {{0xFF000000, '.'}, {0xFFFFFFFF, 'w'}}),
              (std::vector<std::string>{"......", "......", ".w.w..", ".w.w..", "......", ".wwww.", "......",
                                        "......"}));
}

TEST_F(ButtonWidgetTest, DialogButtonStretchesItsComponentPicture) {
    // A 3 x 3 picture: corners red, edges green, centre blue.
    const uint32_t r = 0xFFFF0000, g = 0xFF00FF00, b = 0xFF0000FF;
    auto component = TestUtil::MakeImage(testApp.app, 3, 3, {r, g, r, g, b, g, r, g, r});
    DialogButton dialogButton(component.get(), 1000, &listener);
    dialogButton.Resize(0, 0, 5, 4);
    auto target = TestUtil::MakeFilled(testApp.app, 5, 4, 0xFF000000);
    Graphics graphics(target.get());
    dialogButton.Draw(&graphics);
    EXPECT_EQ(Picture(*target, {{r, 'r'}, {g, 'g'}, {b, 'b'}}),
              (std::vector<std::string>{"rgggr", "gbbbg", "gbbbg", "rgggr"}));
}

} // namespace
} // namespace Kivo
