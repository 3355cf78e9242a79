#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/graphics/Graphics.h"
#include "engine/graphics/MemoryImage.h"
#include "engine/widgets/DialogButton.h"
#include "engine/widgets/WidgetManager.h"
#include "game/shell/Res.h"
#include "game/shell/WindowAnimation.h"
#include "game/ui/Statistic.h"
#include "tests/game/shell/DataRoot.h"
#include "tests/engine/widgets/FakeFont.h"
#include "tests/support/FontTestUtil.h"
#include "tests/game/ui/FakeUiHost.h"

namespace {

using namespace UiTest;

void Frames(FakeUiHost& host, Statistic& screen, int frames) {
    for (int i = 0; i < frames; ++i) {
        ++host.app.mUpdateCount;
        screen.UpdateF(1.0f);
        screen.Update();
    }
}

// One frame of the window drawn on an 800 x 600 picture, for what its fonts were asked to write.
void DrawOnce(Statistic& screen) {
    Kivo::MemoryImage picture;
    picture.Create(800, 600);
    Kivo::Graphics g(&picture);
    screen.Draw(&g);
}

Log StageAndSaves(const Log& log) {
    Log kept;
    for (const auto& line : log)
        if (line.rfind("pop", 0) == 0 || line.rfind("Save", 0) == 0 || line.rfind("music", 0) == 0) kept.push_back(line);
    return kept;
}

TEST(Statistic, LetterButtonAndModeDecideTheCode) {
    struct Case {
        char letter;
        int mode;
        int button;
        Log expected;
    };
    const int story = Levels_Manager::kStory, survival = Levels_Manager::kSurvival, relax = Levels_Manager::kRelax;
    const Case cases[] = {
        {'i', story, 0, {"pop 4 0"}},
        {'G', story, 0, {"pop 6 0", "music 10"}},
        {'G', story, 1, {"pop 5 -1"}},
        {'S', story, 0, {"pop 6 0"}},
        {'S', story, 1, {"pop 5 -1"}},
        {'N', story, 0, {"pop 6 0"}},
        {'N', story, 1, {"pop 5 -1"}},
        {'l', story, 0, {"pop 5 -1"}},
        {'l', story, 1, {"pop 6 0"}},
        {'U', survival, 0, {"SaveSurvivalState", "pop 5 -1"}},
        {'U', survival, 1, {"SaveSurvivalState", "pop 6 -1"}},
        {'U', relax, 0, {"SaveRelaxState", "pop 6 -1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.letter) + " " + std::to_string(c.button) + " mode " + std::to_string(c.mode));
        FakeUiHost host;
        Levels_Manager::GetInstance().SetMode(c.mode);
        host.stateLetter = c.letter;
        Statistic screen(host);
        screen.AddedToManager(host.app.mWidgetManager.get());
        Frames(host, screen, 100);
        EXPECT_TRUE(StageAndSaves(host.log).empty());
        screen.ButtonDepress(c.button);
        Frames(host, screen, 600);
        EXPECT_EQ(StageAndSaves(host.log), c.expected);
    }
}

// Every result but a relax day offers a second way on: a story level is played again, a won
// survival day left for the map as a lost one can be.
TEST(Statistic, ButtonsShownByResult) {
    struct Case {
        char letter;
        int mode;
        std::string first, second; // empty: not shown
    };
    const int story = Levels_Manager::kStory, survival = Levels_Manager::kSurvival, relax = Levels_Manager::kRelax;
    const Case cases[] = {
        {'i', story, "IDS_OK", ""},
        {'G', story, "IDS_OK", "IDS_STATISTIC_BTTN_REPLAY"},
        {'S', story, "IDS_OK", "IDS_STATISTIC_BTTN_REPLAY"},
        {'N', story, "IDS_OK", "IDS_STATISTIC_BTTN_REPLAY"},
        {'U', survival, "IDS_STATISTIC_BTTN_NEXT", "IDS_STATISTIC_BTTN_QUIT_TO_MAP"},
        {'U', relax, "IDS_STATISTIC_BTTN_QUIT_TO_MAP", ""},
        {'l', survival, "IDS_STATISTIC_BTTN_REPLAY", "IDS_STATISTIC_BTTN_QUIT_TO_MAP"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.letter) + " mode " + std::to_string(c.mode));
        FakeUiHost host;
        for (const char* id : {"IDS_OK", "IDS_STATISTIC_BTTN_REPLAY", "IDS_STATISTIC_BTTN_NEXT", "IDS_STATISTIC_BTTN_QUIT_TO_MAP"})
            host.app.SetString(id, id);
        Levels_Manager::GetInstance().SetMode(c.mode);
        host.stateLetter = c.letter;
        Statistic screen(host);
        screen.AddedToManager(host.app.mWidgetManager.get());
        Frames(host, screen, 300);
        EXPECT_TRUE(screen.button0->visible);
        EXPECT_EQ(screen.button0->label, c.first);
        EXPECT_EQ(screen.button1->visible, !c.second.empty());
        if (!c.second.empty()) {
            EXPECT_EQ(screen.button1->label, c.second);
        }
    }
    Levels_Manager::GetInstance().SetMode(Levels_Manager::kStory);
}

TEST(Statistic, EachResultOutsideTheStoryHasItsOwnWords) {
    struct Case {
        char letter;
        int mode;
        std::string text;
    };
    const Case cases[] = {
        {'l', Levels_Manager::kSurvival, "IDS_STATISTIC_SURV_TIME_IS_UP"}, // lost, on time or on smiles
        {'U', Levels_Manager::kSurvival, "IDS_STATISTIC_SURV_TASK_COMPLETE"},
        {'U', Levels_Manager::kRelax, "IDS_STATISTIC_RELAX_TASK_COMPLETE"},
        {'G', Levels_Manager::kStory, ""},
    };
    for (const Case& c : cases) {
        FakeUiHost host;
        Levels_Manager::GetInstance().SetMode(c.mode);
        host.stateLetter = c.letter;
        Statistic screen(host);
        EXPECT_EQ(screen.ResultText(), c.text) << c.letter;
    }
}

// Only survival loses on its smiles; a lost window elsewhere names just the tasks left.
TEST(Statistic, ALostLevelSaysWhyOnlyWhereTheRulesDoAndListsTheTasksLeft) {
    struct Case {
        int mode;
        std::vector<std::string> undone;
        std::string text;
    };
    const Case cases[] = {
        {Levels_Manager::kSurvival, {"Earn money: 120 / 200"}, "Out of smiles.\n\nStill to do:\nEarn money: 120 / 200"},
        {Levels_Manager::kSurvival, {}, "Out of smiles."},
        {Levels_Manager::kStory, {"Earn money: 10 / 170", "Serve clients: 0 / 9"}, "Still to do:\nEarn money: 10 / 170\nServe clients: 0 / 9"},
    };
    for (const Case& c : cases) {
        FakeUiHost host;
        host.app.SetString("IDS_STATISTIC_SURV_TIME_IS_UP", "Out of smiles.");
        host.app.SetString("IDS_STATISTIC_LOST_TASKS", "Still to do:");
        Levels_Manager::GetInstance().SetMode(c.mode);
        host.stateLetter = 'l';
        host.undoneTasks = c.undone;
        Statistic screen(host);
        EXPECT_EQ(screen.LostText(), c.text) << c.mode;
    }
    Levels_Manager::GetInstance().SetMode(Levels_Manager::kStory);
}

TEST(Statistic, EnterAndEscapeActAsTheFirstButton) {
    for (int key : {13, 27}) {
        FakeUiHost host;
        host.stateLetter = 'l';
        Statistic screen(host);
        screen.KeyDown(key);
        Frames(host, screen, 600);
        EXPECT_EQ(StageAndSaves(host.log), (Log{"pop 5 -1"})); // replay
    }
}

TEST(Statistic, ReplayPressedWhileClosingStays) {
    FakeUiHost host;
    host.stateLetter = 'N';
    Statistic screen(host);
    Frames(host, screen, 100);
    screen.ButtonDepress(1);
    Frames(host, screen, 3);
    screen.ButtonDepress(0);
    Frames(host, screen, 600);
    EXPECT_EQ(StageAndSaves(host.log), (Log{"pop 5 -1"}));
}

TEST(Statistic, IntroOutsideTheStoryPopsWhenAdded) {
    for (int mode : {Levels_Manager::kSurvival, Levels_Manager::kRelax}) {
        FakeUiHost host;
        Levels_Manager::GetInstance().SetMode(mode);
        host.stateLetter = 'i';
        Statistic screen(host);
        screen.AddedToManager(host.app.mWidgetManager.get());
        EXPECT_EQ(host.log, (Log{"pop 4 0", "FocusGame"}));
    }
    FakeUiHost host;
    host.stateLetter = 'i';
    Statistic screen(host);
    screen.AddedToManager(host.app.mWidgetManager.get());
    Frames(host, screen, 300);
    EXPECT_TRUE(StageAndSaves(host.log).empty());
}

TEST(Statistic, CountUpByFiftiethsThenOnes) {
    FakeUiHost host;
    host.stateLetter = 'G';
    Statistic screen(host);
    screen.targetTotal = 1120;
    screen.shownTotal = 1000;
    screen.countUp = true;
    std::vector<int> steps;
    while (screen.countUp) {
        const int before = screen.shownTotal;
        screen.StepTotalCountUp();
        steps.push_back(screen.shownTotal - before);
    }
    // 120 left down to 100 left: steps of 2 (11 of them); then 98 steps of 1.
    ASSERT_EQ(steps.size(), 11u + 98u);
    for (size_t i = 0; i < steps.size(); ++i) EXPECT_EQ(steps[i], i < 11 ? 2 : 1) << i;
    EXPECT_EQ(screen.shownTotal, 1120);

    screen.shownTotal = 1130; // at or above the target: lands on it at once
    screen.countUp = true;
    screen.StepTotalCountUp();
    EXPECT_EQ(screen.shownTotal, 1120);
    EXPECT_FALSE(screen.countUp);
}

TEST(Statistic, ReplayShowsWhatIsStored) {
    struct Case {
        int stored; // -1: none stored
        int score;
        int shown, target;
    };
    const Case cases[] = {
        {100, 120, 500, 520},
        {100, 90, 500, 500},
        {100, 100, 500, 500},
        {-1, 70, 500, 570},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        FakeUiHost host;
        host.stateLetter = 'N';
        GameTheater::Stage::GetInstance().selectedLevel = 1; // level 1 again while the story stands at 2
        if (c.stored >= 0) host.profile.SetInteger("ServedBran_01", c.stored);
        host.levelScore = c.score;
        host.brandTotal = 500;
        Statistic screen(host);
        EXPECT_EQ(screen.shownTotal, c.shown);
        EXPECT_EQ(screen.targetTotal, c.target);
        EXPECT_EQ(host.brandTotal, c.target);
        GameTheater::Stage::GetInstance().selectedLevel = -10;
    }
}

TEST(Statistic, ScoreItemsByResult) {
    struct Case {
        char letter;
        size_t count;
        bool cup;
        const char* levelScore; // 50 + 7 x 3, and the cup's bonus
    };
    for (const Case& c : {Case{'G', 15, true, "111"}, Case{'S', 15, true, "91"}, Case{'N', 14, false, "71"},
                          Case{'i', 0, false, ""}}) {
        SCOPED_TRACE(c.letter);
        FakeUiHost host;
        host.stateLetter = c.letter;
        host.params.levelRow = {};
        host.params.levelRow.baseBrand = 50;
        host.params.levelRow.brandPerSmile = 3;
        host.params.levelRow.expertBonus = 40;
        host.params.levelRow.masterBonus = 20;
        host.smiles = 7;
        host.masterKept = c.letter == 'S';
        host.expertKept = c.letter == 'G';
        Statistic screen(host);
        ASSERT_EQ(screen.items.size(), c.count);
        if (c.count == 0) continue;
        EXPECT_EQ(screen.items[2]->text, "50");
        EXPECT_EQ(screen.items[4]->text, "7");
        EXPECT_EQ(screen.items[6]->text, "21");
        EXPECT_EQ(screen.items[7]->bigEffect, c.cup);
        const size_t time = c.cup ? 9 : 8;
        EXPECT_EQ(screen.items[time]->text, c.letter == 'G' ? "40" : c.letter == 'S' ? "20" : "0");
        // This level's row, its star then its score, before the brand total's three items.
        EXPECT_TRUE(screen.items[time + 1]->sparkle);
        EXPECT_EQ(screen.items[time + 2]->text, c.levelScore);
        EXPECT_EQ(screen.items.size(), time + 6);
        EXPECT_TRUE(screen.items.back()->numeric);
        EXPECT_EQ(screen.levelScore, 50 + 21 + (c.letter == 'G' ? 40 : c.letter == 'S' ? 20 : 0));
    }
}

TEST(Statistic, EachItemStartsAtFortyPercentOfTheOneBefore) {
    FakeUiHost host;
    host.stateLetter = 'N';
    host.params.levelRow.baseBrand = 200;
    host.brandTotal = 1000;
    Statistic screen(host);
    int frames = 0;
    while (!screen.reveal[1] && frames++ < 500) Frames(host, screen, 1);
    ASSERT_TRUE(screen.reveal[1]);
    EXPECT_EQ(screen.panel->GetAlpha(), 255);
    while (!screen.reveal[2] && frames++ < 1000) {
        EXPECT_LT(screen.items[0]->animation->GetProgressPercent(), 40);
        Frames(host, screen, 1);
    }
    EXPECT_GE(screen.items[0]->animation->GetProgressPercent(), 40);
    // The last item starts the count-up.
    while (!screen.reveal.back() && frames++ < 5000) {
        EXPECT_EQ(screen.shownTotal, 800);
        Frames(host, screen, 1);
    }
    ASSERT_TRUE(screen.reveal.back());
    EXPECT_TRUE(screen.countUp);
    EXPECT_EQ(screen.shownTotal, 804); // its first step: 200 / 50
    Frames(host, screen, 500);
    EXPECT_EQ(screen.shownTotal, 1000);
    EXPECT_TRUE(Has(host.log, "sound Stat_Score"));
}

// A replay may draw its first frame some updates later than the recorded run did.
TEST(Statistic, ButtonsAreInPlaceBeforeTheFirstFrame) {
    ShellTest::DataRoot root;
    root.Write("data/properties/settings.xml",
               "<Settings><Statistic x=\"100\" y=\"50\"><Intro><XY x=\"300\" y=\"200\"/>"
               "<Button><Intro task_ok_x=\"10\" task_ok_y=\"20\"/></Button></Intro></Statistic></Settings>");
    for (bool drawn : {false, true}) {
        FakeUiHost host;
        host.stateLetter = 'i';
        Statistic screen(host);
        if (drawn) {
            Kivo::Graphics g;
            screen.Draw(&g);
        }
        Frames(host, screen, 300); // the panel has settled
        // Intro buttons stand at the base x and the intro place's y, moved with the panel.
        EXPECT_EQ(screen.button0->y, 200 + 20 + screen.buttonPlacement.mY + screen.finalOffset) << drawn;
        EXPECT_EQ(screen.button0->x, 100 + 10 + screen.buttonPlacement.mX) << drawn;
    }
}

// The block font that keeps every text it is asked to draw.
class KeepingFont : public Kivo::TestUtil::FakeFont {
public:
    std::vector<std::string> drawn;
    void DrawString(Kivo::Graphics* g, int x, int y, const std::string& text, const Kivo::Color& color,
                    const Kivo::Rect& clip) override {
        drawn.push_back(text);
        FakeFont::DrawString(g, x, y, text, color, clip);
    }
    Kivo::Font* Duplicate() override { return new KeepingFont(*this); }
};

// The intro's star row holds the tasks' points alone and is named as the result names its
// tasks row; "level score" is the result's sum of tasks, smiles and cup, and only it says so.
TEST(Statistic, TheIntroNamesItsTaskPointsApartFromTheResultsLevelScore) {
    struct Case {
        char letter;
        bool tasksLabel, levelLabel;
    };
    const Case cases[] = {{'i', true, false}, {'G', true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.letter));
        FakeUiHost host;
        host.app.SetString("IDS_STATISTIC_INTRO_TASKS", "Tasks done");
        host.app.SetString("IDS_STATISTIC_ROW_TASKS", "Tasks done");
        host.app.SetString("IDS_STATISTIC_ROW_LEVEL", "Level score");
        host.stateLetter = c.letter;
        KeepingFont font;
        Res::FONT_ARIAL_SILVER_NUMS_SMALL = &font;
        Statistic screen(host);
        Frames(host, screen, 2000); // every result row revealed
        DrawOnce(screen);
        Res::FONT_ARIAL_SILVER_NUMS_SMALL = nullptr;
        const auto wrote = [&](const std::string& text) {
            return std::find(font.drawn.begin(), font.drawn.end(), text) != font.drawn.end();
        };
        EXPECT_EQ(wrote("Tasks done"), c.tasksLabel);
        EXPECT_EQ(wrote("Level score"), c.levelLabel);
    }
}

// The best-score line: the holder's name and figure when the level has one; one line saying
// there is none yet otherwise. On a result the player's own score is the best when nobody had one.
TEST(Statistic, TheBestScoreLineNamesItsHolderOrSaysThereIsNoneYet) {
    struct Case {
        char letter;
        std::string bestName;
        int bestScore, levelScore;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {'i', "", 0, 0, {"No score yet"}},
        {'i', "Tiny Diner", 215, 0, {"Tiny Diner", "215"}},
        {'N', "", -1, 130, {"Ann", "130"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.letter) + " '" + c.bestName + "'");
        FakeUiHost host;
        host.app.SetString("IDS_STATISTIC_NO_BEST", "No score yet");
        host.profile.SetUserName("Ann");
        host.stateLetter = c.letter;
        host.bestName = c.bestName;
        host.bestScore = c.bestScore;
        host.levelScore = c.levelScore;
        KeepingFont font;
        Res::FONT_ARIAL_12 = &font;
        Statistic screen(host);
        Frames(host, screen, 300);
        DrawOnce(screen);
        Res::FONT_ARIAL_12 = nullptr;
        EXPECT_EQ(font.drawn, c.expected);
    }
}

// A result without a cup shows the empty cup where a cup would stand (centred on the label's x,
// its top at the layout's line), a won cup's result does not.
TEST(Statistic, AResultWithoutACupShowsTheEmptyCupInItsPlace) {
    ShellTest::DataRoot root;
    root.Write("data/properties/settings.xml",
               "<Settings><Statistic x=\"100\" y=\"50\"><Win><Labels no_cup_x=\"20\" no_cup_y=\"0\" "
               "no_cup_pic_y=\"30\"/></Win></Statistic></Settings>");
    std::filesystem::create_directories("data/images/gui/statistic");
    Kivo::TestUtil::WritePng("data/images/gui/statistic/no_cup.png", 2, 2, std::vector<uint32_t>(4, 0xFFFF0000u));
    for (char letter : {'N', 'G'}) {
        SCOPED_TRACE(letter);
        FakeUiHost host;
        host.stateLetter = letter;
        host.expertKept = letter == 'G';
        Statistic screen(host);
        Frames(host, screen, 2000); // every row revealed, the panel at rest
        ASSERT_EQ(int(screen.panel->Value(WindowAnimation::OffsetY)), screen.finalOffset);
        Kivo::MemoryImage picture;
        picture.Create(800, 600);
        Kivo::Graphics g(&picture);
        screen.Draw(&g);
        // The picture's red, at the alpha the row has come to (its last step may leave 254).
        const auto red = [&](int x, int y) {
            const uint32_t p = picture.GetBits()[y * 800 + x];
            return ((p >> 16) & 0xFF) >= 0xF0 && (p & 0xFFFF) == 0;
        };
        // (100 + 20 - 1, 50 + 30) to (120, 81); the window's own picture is missing here.
        for (int y : {80, 81})
            for (int x : {119, 120}) EXPECT_EQ(red(x, y), letter == 'N') << x << "," << y;
        EXPECT_FALSE(red(120, 82));
        EXPECT_FALSE(red(121, 80));
    }
}

// A won survival day left for the map with a click on its second button, beside the first: the
// day is saved and the level closes for the map (6), through the fade.
TEST(Statistic, AWonSurvivalDayIsLeftForTheMapByItsSecondButton) {
    ShellTest::DataRoot root;
    root.Write("data/properties/settings.xml",
               "<Settings><Buttons><Big_1 pic_x=\"0\" pic_y=\"0\" pic_wid=\"100\" pic_hei=\"40\"/></Buttons>"
               "<Statistic><Win><Survival main_x=\"100\" main_y=\"50\" lose_ok_bttn_x=\"10\" lose_ok_bttn_y=\"200\" "
               "lose_replay_bttn_x=\"200\" lose_replay_bttn_y=\"200\"/></Win></Statistic></Settings>");
    FakeUiHost host;
    Levels_Manager::GetInstance().SetMode(Levels_Manager::kSurvival);
    host.stateLetter = 'U';
    auto* screen = new Statistic(host);
    Kivo::WidgetManager& manager = *host.app.mWidgetManager;
    manager.AddWidget(screen);
    Frames(host, *screen, 300);
    const int y = 50 + 200 + screen->finalOffset;
    EXPECT_EQ(Kivo::Rect(screen->button0->x, screen->button0->y, screen->button0->width, screen->button0->height),
              Kivo::Rect(110, y, 100, 40));
    EXPECT_EQ(Kivo::Rect(screen->button1->x, screen->button1->y, screen->button1->width, screen->button1->height),
              Kivo::Rect(300, y, 100, 40));
    manager.MouseMove(350, y + 20);
    manager.MouseDown(350, y + 20, 1);
    manager.MouseUp(350, y + 20, 1);
    Frames(host, *screen, 600);
    EXPECT_EQ(StageAndSaves(host.log), (Log{"SaveSurvivalState", "pop 6 -1"}));
    manager.RemoveWidget(screen);
    Levels_Manager::GetInstance().SetMode(Levels_Manager::kStory);
}

// A won survival day is titled by the days survived (the host's count, 3), never as a story level.
TEST(Statistic, AWonSurvivalDayIsTitledAsTheDay) {
    FakeUiHost host;
    host.app.SetString("IDS_STATISTIC_SURV_TITLE", "Day %d survived!");
    host.app.SetString("IDS_STATISTIC_TITLE_LEVEL", "Level");
    Levels_Manager::GetInstance().SetMode(Levels_Manager::kSurvival);
    host.stateLetter = 'U';
    KeepingFont font;
    Res::FONT_ARIAL_20 = &font;
    Statistic screen(host);
    Frames(host, screen, 300);
    DrawOnce(screen);
    Res::FONT_ARIAL_20 = nullptr;
    Levels_Manager::GetInstance().SetMode(Levels_Manager::kStory);
    EXPECT_EQ(font.drawn, (std::vector<std::string>{"Day 3 survived!"}));
}

TEST(Statistic, IntroZonesTrimmedToTheShownTasks) {
    ShellTest::DataRoot root;
    std::string zones;
    for (int i = 1; i <= 7; ++i)
        zones += "<Zone_" + std::to_string(i) + " x=\"" + std::to_string(i * 10) + "\" y=\"0\" wid=\"10\" hei=\"10\" id=\"" +
                 std::to_string(i > 2 ? i - 2 : 0) + "\" task=\"" + (i > 2 ? "1" : "0") + "\"/>";
    root.Write("data/properties/settings.xml",
               "<Settings><Statistic><Intro><Zones>" + zones + "</Zones></Intro></Statistic></Settings>");
    for (int tasks : {5, 2, 0}) {
        FakeUiHost host;
        host.openTasks = tasks;
        host.stateLetter = 'i';
        Statistic screen(host);
        EXPECT_EQ(screen.zones.size(), size_t(2 + tasks));
    }
    FakeUiHost host;
    host.openTasks = 2;
    host.stateLetter = 'i';
    Statistic screen(host);
    screen.MouseMove(45, 5); // zone 4, the second task
    EXPECT_EQ(screen.hoveredZone, 4);
    EXPECT_TRUE(screen.hovering);
    screen.MouseMove(500, 5);
    EXPECT_FALSE(screen.hovering);
}

} // namespace
