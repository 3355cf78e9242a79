#include <gtest/gtest.h>

#include "engine/app/KivoAppBase.h"
#include "engine/platform/UrlOpener.h"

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
}

} // namespace
} // namespace Kivo
