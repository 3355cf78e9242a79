#include <gtest/gtest.h>

#include "engine/app/KivoAppBase.h"
#include "engine/graphics/MemoryImage.h"
#include "engine/graphics/imagelib/ImageLib.h"
#include "engine/widgets/ButtonWidget.h"
#include "game/data/TResources.h"
#include "game/shell/HelpWidget.h"
#include "game/shell/Res.h"
#include "game/shell/Stage.h"
#include "tests/game/shell/DataRoot.h"
#include "tests/game/shell/ShellLog.h"

namespace {

using namespace ShellTest;


class HelpWidgetTest : public ::testing::Test {
protected:
    ShellTest::DataRoot root;
    Kivo::KivoAppBase app;
    GameTheater::Stage& stage = GameTheater::Stage::GetInstance();
    CallLog log;
    LoggingListener owner{"owner", log};

    void TearDown() override {
        app.mWidgetManager->RemoveAllWidgets(false, false); // the fades the closes started
        app.ProcessDeferredDeletes();
    }

    void Layout(const std::string& help) {
        root.Write("data/properties/settings.xml",
                   "<Settings><Buttons><Medium_0 pic_x=\"1\" pic_y=\"2\" pic_wid=\"30\" pic_hei=\"10\"/></Buttons>"
                   "<MainMenu><Help>" + help + "</Help></MainMenu></Settings>");
    }
    std::string Buttons(HelpWidget& help) {
        help.Update();
        return std::string(help.prevButton->visible ? "p" : "-") + (help.nextButton->visible ? "n" : "-") +
               (help.exitButton->visible ? "x" : "-");
    }
};

// The start-up preload's help pages are released while a level runs; the help shown
// again reads each page from its file.
TEST_F(HelpWidgetTest, PagesReleasedDuringALevelComeBackWhenHelpIsShownAgain) {
    Layout("<Frames num=\"2\"/>");
    root.Folder("data/images/gui/Help");
    for (uint32_t page : {1u, 2u}) {
        Kivo::ImageLib::Image picture(3, 2);
        for (int i = 0; i < 6; ++i) picture.GetBits()[i] = 0xFF000000u | page * 0x40u;
        ASSERT_TRUE(Kivo::ImageLib::WritePNGImage("data/images/gui/Help/help_" + std::to_string(page) + ".png", picture));
    }
    TResources& preload = TResources::GetInstance();
    preload.LoadImageFolder("data/images/gui/Help");
    auto cached = [this](int page) {
        return app.mSharedImageMap.count({"DATA/IMAGES/GUI/HELP/HELP_" + std::to_string(page), ""}) > 0;
    };
    ASSERT_TRUE(cached(1) && cached(2));
    preload.ReleaseImageFolder("data/images/gui/Help");
    app.CleanSharedImages();
    EXPECT_FALSE(cached(1) || cached(2)) << "nothing holds them during the level";

    HelpWidget help('h');
    ASSERT_EQ(help.pages.size(), 2u);
    for (uint32_t page : {1u, 2u}) {
        auto* image = dynamic_cast<Kivo::MemoryImage*>(help.pages[page - 1].GetImage());
        ASSERT_NE(image, nullptr) << page;
        EXPECT_EQ(image->GetWidth(), 3);
        EXPECT_EQ(image->GetBits()[5], 0xFF000000u | page * 0x40u) << page;
    }
}

TEST_F(HelpWidgetTest, PageButtonsFollowThePage) {
    Layout("<Frames num=\"5\"/><Next_btn x=\"100\" y=\"200\"/>");
    HelpWidget help('h');
    EXPECT_EQ(help.pages.size(), 5u);
    EXPECT_EQ(help.nextButton->x, 101);
    EXPECT_EQ(help.nextButton->height, 10);
    EXPECT_EQ(Buttons(help), "-nx");
    for (int i = 0; i < 6; ++i) help.KeyDown(39);
    EXPECT_EQ(help.currentPage, 4); // the right arrow stops at the last page
    EXPECT_EQ(Buttons(help), "p-x");
    help.KeyDown(37);
    EXPECT_EQ(help.currentPage, 3);
    EXPECT_EQ(Buttons(help), "pnx");
}

TEST_F(HelpWidgetTest, OnePageKeepsNextAndNoPagesHideBoth) {
    Layout("<Frames num=\"1\"/>");
    HelpWidget one('h');
    EXPECT_EQ(Buttons(one), "-nx");
    one.ButtonDepress(HelpWidget::NextButton);
    EXPECT_EQ(one.currentPage, 0);
    Layout("<Frames num=\"0\"/>");
    HelpWidget none('h');
    EXPECT_EQ(Buttons(none), "--x");
    none.ButtonDepress(HelpWidget::NextButton);
    EXPECT_EQ(none.currentPage, 0);
}

TEST_F(HelpWidgetTest, EscapeClosesWithZeroBehindTheFade) {
    Layout("");
    for (char mode : {'h', 'c'}) {
        auto* help = new HelpWidget(mode);
        stage.Push("Help", help, &owner, false, 0);
        help->KeyDown(27);
        EXPECT_EQ(stage.GetPendingCount(), 1u);
        stage.OnTransitionEnd(); // the fade's black moment
        EXPECT_EQ(log.back(), "owner:Closed Help 0");
        delete help;
    }
}

TEST_F(HelpWidgetTest, CreditsFreezeFor300UpdatesAtAnyFrameRate) {
    Layout("<Credits dY=\"-0.5\" freeze_time=\"3\" start_Y=\"600\" last_Text_limit_Y=\"100\">"
           "<Text_1 text_id=\"1\" font=\"1\" dX=\"400\" dY=\"0\"/><Text_2 text_id=\"2\" font=\"7\" dY=\"30\"/>"
           "</Credits>");
    for (float fraction : {1.667f, 0.694f, 1.0f}) {
        HelpWidget credits('c');
        ASSERT_EQ(credits.credits.size(), 2u);
        EXPECT_EQ(credits.credits[0].font, Res::FONT_CREDITS_BLACK);
        EXPECT_EQ(credits.credits[1].font, Res::FONT_CREDITS_WHITE); // an unknown font number
        double updates = 0; // 10 ms updates' worth of smooth updates
        while (credits.scrollOffset == 0 && updates < 1000) {
            credits.UpdateF(fraction);
            updates += fraction;
        }
        EXPECT_NEAR(updates, 300, 2) << fraction;
        // Then half a pixel per update: 1.5 s later 75 pixels up.
        while (updates < 450) {
            credits.UpdateF(fraction);
            updates += fraction;
        }
        EXPECT_NEAR(credits.scrollOffset, -75, 2) << fraction;
        // The last line (600 + 30 + offset) falls below 100 at an offset of -531: the text starts over.
        while (credits.freezeCounter > 0 && updates < 2000) {
            credits.UpdateF(fraction);
            updates += fraction;
        }
        EXPECT_NEAR(updates, 300 + 1062, 3) << fraction;
        EXPECT_EQ(credits.scrollOffset, 0);
    }
}

} // namespace
