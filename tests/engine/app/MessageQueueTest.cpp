#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/Clock.h"
#include "engine/platform/EventPump.h"
#include "engine/platform/Window.h"
#include "engine/widgets/WidgetManager.h"
#include "tests/engine/app/LoopTestApp.h"

namespace Kivo {
namespace {

using namespace Platform;

class QueueApp : public Test::LoopTestApp {
public:
    int closeRequests = 0;
    void CloseRequestHook() override { ++closeRequests; }
};

class MessageQueueTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(InitVideo()) << GetVideoError();
        WindowOptions options;
        options.title = "queue";
        app.mMainWindow = Window::Create(options);
        ASSERT_TRUE(app.mMainWindow);
        app.mMainWindow->SetUserData(&app);
        app.mInvisWindow = Window::CreateMessageOnly("invisible");
        app.mInvisWindow->SetUserData(&app);
        EventPump::Flush();
    }
    intptr_t Send(uint32_t message, uintptr_t wParam = 0, intptr_t lParam = 0) {
        WindowMessage record{app.mMainWindow.get(), message, wParam, lParam};
        return app.WindowProc(record);
    }
    std::vector<uint32_t> Queued() const {
        std::vector<uint32_t> messages;
        for (const WindowMessage& m : app.mDeferredMessages) messages.push_back(m.message);
        return messages;
    }

