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

// A 640 x 480 application centres the 400 x 300 window at (120, 90).
void ExpectButton(const ButtonWidget* button, const char* label, Geometry geometry) {
    ASSERT_NE(button, nullptr) << label;
    EXPECT_EQ(button->label, label);
    EXPECT_EQ(button->x, 120 + geometry.x) << label;
    EXPECT_EQ(button->width, geometry.width) << label;
    EXPECT_EQ(button->y, 90 + 268) << label;
    EXPECT_EQ(button->height, 24) << label;
}

TEST(CrashReportWindowsTest, WithoutAHostOnlyCloseNowAcrossTheWindow) {
    KivoAppBase app;
    CrashReportWindows windows(app, MakeReport(""));
    EXPECT_STREQ(windows.Title(), "Fatal Error!");
    EXPECT_EQ(windows.sendButton(), nullptr);
    ExpectButton(windows.closeButton(), "Close Now", {8, 384});
    EXPECT_EQ(windows.closeButton()->manager, app.mWidgetManager.get());
    windows.ButtonDepress(CrashReportWindows::kCloseId);
    EXPECT_TRUE(windows.ExitRequested());
}

TEST(CrashReportWindowsTest, TheWindowIsCentredInTheApplicationAndFramed) {
    struct Case {
        int width, height, x, y;
    } cases[] = {{400, 300, 0, 0}, {800, 600, 200, 150}};
    for (const Case& c : cases) {
        KivoAppBase app;
        app.mWidth = c.width, app.mHeight = c.height;
        CrashReportWindows windows(app, MakeReport(""));
        EXPECT_EQ(windows.closeButton()->x, c.x + 8) << c.width;
        EXPECT_EQ(windows.closeButton()->y, c.y + 268) << c.width;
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

// Inside a game's 800 x 600 window the report stands at (200, 150) with its title bar above
// it: the bar's red beside the title, the title's ink in the bar's middle.
TEST(CrashReportWindowsTest, InsideALargerWindowTheTitleBarStandsAboveTheReport) {
    for (const char* face : {"Arial", "Courier New", "Tahoma"})
        Platform::RegisterFontFile(face, KIVO_SOURCE_DIR "/tests/fixtures/fonts/LiberationSans-Regular.ttf");
    KivoAppBase app;
    app.mWidth = 800, app.mHeight = 600;
    app.mDDInterface = std::make_unique<DDInterface>(&app);
    app.mDDInterface->SetFormat32();
    MemoryImage screen(&app);
    screen.Create(800, 600);
    app.mWidgetManager->screenImage = &screen;
    {
        CrashReportWindows windows(app, MakeReport(""));
        EXPECT_TRUE(app.mWidgetManager->DrawScreen());
    }
    for (const char* face : {"Arial", "Courier New", "Tahoma"}) Platform::RegisterFontFile(face, "");
    const uint32_t* bits = screen.GetBits();
    EXPECT_EQ(bits[(150 - 12) * 800 + 210], 0xFFD9432Fu); // (217, 67, 47), opaque
    EXPECT_EQ(bits[(150 - 25) * 800 + 210] & 0xFFFFFFu, 0u); // nothing above the bar
    int ink = 0;
    for (int y = 150 - 22; y < 150 - 2; ++y)
        for (int x = 340; x < 460; ++x) ink += bits[y * 800 + x] != 0xFFD9432Fu;
    EXPECT_GT(ink, 50);
}

TEST(CrashReportWindowsTest, WithAHostSendReportAndCloseNowShareTheRow) {
    KivoAppBase app;
    CrashReportWindows windows(app, MakeReport("reports.example"));
    ExpectButton(windows.sendButton(), "Send Report", {8, 188});
    ExpectButton(windows.closeButton(), "Close Now", {204, 188});
    EXPECT_FALSE(windows.sendButton()->disabled);

    windows.ButtonDepress(CrashReportWindows::kSendId);
    EXPECT_EQ(windows.GetStage(), CrashReportWindows::Stage::Details);
    EXPECT_STREQ(windows.Title(), "Error Details");
    ExpectButton(windows.continueButton(), "Continue", {8, 188});
    ExpectButton(windows.detailsAbortButton(), "Abort", {204, 188});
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
    for (int y = 8; y < 92; ++y)
        for (int x = 8; x < 392; ++x) ink += bits[y * CrashReportWindows::kWidth + x] != 0xFF8B4A26u;
    EXPECT_GT(ink, 50);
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
    const int room = 384 - 8; // the sheet less its margins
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
