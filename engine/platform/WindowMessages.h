#pragma once

// The message records of the engine's window procedure, with the Win32 message
// numbers and virtual-key codes the engine and its demo files use. The event
// pump (EventPump.h) fills them from the system's events.

#include <cstdint>

namespace Kivo::Platform {

class Window;

struct WindowMessage {
    Window* window = nullptr; // the window it is addressed to
    uint32_t message = 0;
    uintptr_t wParam = 0;
    intptr_t lParam = 0;
};

// Message numbers.
inline constexpr uint32_t WM_DESTROY = 0x0002;
inline constexpr uint32_t WM_MOVE = 0x0003;
inline constexpr uint32_t WM_SIZE = 0x0005;
inline constexpr uint32_t WM_ENABLE = 0x000A;
inline constexpr uint32_t WM_PAINT = 0x000F;
inline constexpr uint32_t WM_CLOSE = 0x0010;
inline constexpr uint32_t WM_QUERYOPEN = 0x0013;
inline constexpr uint32_t WM_ERASEBKGND = 0x0014;
inline constexpr uint32_t WM_SYSCOLORCHANGE = 0x0015;
inline constexpr uint32_t WM_ENDSESSION = 0x0016;
inline constexpr uint32_t WM_ACTIVATEAPP = 0x001C;
inline constexpr uint32_t WM_SETCURSOR = 0x0020;
inline constexpr uint32_t WM_DISPLAYCHANGE = 0x007E;
inline constexpr uint32_t WM_NCLBUTTONDOWN = 0x00A1;
inline constexpr uint32_t WM_KEYDOWN = 0x0100;
inline constexpr uint32_t WM_KEYUP = 0x0101;
inline constexpr uint32_t WM_CHAR = 0x0102;
inline constexpr uint32_t WM_SYSKEYDOWN = 0x0104;
inline constexpr uint32_t WM_SYSKEYUP = 0x0105;
inline constexpr uint32_t WM_SYSCHAR = 0x0106;
inline constexpr uint32_t WM_SYSCOMMAND = 0x0112;
inline constexpr uint32_t WM_TIMER = 0x0113;
inline constexpr uint32_t WM_MOUSEMOVE = 0x0200;
inline constexpr uint32_t WM_LBUTTONDOWN = 0x0201;
inline constexpr uint32_t WM_LBUTTONUP = 0x0202;
inline constexpr uint32_t WM_LBUTTONDBLCLK = 0x0203;
inline constexpr uint32_t WM_RBUTTONDOWN = 0x0204;
inline constexpr uint32_t WM_RBUTTONUP = 0x0205;
inline constexpr uint32_t WM_RBUTTONDBLCLK = 0x0206;
inline constexpr uint32_t WM_MBUTTONDOWN = 0x0207;
inline constexpr uint32_t WM_MBUTTONUP = 0x0208;
inline constexpr uint32_t WM_MBUTTONDBLCLK = 0x0209;
inline constexpr uint32_t WM_MOUSEWHEEL = 0x020A;
// Numbers handed out by RegisterWindowMessage start here.
inline constexpr uint32_t WM_REGISTERED_FIRST = 0xC000;

// WM_SIZE kinds.
inline constexpr uintptr_t SIZE_RESTORED = 0;
inline constexpr uintptr_t SIZE_MINIMIZED = 1;
inline constexpr uintptr_t SIZE_MAXIMIZED = 2;

// Mouse-message wParam bits.
inline constexpr uintptr_t MK_LBUTTON = 0x1;
inline constexpr uintptr_t MK_RBUTTON = 0x2;
inline constexpr uintptr_t MK_SHIFT = 0x4;
inline constexpr uintptr_t MK_CONTROL = 0x8;
inline constexpr uintptr_t MK_MBUTTON = 0x10;

// Key-message lParam bits.
inline constexpr intptr_t KEY_ALT_CONTEXT = intptr_t(1) << 29;
inline constexpr intptr_t KEY_WAS_DOWN = intptr_t(1) << 30;
inline constexpr intptr_t KEY_RELEASED = intptr_t(1) << 31;

// Virtual keys ('0'-'9' and 'A'-'Z' are their characters).
inline constexpr int VK_BACK = 8;
inline constexpr int VK_TAB = 9;
inline constexpr int VK_RETURN = 13;
inline constexpr int VK_SHIFT = 16;
inline constexpr int VK_CONTROL = 17;
inline constexpr int VK_MENU = 18;
inline constexpr int VK_PAUSE = 19;
inline constexpr int VK_CAPITAL = 20;
inline constexpr int VK_ESCAPE = 27;
inline constexpr int VK_SPACE = 32;
inline constexpr int VK_PRIOR = 33;
inline constexpr int VK_NEXT = 34;
inline constexpr int VK_END = 35;
inline constexpr int VK_HOME = 36;
inline constexpr int VK_LEFT = 37;
inline constexpr int VK_UP = 38;
inline constexpr int VK_RIGHT = 39;
inline constexpr int VK_DOWN = 40;
inline constexpr int VK_SNAPSHOT = 44;
inline constexpr int VK_INSERT = 45;
inline constexpr int VK_DELETE = 46;
inline constexpr int VK_NUMPAD0 = 96;
inline constexpr int VK_MULTIPLY = 106;
inline constexpr int VK_ADD = 107;
inline constexpr int VK_SUBTRACT = 109;
inline constexpr int VK_DECIMAL = 110;
inline constexpr int VK_DIVIDE = 111;
inline constexpr int VK_F1 = 112;
inline constexpr int VK_F4 = 115;
inline constexpr int VK_F12 = 123;
inline constexpr int VK_NUMLOCK = 144;
inline constexpr int VK_SCROLL = 145;
inline constexpr int VK_OEM_1 = 186;      // ;:
inline constexpr int VK_OEM_PLUS = 187;   // =+
inline constexpr int VK_OEM_COMMA = 188;  // ,<
inline constexpr int VK_OEM_MINUS = 189;  // -_
inline constexpr int VK_OEM_PERIOD = 190; // .>
inline constexpr int VK_OEM_2 = 191;      // /?
inline constexpr int VK_OEM_3 = 192;      // `~
inline constexpr int VK_OEM_4 = 219;      // [{
inline constexpr int VK_OEM_5 = 220;      // backslash |
inline constexpr int VK_OEM_6 = 221;      // ]}
inline constexpr int VK_OEM_7 = 222;      // '"

constexpr intptr_t MakeLParam(int low, int high) {
    return intptr_t(uint32_t(uint16_t(low)) | (uint32_t(uint16_t(high)) << 16));
}
constexpr int SignedLowWord(intptr_t value) { return int16_t(uint16_t(uintptr_t(value) & 0xFFFF)); }
constexpr int SignedHighWord(intptr_t value) { return int16_t(uint16_t((uintptr_t(value) >> 16) & 0xFFFF)); }

} // namespace Kivo::Platform
