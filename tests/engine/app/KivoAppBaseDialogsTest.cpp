#include <gtest/gtest.h>

#include "engine/app/KivoAppBase.h"
#include "engine/platform/UrlOpener.h"
#include "engine/widgets/Dialog.h"
#include "engine/widgets/WidgetManager.h"

namespace Kivo {
namespace {

class UrlApp : public KivoAppBase {
public:
    int shutdowns = 0;
    void Shutdown() override { ++shutdowns; }
};

TEST(OpenUrlTest, PendingOpensAndTheirOutcome) {
    Platform::SetUrlOpenerProgram("true");
    UrlApp app;
    EXPECT_TRUE(app.OpenUrl("https://example.com/", true));
    Platform::SetUrlOpenerProgram("kivo-no-such-opener");
    EXPECT_TRUE(app.OpenUrl("https://example.com/", true)); // the same address while pending starts nothing
    EXPECT_EQ(app.shutdowns, 0);                             // not before the open is confirmed
    app.UrlOpenDeactivated();
    EXPECT_FALSE(app.mUrlOpenPending);
    EXPECT_EQ(app.shutdowns, 1);

    EXPECT_FALSE(app.OpenUrl("https://example.com/other"));
    EXPECT_FALSE(app.mUrlOpenPending);
    EXPECT_FALSE(app.OpenUrl("file:///etc/passwd"));
    Platform::SetUrlOpenerProgram("");
}

TEST(OpenUrlTest, TimerDecidesABrowserThatNeverCame) {
    Platform::SetUrlOpenerProgram("true");
    UrlApp app;
    ASSERT_TRUE(app.OpenUrl("https://example.com/"));
    const uint32_t start = app.mUrlOpenStartTick;
    for (uint32_t t = 10; t <= 12000; t += 10) app.UrlOpenTimerTick(start + t);
    EXPECT_TRUE(app.mUrlOpenPending); // still active at 12,000 ms: not yet
    app.UrlOpenTimerTick(start + 12010);
    EXPECT_FALSE(app.mUrlOpenPending);
    EXPECT_EQ(app.shutdowns, 0);
    Platform::SetUrlOpenerProgram("");
}

TEST(ClipboardServiceTest, TextReadPassesThroughTheDemo) {
    KivoAppBase app;
    app.CopyTextToSystemClipboard("abc");
    app.mRecordingDemo = true;
    EXPECT_EQ(app.GetSystemClipboardText(), "abc");
    EXPECT_GT(app.mDemoWriter.stream.GetWriteBitPos(), 0);
    app.mRecordingDemo = false; // no demo file is left behind
}

} // namespace
} // namespace Kivo

namespace Kivo {
namespace {

class DialogApp : public KivoAppBase {
public:
    std::vector<int> presses;
    std::vector<int> depresses;
    void ButtonPress(int id) override { presses.push_back(id); }
    void ButtonDepress(int id) override { depresses.push_back(id); }
};

TEST(DialogTableTest, AddPlaceReplaceAndKill) {
    DialogApp app;
    app.mWidth = 800;
    app.mHeight = 600;
    Dialog* first = app.DoDialog(7, true, "Header", "Lines", "Footer", 3);
    EXPECT_EQ(first->GetRect().mX, 200);
    EXPECT_EQ(first->GetRect().mY, 120);
    EXPECT_EQ(first->GetRect().mWidth, 400);
    EXPECT_EQ(first->GetRect().mHeight, first->GetPreferredHeight(400));
    EXPECT_EQ(app.mWidgetManager->baseModalWidget, first);

    Dialog* second = app.DoDialog(7, false, "Again", "", "", 0);
    EXPECT_EQ(app.GetDialogCount(), 1);
    EXPECT_EQ(app.GetDialog(7), second);
    EXPECT_EQ(app.mWidgetManager->baseModalWidget, nullptr); // the first one's modal state is gone

    app.DialogButtonPressed(7, Dialog::kYesButtonId);
    app.DialogButtonPressed(7, Dialog::kNoButtonId);
    app.DialogButtonPressed(7, 5);
    app.DialogButtonReleased(7, Dialog::kNoButtonId);
    EXPECT_EQ(app.presses, (std::vector<int>{2007, 3007}));
    EXPECT_EQ(app.depresses, (std::vector<int>{3007}));

    EXPECT_FALSE(app.KillDialog(8));
    EXPECT_TRUE(app.KillDialog(7));
    EXPECT_EQ(app.GetDialog(7), nullptr);
    app.ProcessDeferredDeletes();
}

} // namespace
} // namespace Kivo