    FakeClock clock{1'000'000'000};
    QueueApp app;
};

TEST_F(MessageQueueTest, SystemKeysThatTheProgramUsesAreAnswered) {
    // Alt+Enter and Alt+R (either case) are the program's; any other system character is not.
    const struct {
        uintptr_t character;
        intptr_t answer;
    } cases[] = {{'\r', 0}, {'r', 0}, {'R', 0}, {'x', KivoAppBase::kDefaultHandling}, {' ', KivoAppBase::kDefaultHandling}};
    for (const auto& c : cases) EXPECT_EQ(Send(WM_SYSCHAR, c.character), c.answer) << char(c.character);
    EXPECT_TRUE(Queued().empty()); // never queued
}

TEST_F(MessageQueueTest, Coalescing) {
    struct Case {
        const char* name;
        std::vector<uint32_t> sent;
        std::vector<uint32_t> queued;
    };
    const Case cases[] = {
        {"timer behind timer", {WM_TIMER, WM_TIMER, WM_MOUSEMOVE, WM_TIMER}, {WM_TIMER, WM_MOUSEMOVE, WM_TIMER}},
        {"nothing behind a close", {WM_KEYDOWN, WM_CLOSE, WM_KEYUP, WM_CLOSE, WM_TIMER}, {WM_KEYDOWN, WM_CLOSE}},
        {"one display or colour change",
         {WM_DISPLAYCHANGE, WM_MOUSEMOVE, WM_SYSCOLORCHANGE, WM_DISPLAYCHANGE},
         {WM_DISPLAYCHANGE, WM_MOUSEMOVE}},
        {"not queued", {WM_PAINT, WM_MBUTTONDBLCLK, WM_ERASEBKGND}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app.mDeferredMessages.clear();
        for (uint32_t message : c.sent) Send(message);
        EXPECT_EQ(Queued(), c.queued);
    }
}

TEST_F(MessageQueueTest, InputWaitsWhileAPopupShows) {
    app.mPopupActive = true;
    Send(WM_KEYDOWN, 'A');
    EXPECT_TRUE(app.mDeferredMessages.empty());
}

TEST_F(MessageQueueTest, OneMessageIsHandedOverPerStep) {
    Window& window = *app.mMainWindow;
    InjectMouseMove(window, 10, 10);
    InjectMouseMove(window, 20, 10);
    InjectMouseMove(window, 30, 15);
    InjectMouseButton(window, 0, true, 1, 30, 15);
    InjectMouseButton(window, 0, false, 1, 30, 15);
    ASSERT_TRUE(app.UpdateStep()); // drains SDL into the queue, hands over the first
    EXPECT_EQ(app.mDeferredMessages.size(), 4u);
    EXPECT_EQ(app.mWidgetManager->lastMouseX, 10);
    for (size_t left = 3; left > 0; --left) {
        app.UpdateStep();
        EXPECT_EQ(app.mDeferredMessages.size(), left);
    }
    EXPECT_EQ(app.mWidgetManager->lastMouseX, 30);
    EXPECT_EQ(app.updates, 0); // updates wait until the queue is empty
    app.UpdateStep();
    EXPECT_TRUE(app.mDeferredMessages.empty());
    EXPECT_EQ(app.mUpdateAppState, 1);
}

TEST_F(MessageQueueTest, CloseAsksTheHookAtOnceAndShutsDownWhenHandled) {
    InjectWindowEvent(*app.mMainWindow, InjectedWindowEvent::Close);
    InjectKey(*app.mMainWindow, 'A', true);
    WindowMessage message;
    while (EventPump::Peek(message)) app.WindowProc(message);
    EXPECT_EQ(app.closeRequests, 1);
    EXPECT_EQ(Queued(), (std::vector<uint32_t>{WM_CLOSE}));
    EXPECT_FALSE(app.mShutdown);
    app.PumpDeferredMessages(true);
    EXPECT_TRUE(app.mShutdown);
    EXPECT_TRUE(app.mClosedByUser);
}

TEST_F(MessageQueueTest, AltF4ClosesAndTheQuitRequestReachesTheInvisibleWindow) {
    Send(WM_SYSKEYDOWN, VK_F4);
    EXPECT_EQ(Queued(), (std::vector<uint32_t>{WM_SYSKEYDOWN, WM_CLOSE}));
    app.mDeferredMessages.clear();
    InjectQuit();
    WindowMessage message;
    ASSERT_TRUE(EventPump::Peek(message));
    EXPECT_EQ(message.window, app.mInvisWindow.get());
    app.WindowProc(message);
    app.PumpDeferredMessages(false);
    EXPECT_TRUE(app.mShutdown);
}

TEST_F(MessageQueueTest, FocusLossAndMinimisingMuteAutomatically) {
    Send(WM_ACTIVATEAPP, 0);
    EXPECT_FALSE(app.mActive); // at message time
    app.PumpDeferredMessages(false);
    EXPECT_FALSE(app.mHasFocus);
    EXPECT_TRUE(app.IsMuted());
    Send(WM_SIZE, SIZE_MINIMIZED);
    app.PumpDeferredMessages(false);
    EXPECT_TRUE(app.mMinimized);
    EXPECT_EQ(app.mMuteCount, 2);
    Send(WM_ACTIVATEAPP, 1);
    Send(WM_SIZE, SIZE_RESTORED);
    app.PumpDeferredMessages(false);
    EXPECT_TRUE(app.mHasFocus);
    EXPECT_FALSE(app.IsMuted());
    EXPECT_EQ(app.mAutoMuteCount, 0);
}

TEST_F(MessageQueueTest, KeysReachTheWidgetManagerAndAltEnterIsKeptForTheScreenMode) {
    app.mForceWindowed = true; // Alt+Enter then switches nothing
    Send(WM_KEYDOWN, VK_CONTROL);
    EXPECT_TRUE(app.mCtrlDown);
    Send(WM_SYSKEYDOWN, VK_RETURN);
    Send(WM_KEYDOWN, 'B');
    app.PumpDeferredMessages(false);
    EXPECT_EQ(app.mWidgetManager->keyStates[int('B')], 1);
    EXPECT_EQ(app.mWidgetManager->keyStates[VK_RETURN], 1);
    Send(WM_KEYUP, 'B');
    app.PumpDeferredMessages(false);
    EXPECT_EQ(app.mWidgetManager->keyStates[int('B')], 0);
}

} // namespace
} // namespace Kivo
