#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/EventPump.h"
#include "engine/platform/Window.h"

namespace Kivo::Platform {
namespace {

std::vector<WindowMessage> Drain() {
    std::vector<WindowMessage> messages;
    WindowMessage message;
    while (EventPump::Peek(message))
        if (message.message != WM_TIMER) messages.push_back(message);
    return messages;
}

class EventPumpTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(InitVideo()) << GetVideoError();
        WindowOptions options;
        options.title = "pump";
        window = Window::Create(options);
        ASSERT_TRUE(window);
        EventPump::Flush();
    }
    std::unique_ptr<Window> window;
};

struct Expected {
    uint32_t message;
    uintptr_t wParam;
};

TEST_F(EventPumpTest, KeysBecomeVirtualKeysAndCharacters) {
    struct Case {
        const char* name;
        int key;
        int modifiers;
        std::vector<Expected> expected;
    };
    const Case cases[] = {
        {"letter", 'A', 0, {{WM_KEYDOWN, 'A'}}},
        {"ctrl+C", 'C', 2, {{WM_KEYDOWN, 'C'}, {WM_CHAR, 3}}},
        {"return", VK_RETURN, 0, {{WM_KEYDOWN, VK_RETURN}, {WM_CHAR, 13}}},
        {"backspace", VK_BACK, 0, {{WM_KEYDOWN, VK_BACK}, {WM_CHAR, 8}}},
        {"alt+enter", VK_RETURN, 4, {{WM_SYSKEYDOWN, VK_RETURN}}},
        {"F1", VK_F1, 0, {{WM_KEYDOWN, VK_F1}}},
        {"F10 is a system key", VK_F1 + 9, 0, {{WM_SYSKEYDOWN, VK_F1 + 9}}},
        {"ctrl+alt is neither system key nor control character", 'Q', 6, {{WM_KEYDOWN, 'Q'}}},
        {"left arrow", VK_LEFT, 0, {{WM_KEYDOWN, VK_LEFT}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InjectKey(*window, c.key, true, false, c.modifiers);
        const std::vector<WindowMessage> messages = Drain();
        ASSERT_EQ(messages.size(), c.expected.size());
        for (size_t i = 0; i < messages.size(); ++i) {
            EXPECT_EQ(messages[i].message, c.expected[i].message);
            EXPECT_EQ(messages[i].wParam, c.expected[i].wParam);
            EXPECT_EQ(messages[i].window, window.get());
        }
    }
}

TEST_F(EventPumpTest, KeyUpAndRepeatFlags) {
    InjectKey(*window, 'Q', true, true);
    InjectKey(*window, 'Q', false);
    const std::vector<WindowMessage> messages = Drain();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].message, WM_KEYDOWN);
    EXPECT_NE(messages[0].lParam & KEY_WAS_DOWN, 0);
    EXPECT_EQ(messages[1].message, WM_KEYUP);
    EXPECT_NE(messages[1].lParam & KEY_RELEASED, 0);
}

TEST_F(EventPumpTest, TextIsOneCharacterPerCodePageByte) {
    InjectText(*window, "a\xC3\xA9\xE2\x82\xAC"); // a, e acute, euro sign
    const std::vector<WindowMessage> messages = Drain();
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0].wParam, uintptr_t('a'));
    EXPECT_EQ(messages[1].wParam, 0xE9u);
    EXPECT_EQ(messages[2].wParam, 0x80u); // the euro sign's Windows-1252 byte
    for (const WindowMessage& m : messages) EXPECT_EQ(m.message, WM_CHAR);
}

TEST_F(EventPumpTest, MouseClicksWheelAndWindowEvents) {
    InjectMouseMove(*window, 30, -5);
    InjectMouseButton(*window, 0, true, 1, 30, 40);
    InjectMouseButton(*window, 0, true, 2, 30, 40);
    InjectMouseButton(*window, 1, true, 2, 1, 2);
    InjectMouseButton(*window, 2, true, 2, 1, 2);
    InjectMouseButton(*window, 0, false, 2, 30, 40);
    InjectMouseWheel(*window, -2);
    InjectWindowEvent(*window, InjectedWindowEvent::Minimized);
    InjectWindowEvent(*window, InjectedWindowEvent::FocusLost);
    InjectWindowEvent(*window, InjectedWindowEvent::Close);
    const std::vector<WindowMessage> messages = Drain();
    const std::vector<uint32_t> expected = {WM_MOUSEMOVE,  WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_RBUTTONDBLCLK,
                                            WM_MBUTTONDOWN, WM_LBUTTONUP,  WM_MOUSEWHEEL,    WM_SIZE,
                                            WM_ACTIVATEAPP, WM_CLOSE};
    ASSERT_EQ(messages.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(messages[i].message, expected[i]) << i;
    EXPECT_EQ(SignedLowWord(messages[0].lParam), 30);
    EXPECT_EQ(SignedHighWord(messages[0].lParam), -5);
    EXPECT_EQ(SignedHighWord(intptr_t(messages[6].wParam)), -240);
    EXPECT_EQ(messages[7].wParam, SIZE_MINIMIZED);
    EXPECT_EQ(messages[8].wParam, 0u);
}

TEST_F(EventPumpTest, TimerComesOncePerPeriodAndQuitGoesToTheMessageWindow) {
    std::unique_ptr<Window> invisible = Window::CreateMessageOnly("invisible");
    InjectQuit();
    WindowMessage message;
    ASSERT_TRUE(EventPump::Peek(message));
    EXPECT_EQ(message.message, WM_CLOSE);
    EXPECT_EQ(message.window, invisible.get());

    window->SetTimer(100, 10);
    EXPECT_FALSE(EventPump::Peek(message)); // the first tick starts the period
    window->mLastTimerTick -= 10;
    ASSERT_TRUE(EventPump::Peek(message));
    EXPECT_EQ(message.message, WM_TIMER);
    EXPECT_EQ(message.wParam, 100u);
    EXPECT_FALSE(EventPump::Peek(message));
}

TEST(VirtualKeyTest, RoundTrip) {
    for (int key : {int('A'), int('Z'), int('0'), int('9'), VK_F1, VK_F12, VK_ESCAPE, VK_SPACE, VK_DOWN, VK_SHIFT,
                    VK_NUMPAD0 + 5, VK_OEM_PERIOD})
        EXPECT_EQ(KeycodeToVirtualKey(VirtualKeyToKeycode(key)), key) << key;
    EXPECT_EQ(VirtualKeyToKeycode(255), 0);
}

} // namespace
} // namespace Kivo::Platform
