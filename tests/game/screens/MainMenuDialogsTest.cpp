#include <gtest/gtest.h>

#include <filesystem>

#include <memory>

#include "engine/graphics/Graphics.h"
#include "engine/widgets/DialogButton.h"
#include "game/screens/TMainMenu_info.h"
#include "game/screens/TMainMenu_sure.h"
#include "game/shell/Res.h"
#include "tests/engine/widgets/FakeFont.h"
#include "tests/game/screens/MenuTestApp.h"
#include "tests/game/shell/ShellLog.h"
#include "tests/support/FontTestUtil.h"
#include "tests/support/ImageTestUtil.h"

namespace {

using MenuTest::MenuFixture;

const char* const kLayout = R"(<MainMenu><Sure x="170" y="140">
  <Texts title_x="230" title_y="54" text_x="230" text_y="150"/>
  <Ok but_x="60" but_y="250"/><Cancel but_x="250" but_y="250"/></Sure></MainMenu>)";

// Records every text drawn, with where its line starts.
class RecordingFont : public Kivo::TestUtil::FakeFont {
public:
    struct Line {
        std::string text;
        int x, y;
    };
    void DrawString(Kivo::Graphics* g, int x, int y, const std::string& text, const Kivo::Color& color,
                    const Kivo::Rect& clip) override {
        lines.push_back({text, x, y});
        FakeFont::DrawString(g, x, y, text, color, clip);
    }
    Font* Duplicate() override { return new RecordingFont(*this); }
    std::vector<Line> lines;
};

struct Dialogs {
    Dialogs() : f(kLayout), listener("menu", log) {
        Res::FONT_ARIAL_12 = Res::FONT_ARIAL_20 = &font;
        screen = Kivo::TestUtil::MakeFilled(f.app, 800, 600, 0xFF000000);
    }
    ~Dialogs() {
        MenuFixture::stage().RemoveAllActors();
        Res::FONT_ARIAL_12 = Res::FONT_ARIAL_20 = nullptr;
    }
    // Pushes the dialog and lets it open fully.
    template <typename D> D* Open(D* dialog, const char* name) {
        f.stage().Push(name, dialog, &listener, false, 0);
        f.Run(100);
        return dialog;
    }
    std::vector<std::string> Texts(Kivo::Widget& dialog) {
        font.lines.clear();
        Kivo::Graphics g(screen.get());
        dialog.Draw(&g);
        std::vector<std::string> texts;
        for (const auto& line : font.lines) texts.push_back(line.text);
        return texts;
    }
    MenuFixture f;
    RecordingFont font;
    ShellTest::CallLog log;
    ShellTest::LoggingListener listener;
    std::unique_ptr<Kivo::MemoryImage> screen;
};

TEST(MainMenuDialogsTest, MissingTextsOfTheQuitQuestionHaveDefaults) {
    Dialogs d;
    auto* sure = d.Open(new GameScreens::TMainMenu_sure(), "Sure");
    EXPECT_EQ(d.Texts(*sure), (std::vector<std::string>{"Quit", "Are you sure?"}));
    // Centred on the layout's points from the window at (170, 140), settled 34 lower.
    ASSERT_EQ(d.font.lines.size(), 2u);
    for (const auto& line : d.font.lines) EXPECT_NEAR(line.x + 5 * int(line.text.size()) / 2.0, 170 + 230, 1) << line.text;
    EXPECT_EQ(d.font.lines[0].y - d.font.lines[1].y, 54 - 150);
}

TEST(MainMenuDialogsTest, EscapeAndTheButtonsCloseWithTheirCodes) {
    struct Case {
        int key, button;
        const char* closed;
    };
    const Case cases[] = {{27, -1, "menu:Closed Sure -1"}, {0, 1, "menu:Closed Sure -1"}, {0, 0, "menu:Closed Sure 12"}};
    for (const Case& c : cases) {
        Dialogs d;
        auto* sure = d.Open(new GameScreens::TMainMenu_sure(), "Sure");
        if (c.key) sure->KeyDown(c.key);
        else sure->ButtonDepress(c.button);
        EXPECT_FALSE(sure->dimmer.IsNotFadingOut());
        EXPECT_GT(d.f.Run(200, [&] { return d.f.Screens().empty(); }), 0);
        ASSERT_FALSE(d.log.empty());
        EXPECT_EQ(d.log.back(), c.closed);
    }
}

// Yes leaves the game: it wears the red pictures of a destructive answer, No the usual ones.
TEST(MainMenuDialogsTest, TheQuitQuestionsYesIsRed) {
    Dialogs d;
    std::filesystem::create_directories("data/images/gui/buttons");
    Kivo::TestUtil::WritePng("data/images/gui/buttons/medium_warn_0.png", 4, 4, std::vector<uint32_t>(16, 0xFFC00000));
    Kivo::TestUtil::WritePng("data/images/gui/buttons/medium_warn_1.png", 4, 4, std::vector<uint32_t>(16, 0xFFFF0000));
    auto* sure = d.Open(new GameScreens::TMainMenu_sure(), "Sure");
    ASSERT_TRUE(sure->warnImage.ToImage() && sure->warnOverImage.ToImage());
    EXPECT_EQ(sure->yesButton->buttonImage, sure->warnImage.ToImage());
    EXPECT_EQ(sure->yesButton->overImage, sure->warnOverImage.ToImage());
    EXPECT_EQ(sure->yesButton->downImage, sure->warnOverImage.ToImage());
    EXPECT_EQ(sure->noButton->buttonImage, Res::IMAGE_BUTTON_MEDIUM_0);
    EXPECT_EQ(sure->noButton->overImage, Res::IMAGE_BUTTON_MEDIUM_1);
}

TEST(MainMenuDialogsTest, TheModeExplanationHasOneOkButton) {
    Dialogs d;
    auto* info = d.Open(new GameScreens::TMainMenu_info('r'), "Info");
    EXPECT_EQ(info->yesButton->label, "OK"); // spelt as every other OK
    EXPECT_EQ(info->yesButton->x, 170 + 164);
    EXPECT_LT(info->noButton->x, 0); // out of sight
    info->KeyDown(27);
    d.f.Run(200, [&] { return d.f.Screens().empty(); });
    EXPECT_EQ(d.log.back(), "menu:Closed Info -1");
}

TEST(MainMenuDialogsTest, ALongExplanationWrapsAndIsCentredInItsBox) {
    Dialogs d;
    std::string text;
    for (int i = 0; i < 26; ++i) text += i ? " aaaa" : "aaaa";
    d.f.root.Write("data/properties/default.xml",
                   "<Properties><String id=\"IDS_MAIN_MENU_INFO_SURVIVAL_TEXT\">" + text + "</String></Properties>");
    d.f.app.LoadPropertiesFile("data/properties/default.xml", false);
    auto* info = d.Open(new GameScreens::TMainMenu_info('s'), "Info");
    d.Texts(*info);
    // Two lines of 13 words (320 pixels of the 323), centred in the box.
    // The measuring pass goes through the font too; the drawn lines come last.
    ASSERT_GE(d.font.lines.size(), 2u);
    const auto drawn = d.font.lines.end() - 2;
    const int shift = int(info->animation->Value(WindowAnimation::OffsetY));
    const int lineHeight = 10, top = 140 + shift + 55 + (175 - 2 * lineHeight) / 2;
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(drawn[i].text.size(), 64u);
        EXPECT_EQ(drawn[i].x, 170 + 64 + 1);
        EXPECT_EQ(drawn[i].y - 8, top + lineHeight * i) << i;
    }
}

} // namespace
