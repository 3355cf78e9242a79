#include <gtest/gtest.h>

#include <algorithm>

#include "engine/graphics/Graphics.h"
#include "engine/graphics/MemoryImage.h"
#include "engine/widgets/DialogButton.h"
#include "game/shell/Res.h"
#include "game/shell/WindowAnimation.h"
#include "game/ui/TUpgrade_buy_window.h"
#include "tests/engine/widgets/FakeFont.h"
#include "tests/game/ui/FakeUiHost.h"
#include "tests/support/ImageTestUtil.h"

namespace {

using namespace UiTest;

void Frames(FakeUiHost& host, TUpgrade_buy_window& window, int frames) {
    for (int i = 0; i < frames; ++i) {
        window.UpdateF(1.0f);
        window.Update();
    }
    (void)host;
}

TEST(UpgradeBuyWindow, OkOnlyWhenTheCashCoversThePrice) {
    for (int cash : {100, 99}) {
        FakeUiHost host;
        host.params.Buy_window = {0, 0, 10, 50, 120, 50};
        host.upgradePrice = 100;
        host.cash = cash;
        TUpgrade_buy_window window(host);
        Frames(host, window, 200);
        EXPECT_EQ(window.okButton->visible, cash == 100);
        EXPECT_TRUE(window.cancelButton->visible);
        EXPECT_EQ(window.cancelButton->x, cash == 100 ? 120 : 30);
    }
}

TEST(UpgradeBuyWindow, KeysAndTheLastPressDecide) {
    struct Case {
        std::vector<int> presses; // button ids; 27 and 13 as keys
        const char* pop;
    };
    const Case cases[] = {
        {{27}, "pop 0 0"},
        {{13}, ""},
        {{0}, "pop 13 0"},
        {{0, 1}, "pop 0 0"},
        {{1, 0}, "pop 13 0"},
    };
    for (const Case& c : cases) {
        FakeUiHost host;
        TUpgrade_buy_window window(host);
        Frames(host, window, 200);
        for (int press : c.presses) {
            if (press >= 13) window.KeyDown(press);
            else window.ButtonDepress(press);
            Frames(host, window, 2);
        }
        Frames(host, window, 300);
        Log pops;
        for (const auto& line : host.log)
            if (line.rfind("pop", 0) == 0) pops.push_back(line);
        EXPECT_EQ(pops, std::string(c.pop).empty() ? Log{} : Log{c.pop});
        EXPECT_EQ(Has(host.log, "hint animation 0"), !std::string(c.pop).empty());
    }
}

TEST(UpgradeBuyWindow, LevelPicturesPlacedFromTheWindowCorner) {
    for (int level : {0, 1}) {
        SCOPED_TRACE(level);
        FakeUiHost host;
        host.params.Buy_window = {10, 20, 10, 50, 120, 50};
        auto current = Kivo::TestUtil::MakeFilled(host.app, 4, 4, 0xFFFF0000);
        auto next = Kivo::TestUtil::MakeFilled(host.app, 4, 4, 0xFF00FF00);
        host.offer.current = static_cast<Kivo::Image*>(current.get());
        host.offer.next = static_cast<Kivo::Image*>(next.get());
        host.upgradeLevel = level;
        TUpgrade_buy_window window(host);
        Frames(host, window, 300); // opened and settled: no drift
        auto target = Kivo::TestUtil::MakeFilled(host.app, 400, 200, 0xFF000000);
        Kivo::Graphics g(target.get());
        window.Draw(&g);
        const std::vector<uint32_t> pixels = Kivo::TestUtil::Pixels(*target);
        const auto at = [&](int x, int y) { return pixels[size_t(y * 400 + x)]; };
        // Centre (202, 151) from the corner (10, 20): (212, 171); a 4 x 4 picture starts 2 up and
        // left, 100 further left beside a next level.
        const int left = level == 0 ? 210 : 110;
        EXPECT_EQ(at(left, 169), 0xFFFF0000u);
        EXPECT_EQ(at(left + 3, 172), 0xFFFF0000u);
        EXPECT_EQ(at(left - 1, 169), 0xFF000000u);
        EXPECT_EQ(at(left + 220, 169), level == 0 ? 0xFF000000u : 0xFF00FF00u);
        EXPECT_EQ(at(210, 169), level == 0 ? 0xFFFF0000u : 0xFF000000u);
    }
}

// The window names and describes the upgrade it offers at the level it sells, whatever the
// hover record says (the mouse has left the tab once the window is open).
TEST(UpgradeBuyWindow, TitleAndDescriptionAreTheOfferedUpgrades) {
    FakeUiHost host;
    host.offer.kind = 's', host.offer.index = 2;
    host.upgradeLevel = 1;
    TUpgrade_buy_window window(host);
    Frames(host, window, 300);
    auto target = Kivo::TestUtil::MakeFilled(host.app, 400, 200, 0xFF000000);
    Kivo::Graphics g(target.get());
    window.Draw(&g);
    EXPECT_EQ(host.textsAsked, (std::vector<std::string>{"s 2 2 title", "s 2 2"}));
}

// Over a white level the window's veil, added once, reads 255 * (255 - 115) / 255 = 140 in
// the corners no window covers: the one dim every window of the game lays behind itself.
TEST(UpgradeBuyWindow, DarkensTheLevelBehindAsEveryWindowDoes) {
    FakeUiHost host;
    host.app.mWidth = 800, host.app.mHeight = 600;
    TUpgrade_buy_window window(host);
    Frames(host, window, 300);
    auto screen = Kivo::TestUtil::MakeFilled(host.app, 800, 600, 0xFFFFFFFFu);
    {
        Kivo::Graphics g(screen.get());
        window.Draw(&g);
    }
    for (const auto& [x, y] : {std::pair{2, 2}, {797, 597}})
        EXPECT_EQ(screen->GetBits()[y * 800 + x] & 0xFFFFFFu, 0x8C8C8Cu) << x << "," << y;
}

// Records the texts drawn.
class TextsFont : public Kivo::TestUtil::FakeFont {
public:
    void DrawString(Kivo::Graphics* g, int x, int y, const std::string& text, const Kivo::Color& color,
                    const Kivo::Rect& clip) override {
        texts.push_back(text);
        FakeFont::DrawString(g, x, y, text, color, clip);
    }
    Font* Duplicate() override { return new TextsFont(*this); }
    std::vector<std::string> texts;
};

// A player short of money is told why the window offers no Buy; one who has the price is not.
TEST(UpgradeBuyWindow, ShortOfMoneySaysSo) {
    for (int cash : {300, 299}) {
        SCOPED_TRACE(cash);
        FakeUiHost host;
        host.app.SetString("IDS_BUY_WINDOW_NO_MONEY", "Not enough money");
        host.upgradePrice = 300;
        host.cash = cash;
        TextsFont font;
        Res::FONT_ARIAL_12 = &font;
        TUpgrade_buy_window window(host);
        Frames(host, window, 300);
        auto target = Kivo::TestUtil::MakeFilled(host.app, 400, 400, 0xFF000000);
        Kivo::Graphics g(target.get());
        window.Draw(&g);
        Res::FONT_ARIAL_12 = nullptr;
        const bool told = std::find(font.texts.begin(), font.texts.end(), "Not enough money") != font.texts.end();
        EXPECT_EQ(told, cash == 299);
        EXPECT_EQ(std::find(font.texts.begin(), font.texts.end(), "300") != font.texts.end(), true);
    }
}

} // namespace
