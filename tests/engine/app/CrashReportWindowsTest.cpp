#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/app/CrashHandler.h"
#include "engine/app/CrashReportWindows.h"
#include "engine/app/KivoAppBase.h"
#include "engine/display/DDInterface.h"
#include "engine/graphics/Font.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/MemoryImage.h"
#include "engine/platform/SystemFont.h"
#include "engine/widgets/ButtonWidget.h"
#include "engine/widgets/Dialog.h"
#include "engine/widgets/DialogButton.h"
#include "engine/widgets/EditWidget.h"
#include "engine/widgets/ListWidget.h"
#include "engine/widgets/ScrollBarWidget.h"
#include "engine/widgets/WidgetManager.h"
#include "tests/engine/app/http/LoopbackServer.h"
#include "tests/support/TempDir.h"

namespace Kivo {
namespace {

CrashReportWindows::Report MakeReport(const std::string& host) {
    return {"Exception at 0001:00000010", "Exception: Access Violation\r\nModule: game", host, "Game", "1.0", "",
            true, ""};
}

// Runs the progress timers in 20 ms steps until the windows are done or the
// retry question is up; the clock is the test's own, the transfer's is real.
void RunUntilSettled(KivoAppBase& app, CrashReportWindows& windows, uint32_t& now) {
    for (int i = 0; i < 1000 && !windows.ExitRequested() && !app.GetDialog(CrashReportWindows::kRetryDialogId); ++i) {
        windows.Tick(now += 20);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

struct Geometry {
    int x, width;
};

// A 640 x 480 application centres the 400 x 300 window across, with its 24 px title bar above
// it and two fifths of the free height over them: (640 - 400) / 2 = 120, (480 - 324) * 2 / 5 + 24 = 86.
// The buttons stand 12 px inside the 7 px frame: from x 19 to 400 - 19 = 381, their foot at
// 300 - 19 = 281, so their top at 281 - 24 = 257; two share the row with 8 px between them,
// (362 - 8) / 2 = 177 each, at 19 and 19 + 177 + 8 = 204.
void ExpectButton(const ButtonWidget* button, const char* label, Geometry geometry) {
    ASSERT_NE(button, nullptr) << label;
    EXPECT_EQ(button->label, label);
    EXPECT_EQ(button->x, 120 + geometry.x) << label;
    EXPECT_EQ(button->width, geometry.width) << label;
    EXPECT_EQ(button->y, 86 + 257) << label;
    EXPECT_EQ(button->height, 24) << label;
}

TEST(CrashReportWindowsTest, WithoutAHostOnlyCloseNowAcrossTheWindow) {
    KivoAppBase app;
    CrashReportWindows windows(app, MakeReport(""));
    EXPECT_STREQ(windows.Title(), "Fatal Error!");
    EXPECT_EQ(windows.sendButton(), nullptr);
    ExpectButton(windows.closeButton(), "Close Now", {19, 362});
    EXPECT_EQ(windows.closeButton()->manager, app.mWidgetManager.get());
    windows.ButtonDepress(CrashReportWindows::kCloseId);
    EXPECT_TRUE(windows.ExitRequested());
}

TEST(CrashReportWindowsTest, TheWindowIsCentredInTheApplicationAndFramed) {
    struct Case {
        int width, height, x, y;
    } cases[] = {{400, 300, 0, 0}, {800, 600, 200, 134}}; // 800 x 600: (600 - 300 - 24) * 2 / 5 + 24
    for (const Case& c : cases) {
        KivoAppBase app;
        app.mWidth = c.width, app.mHeight = c.height;
        CrashReportWindows windows(app, MakeReport(""));
        EXPECT_EQ(windows.closeButton()->x, c.x + 19) << c.width;
        EXPECT_EQ(windows.closeButton()->y, c.y + 257) << c.width;
        // The first widget the stage shows is the window's face: drawn alone on a white
        // picture, its edge is the frame's dark line, then the frame's wood, then the face's.
        Widget* face = app.mWidgetManager->children.empty() ? nullptr : app.mWidgetManager->children.front();
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->x, c.x);
        EXPECT_EQ(face->y, c.y);
        MemoryImage picture;
        picture.Create(400, 300);
        for (int i = 0; i < 400 * 300; ++i) picture.GetBits()[i] = 0xFFFFFFFFu;
        Graphics g(&picture);
        face->Draw(&g);
        EXPECT_EQ(picture.GetBits()[0] & 0xFFFFFFu, 0x5E3419u);           // (94, 52, 25)
        EXPECT_EQ(picture.GetBits()[1 * 400 + 1] & 0xFFFFFFu, 0x5E3419u);
        EXPECT_EQ(picture.GetBits()[2 * 400 + 2] & 0xFFFFFFu, 0xB06A32u); // the frame (176, 106, 50)
        EXPECT_EQ(picture.GetBits()[6 * 400 + 6] & 0xFFFFFFu, 0x5E3419u); // its inner line
        EXPECT_EQ(picture.GetBits()[7 * 400 + 7] & 0xFFFFFFu, 0x8B4A26u); // the face (139, 74, 38)
    }
}

// Fonts for the drawing tests: one face stands for the three the windows name.
struct ReportFonts {
    ReportFonts() {
        for (const char* face : {"Arial", "Courier New", "Tahoma"})
            Platform::RegisterFontFile(face, KIVO_SOURCE_DIR "/tests/fixtures/fonts/LiberationSans-Regular.ttf");
    }
    ~ReportFonts() {
        for (const char* face : {"Arial", "Courier New", "Tahoma"}) Platform::RegisterFontFile(face, "");
    }
};

// The screen of the game the report stands over: white, to be seen dimmed.
class WhiteScreen : public Widget {
public:
    void Draw(Graphics* g) override {
        g->SetColor(Color(255, 255, 255));
        g->FillRect(0, 0, width, height);
    }
};

int Brightness(uint32_t pixel) { return int((pixel >> 16) & 0xFF) + int((pixel >> 8) & 0xFF) + int(pixel & 0xFF); }

// Inside a game's 800 x 600 window the report and its title bar stand a little above the middle
// (the bar from y 110, the report from 134 to 434) over the game's screen dimmed by black at 150 of 255, with
// a shadow below and right of them. The bar is red, lit at its top and deeper at its foot,
// with the title's ink in its middle.
TEST(CrashReportWindowsTest, InsideALargerWindowTheReportStandsOverTheDimmedScreen) {
    ReportFonts fonts;
    KivoAppBase app;
    app.mWidth = 800, app.mHeight = 600;
    app.mDDInterface = std::make_unique<DDInterface>(&app);
    app.mDDInterface->SetFormat32();
    MemoryImage screen(&app);
    screen.Create(800, 600);
    app.mWidgetManager->screenImage = &screen;
    WhiteScreen game;
    game.Resize(0, 0, 800, 600);
    app.mWidgetManager->AddWidget(&game);
    {
        CrashReportWindows windows(app, MakeReport(""));
        EXPECT_TRUE(app.mWidgetManager->DrawScreen());
    }
    app.mWidgetManager->RemoveWidget(&game);
    const auto at = [&](int x, int y) { return screen.GetBits()[y * 800 + x] & 0xFFFFFFu; };
    // 255 * (255 - 115) / 255 = 140 = 0x8C, as under every window of the game, where no shadow falls.
    for (const auto& [x, y] : {std::pair{0, 0}, {799, 599}, {400, 109}, {199, 300}, {400, 439}, {610, 300}})
        EXPECT_EQ(at(x, y), 0x8C8C8Cu) << x << "," << y;
    // The shadow, darker still, just right of and below the window.
    EXPECT_LT(Brightness(at(602, 300)), Brightness(0x8C8C8Cu));
    EXPECT_LT(Brightness(at(400, 435)), Brightness(0x8C8C8Cu));
    // The bar: red at both ends, lighter near its top than near its foot.
    const uint32_t lit = at(210, 110 + 3), deep = at(210, 134 - 4);
    for (uint32_t red : {lit, deep}) EXPECT_GT(int((red >> 16) & 0xFF), 2 * int((red >> 8) & 0xFF)) << std::hex << red;
    EXPECT_GT(Brightness(lit), Brightness(deep) + 30);
    int ink = 0;
    for (int y = 110 + 2; y < 134 - 2; ++y)
        for (int x = 340; x < 460; ++x) ink += Brightness(at(x, y)) > 3 * 240;
    EXPECT_GT(ink, 30);
}

// A report longer than its sheet: the sheet shows whole lines only and gets a scroll bar; a
// click under the bar's thumb shows the next page, the wheel moves five lines and the thumb
// dragged to the bar's foot shows the report's last lines. A short report has no bar.
TEST(CrashReportWindowsTest, ALongReportScrollsOnASheetOfWholeLines) {
    ReportFonts fonts;
    KivoAppBase app;
    app.mWidth = 800, app.mHeight = 600;
    CrashReportWindows::Report report = MakeReport("");
    report.text.clear();
    for (int line = 1; line <= 40; ++line) report.text += "line " + std::to_string(line) + "\r\n";
    CrashReportWindows windows(app, report);
    ListWidget& list = windows.reportList();
    const int lineHeight = list.GetLineHeight();
    ASSERT_GT(lineHeight, 0);
    const int rows = (list.height - 8) / lineHeight;
    EXPECT_EQ(list.height - 8, rows * lineHeight); // no line cut at the foot
    // At most from its top at 92 to 8 px above the buttons: 257 - 8 - 92 = 157.
    EXPECT_LE(list.height, 157);
    EXPECT_GT(list.height, 157 - lineHeight);
    ASSERT_TRUE(windows.ReportScrolls());
    ScrollBarWidget& bar = windows.reportBar();
    EXPECT_EQ(bar.manager, app.mWidgetManager.get());
    EXPECT_EQ(bar.x + bar.width, 200 + 400 - 19); // inside the sheet's right edge
    EXPECT_EQ(list.width + bar.width - 1, 362);
    WidgetManager& manager = *app.mWidgetManager;
    const int barX = bar.x + bar.width / 2;
    manager.MouseMove(barX, bar.y + bar.height - 3);
    manager.MouseDown(barX, bar.y + bar.height - 3, 1);
    manager.MouseUp(barX, bar.y + bar.height - 3, 1);
    EXPECT_EQ(list.position, double(rows));
    manager.MouseMove(list.x + 20, list.y + 20);
    manager.MouseWheel(-1);
    EXPECT_EQ(list.position, double(rows + 5));
    manager.MouseWheel(1);
    manager.MouseWheel(1);
    EXPECT_EQ(list.position, double(rows - 5));
    // The thumb taken at the bar's top (where it stands after going back to the start) and
    // dragged past its foot.
    manager.MouseWheel(1);
    manager.MouseWheel(1);
    ASSERT_EQ(list.position, 0.0);
    manager.MouseMove(barX, bar.y + 4);
    manager.MouseDown(barX, bar.y + 4, 1);
    manager.MouseDrag(barX, bar.y + bar.height + 40);
    manager.MouseUp(barX, bar.y + bar.height + 40, 1);
    EXPECT_EQ(list.position, double(40 - rows));
    EXPECT_EQ(list.GetLine(int(list.position) + rows - 1), "line 40");

    CrashReportWindows shortOne(app, MakeReport(""));
    EXPECT_FALSE(shortOne.ReportScrolls());
    EXPECT_EQ(shortOne.reportList().width, 362);
}

// The buttons are drawn shaded from colours: lighter at the top than at the foot, lighter
// still under the pointer and darker while pressed.
TEST(CrashReportWindowsTest, TheButtonsAreShadedAndShowThePointerAndThePress) {
    ReportFonts fonts;
    KivoAppBase app;
    app.mWidth = 800, app.mHeight = 600;
    app.mDDInterface = std::make_unique<DDInterface>(&app);
    app.mDDInterface->SetFormat32();
    CrashReportWindows windows(app, MakeReport(""));
    ButtonWidget& close = *windows.closeButton();
    const auto look = [&] {
        auto picture = std::make_unique<MemoryImage>(&app);
        picture->Create(close.width, close.height);
        Graphics g(picture.get());
        close.Draw(&g);
        const uint32_t* bits = picture->GetBits();
        return std::pair{Brightness(bits[4 * close.width + 6]), Brightness(bits[(close.height - 4) * close.width + 6])};
    };
    const auto [top, foot] = look();
    EXPECT_GT(top, foot + 60);
    WidgetManager& manager = *app.mWidgetManager;
    const int x = close.x + 6, y = close.y + close.height / 2;
    manager.MouseMove(x, y);
    const auto [overTop, overFoot] = look();
    EXPECT_GT(overTop, top);
    EXPECT_GT(overFoot, foot);
    manager.MouseDown(x, y, 1);
    const auto [downTop, downFoot] = look();
    EXPECT_LT(downTop, top);
    manager.MouseUp(x, y, 1);
    EXPECT_TRUE(windows.ExitRequested());
    (void)downFoot;
}

TEST(CrashReportWindowsTest, WithAHostSendReportAndCloseNowShareTheRow) {
    KivoAppBase app;
    CrashReportWindows windows(app, MakeReport("reports.example"));
    ExpectButton(windows.sendButton(), "Send Report", {19, 177});
    ExpectButton(windows.closeButton(), "Close Now", {204, 177});
    EXPECT_FALSE(windows.sendButton()->disabled);

    windows.ButtonDepress(CrashReportWindows::kSendId);
    EXPECT_EQ(windows.GetStage(), CrashReportWindows::Stage::Details);
    EXPECT_STREQ(windows.Title(), "Error Details");
    ExpectButton(windows.continueButton(), "Continue", {19, 177});
    ExpectButton(windows.detailsAbortButton(), "Abort", {204, 177});
    EXPECT_EQ(windows.closeButton()->manager, nullptr); // the report's controls left
    EXPECT_EQ(app.mWidgetManager->focusWidget, &windows.detailsEdit());
    windows.ButtonDepress(CrashReportWindows::kDetailsAbortId);
    EXPECT_TRUE(windows.ExitRequested());
}

TEST(CrashReportWindowsTest, WithoutAnApplicationTheUploadCannotStart) {
    KivoAppBase app;
    CrashReportWindows::Report report = MakeReport("reports.example");
    report.fromApplication = false;
    CrashReportWindows windows(app, report);
    EXPECT_TRUE(windows.sendButton()->disabled);
    EXPECT_TRUE(windows.continueButton()->disabled);
}

// The report drawn into a memory screen: the window's face fills what no
// control covers, and the heading's text leaves ink inside its own rectangle.
TEST(CrashReportWindowsTest, DrawsTheReportOnTheFace) {
    for (const char* face : {"Arial", "Courier New", "Tahoma"})
        Platform::RegisterFontFile(face, KIVO_SOURCE_DIR "/tests/fixtures/fonts/LiberationSans-Regular.ttf");
    KivoAppBase app;
    app.mWidth = CrashReportWindows::kWidth, app.mHeight = CrashReportWindows::kHeight; // the reporter's own window
    app.mDDInterface = std::make_unique<DDInterface>(&app);
    app.mDDInterface->SetFormat32();
    MemoryImage screen(&app);
    screen.Create(CrashReportWindows::kWidth, CrashReportWindows::kHeight);
    app.mWidgetManager->screenImage = &screen;
    {
        CrashReportWindows windows(app, MakeReport(""));
        EXPECT_TRUE(app.mWidgetManager->DrawScreen());
    }
    for (const char* face : {"Arial", "Courier New", "Tahoma"}) Platform::RegisterFontFile(face, "");
    const uint32_t* bits = screen.GetBits();
    EXPECT_EQ(bits[7 * CrashReportWindows::kWidth + 7], 0xFF8B4A26u); // (139, 74, 38), opaque
    int ink = 0;
    for (int y = 19; y < 92; ++y) // the heading's box, 12 px inside the 7 px frame
        for (int x = 19; x < 381; ++x) ink += bits[y * CrashReportWindows::kWidth + x] != 0xFF8B4A26u;
    EXPECT_GT(ink, 50);
}

// The report with both its buttons, and the details the player reaches by clicking Send Report:
// a 12 px band of bare face runs inside the 7 px frame all round (x 7-18 and 381-392, y 7-18
// and 281-292), so no button, sheet or line of text touches the frame; the buttons still stand
// just inside that band (their foot row at y 280).
TEST(CrashReportWindowsTest, EveryStageKeepsAMarginInsideTheFrame) {
    ReportFonts fonts;
    KivoAppBase app;
    app.mWidth = CrashReportWindows::kWidth, app.mHeight = CrashReportWindows::kHeight;
    app.mDDInterface = std::make_unique<DDInterface>(&app);
    app.mDDInterface->SetFormat32();
    MemoryImage screen(&app);
    screen.Create(400, 300);
    app.mWidgetManager->screenImage = &screen;
    CrashReportWindows windows(app, MakeReport("reports.example"));
    for (const auto stage : {CrashReportWindows::Stage::Report, CrashReportWindows::Stage::Details}) {
        SCOPED_TRACE(int(stage));
        if (stage == CrashReportWindows::Stage::Details) {
            ButtonWidget& send = *windows.sendButton();
            WidgetManager& manager = *app.mWidgetManager;
            manager.MouseMove(send.x + 10, send.y + 10);
            manager.MouseDown(send.x + 10, send.y + 10, 1);
            manager.MouseUp(send.x + 10, send.y + 10, 1);
            manager.MouseMove(200, 50); // the pointer off the buttons
            ASSERT_EQ(windows.GetStage(), stage);
        }
        ASSERT_TRUE(app.mWidgetManager->DrawScreen());
        const auto at = [&](int x, int y) { return screen.GetBits()[y * 400 + x]; };
        int notFace = 0;
        for (int y = 7; y < 293; ++y)
            for (int x = 7; x < 393; ++x)
                if ((x < 19 || x >= 381 || y < 19 || y >= 281) && at(x, y) != 0xFF8B4A26u) ++notFace;
        EXPECT_EQ(notFace, 0);
        EXPECT_NE(at(19 + 88, 280), 0xFF8B4A26u); // the left button's foot
        EXPECT_NE(at(204 + 88, 280), 0xFF8B4A26u);
    }
}

// A report line wider than the sheet shows whole, in pieces that each fit it, cut at spaces where
// there are any (a long word is cut where it meets the edge); a short line stays as it is.
TEST(CrashReportWindowsTest, ALongReportLineShowsWholeInPiecesThatFitTheSheet) {
    for (const char* face : {"Arial", "Courier New", "Tahoma"})
        Platform::RegisterFontFile(face, KIVO_SOURCE_DIR "/tests/fixtures/fonts/LiberationSans-Regular.ttf");
    KivoAppBase app;
    const std::string words = "Exception: Access Violation (code 0xc0000005) at address 00401A2B in thread 1F04 "
                              "while the game drew its main menu over the street";
    const std::string word(120, 'X');
    CrashReportWindows::Report report = MakeReport("");
    report.text = "Module: game\r\n" + words + "\r\n" + word;
    CrashReportWindows windows(app, report);
    const ListWidget& list = windows.reportList();
    ASSERT_NE(list.font, nullptr);
    const int room = 362 - 8; // the sheet less its margins
    ASSERT_GT(list.font->StringWidth(words), room);
    ASSERT_GE(list.lines.size(), 5u);
    EXPECT_EQ(list.lines[0], "Module: game");
    // Each piece fits; the pieces after a line's first are indented by two spaces.
    std::vector<std::string> ofWords, ofWord;
    for (size_t i = 1; i < list.lines.size(); ++i) {
        const std::string& piece = list.lines[i];
        EXPECT_LE(list.font->StringWidth(piece), room) << piece;
        const bool first = i == 1 || (piece[0] == 'X' && ofWord.empty());
        EXPECT_EQ(piece.rfind("  ", 0) == 0, !first) << piece;
        (piece.find('X') == std::string::npos ? ofWords : ofWord).push_back(first ? piece : piece.substr(2));
    }
    std::string joinedWords, joinedWord;
    for (const std::string& piece : ofWords) joinedWords += (joinedWords.empty() ? "" : " ") + piece;
    for (const std::string& piece : ofWord) joinedWord += piece;
    for (const char* face : {"Arial", "Courier New", "Tahoma"}) Platform::RegisterFontFile(face, "");
    EXPECT_EQ(joinedWords, words);
    EXPECT_EQ(joinedWord, word);
}

// A line of a long name with few spaces parts at its punctuation ("::", "(", "&)"): no word of
// it is split across two pieces.
TEST(CrashReportWindowsTest, ALongNameIsCutAfterPunctuationNotMidWord) {
    for (const char* face : {"Arial", "Courier New", "Tahoma"})
        Platform::RegisterFontFile(face, KIVO_SOURCE_DIR "/tests/fixtures/fonts/LiberationSans-Regular.ttf");
    KivoAppBase app;
    const std::string line = "7FFCEE24A240 (anonymous namespace)::Script()::Draw()::Widgets()::GalleryApp&)#60}::operator()"
                             "::lambda()::Paint()::Frame()::Update()((anonymous namespace)::GalleryApp&) const";
    CrashReportWindows::Report report = MakeReport("");
    report.text = line;
    CrashReportWindows windows(app, report);
    const ListWidget& list = windows.reportList();
    ASSERT_NE(list.font, nullptr);
    ASSERT_GE(list.lines.size(), 3u);
    auto count = [](const std::string& text, const std::string& word) {
        int n = 0;
        for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++n;
        return n;
    };
    for (const char* word : {"anonymous", "namespace", "Script", "Widgets", "GalleryApp", "operator", "lambda", "Paint",
                             "Frame", "Update"}) {
        int seen = 0;
        for (const std::string& piece : list.lines) seen += count(piece, word);
        EXPECT_EQ(seen, count(line, word)) << word;
    }
    for (const std::string& piece : list.lines) EXPECT_LE(list.font->StringWidth(piece), 362 - 8) << piece;
    for (const char* face : {"Arial", "Courier New", "Tahoma"}) Platform::RegisterFontFile(face, "");
}

// The sheet shows only the report's first lines: a report written to a file says in its heading
// where the whole of it is; one that was not says nothing of a file.
TEST(CrashReportWindowsTest, TheHeadingSaysWhereTheWholeReportIs) {
    KivoAppBase app;
    CrashReportWindows::Report saved = MakeReport("");
    saved.savedAs = "crash.txt";
    {
        CrashReportWindows windows(app, saved);
        EXPECT_EQ(windows.HeadingText(), "An unexpected error has occurred!\n\nThe whole report below is saved as "
                                         "crash.txt and copied to the clipboard.");
    }
    CrashReportWindows windows(app, MakeReport(""));
    EXPECT_EQ(windows.HeadingText(), "An unexpected error has occurred!");
}

TEST(CrashReportWindowsTest, ProgressTextCountsSecondsInRoundsOfTen) {
    const struct {
        int seconds;
        const char* text;
    } cases[] = {{0, "Please Wait"}, {1, "Please Wait ."}, {3, "Please Wait . . ."},
                 {9, "Please Wait . . . . . . . . ."}, {10, "Please Wait"}, {12, "Please Wait . ."}};
    for (const auto& c : cases) EXPECT_EQ(CrashReportWindows::ProgressText(c.seconds), c.text) << c.seconds;
}

// Send Report, the player's text, Continue: the request with the text and the
// attached demo reaches the server, and a done transfer closes the windows.
TEST(CrashReportWindowsTest, UploadReachesTheServerAndEndsTheWindows) {
    Kivo::Test::TempDir dir;
    const std::string demo = dir.Write("game.dmo", std::string("DMO\0\1", 5));
    Kivo::Test::LoopbackServer server({"HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok"});
    const std::string host = "127.0.0.1:" + std::to_string(server.Port());
    KivoAppBase app;
    CrashReportWindows::Report report = MakeReport(host);
    report.attachmentPath = demo;
    CrashReportWindows windows(app, report);
    windows.ButtonDepress(CrashReportWindows::kSendId);
    windows.detailsEdit().SetText("it broke");
    windows.ButtonDepress(CrashReportWindows::kContinueId);
    EXPECT_EQ(windows.GetStage(), CrashReportWindows::Stage::Progress);
    EXPECT_STREQ(windows.Title(), "Submitting Report");
    EXPECT_EQ(windows.ShownProgressText(), "Please Wait");

    uint32_t now = 5000;
    RunUntilSettled(app, windows, now);
    EXPECT_TRUE(windows.ExitRequested());
    const std::string attachment("DMO\0\1", 5);
    EXPECT_EQ(server.Request(), CrashHandler::BuildReportRequest(host, {}, "Game", "1.0", "it broke",
                                                                 report.title, report.text, &attachment));
}

// A refused connection asks "Connection Failed": Retry sends again, Cancel ends.
TEST(CrashReportWindowsTest, FailedUploadAsksToRetry) {
    const std::string host = "127.0.0.1:" + std::to_string(Kivo::Test::LoopbackServer::UnusedPort());
    KivoAppBase app;
    CrashReportWindows windows(app, MakeReport(host));
    windows.ButtonDepress(CrashReportWindows::kSendId);
    windows.ButtonDepress(CrashReportWindows::kContinueId);
    uint32_t now = 0;
    for (int round = 0; round < 2; ++round) {
        RunUntilSettled(app, windows, now);
        Dialog* question = app.GetDialog(CrashReportWindows::kRetryDialogId);
        ASSERT_NE(question, nullptr) << round;
        EXPECT_EQ(question->header, "Connection Failed");
        EXPECT_EQ(question->lines, "Failed to connect to server.");
        EXPECT_EQ(question->yesButton->label, "Retry");
        EXPECT_EQ(question->noButton->label, "Cancel");
        EXPECT_EQ(windows.transfer().PollResult(), HTTPResult::Idle); // reset before asking
        EXPECT_FALSE(windows.ExitRequested());
        windows.DialogButtonReleased(CrashReportWindows::kRetryDialogId,
                                     round == 0 ? Dialog::kYesButtonId : Dialog::kNoButtonId);
        app.ProcessDeferredDeletes();
        EXPECT_EQ(app.GetDialog(CrashReportWindows::kRetryDialogId), nullptr);
    }
    EXPECT_TRUE(windows.ExitRequested());
}

// A server that never answers: the dots count the seconds, and Abort ends the
// transfer and then the windows.
TEST(CrashReportWindowsTest, AbortEndsAWaitingUpload) {
    Kivo::Test::LoopbackServer server({}, true);
    KivoAppBase app;
    CrashReportWindows windows(app, MakeReport("127.0.0.1:" + std::to_string(server.Port())));
    windows.ButtonDepress(CrashReportWindows::kSendId);
    windows.ButtonDepress(CrashReportWindows::kContinueId);
    uint32_t now = 100;
    windows.Tick(now);
    for (int i = 0; i < 150; ++i) windows.Tick(now += 20); // three seconds
    EXPECT_EQ(windows.ShownProgressText(), "Please Wait . . .");
    EXPECT_FALSE(windows.ExitRequested());
    windows.ButtonDepress(CrashReportWindows::kProgressAbortId);
    RunUntilSettled(app, windows, now);
    EXPECT_TRUE(windows.ExitRequested());
}

TEST(CrashReportWindowsTest, ClosingTheWindowEndsTheReportButAbortsAnUpload) {
    KivoAppBase app;
    CrashReportWindows report(app, MakeReport(""));
    report.CloseRequested();
    EXPECT_TRUE(report.ExitRequested());

    Kivo::Test::LoopbackServer server({}, true);
    CrashReportWindows upload(app, MakeReport("127.0.0.1:" + std::to_string(server.Port())));
    upload.ButtonDepress(CrashReportWindows::kSendId);
    upload.ButtonDepress(CrashReportWindows::kContinueId);
    upload.CloseRequested();
    EXPECT_FALSE(upload.ExitRequested()); // not before the transfer says it stopped
    uint32_t now = 0;
    RunUntilSettled(app, upload, now);
    EXPECT_TRUE(upload.ExitRequested());
    EXPECT_EQ(upload.transfer().PollResult(), HTTPResult::Aborted);
}

} // namespace
} // namespace Kivo
