#include "engine/platform/EventPump.h"

#include <SDL.h>

#include <deque>
#include <utility>

#include "engine/platform/Clock.h"
#include "engine/platform/TextCodec.h"
#include "engine/platform/Window.h"

namespace Kivo::Platform {

namespace {

std::deque<WindowMessage>& Pending() {
    static std::deque<WindowMessage> pending;
    return pending;
}

void Post(Window* window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    if (window) Pending().push_back({window, message, wParam, lParam});
}

constexpr std::pair<int, int> kKeyTable[] = {
    {SDLK_BACKSPACE, VK_BACK},      {SDLK_TAB, VK_TAB},
    {SDLK_RETURN, VK_RETURN},       {SDLK_KP_ENTER, VK_RETURN},
    {SDLK_LSHIFT, VK_SHIFT},        {SDLK_RSHIFT, VK_SHIFT},
    {SDLK_LCTRL, VK_CONTROL},       {SDLK_RCTRL, VK_CONTROL},
    {SDLK_LALT, VK_MENU},           {SDLK_RALT, VK_MENU},
    {SDLK_PAUSE, VK_PAUSE},         {SDLK_CAPSLOCK, VK_CAPITAL},
    {SDLK_ESCAPE, VK_ESCAPE},       {SDLK_SPACE, VK_SPACE},
    {SDLK_PAGEUP, VK_PRIOR},        {SDLK_PAGEDOWN, VK_NEXT},
    {SDLK_END, VK_END},             {SDLK_HOME, VK_HOME},
    {SDLK_LEFT, VK_LEFT},           {SDLK_UP, VK_UP},
    {SDLK_RIGHT, VK_RIGHT},         {SDLK_DOWN, VK_DOWN},
    {SDLK_PRINTSCREEN, VK_SNAPSHOT}, {SDLK_INSERT, VK_INSERT},
    {SDLK_DELETE, VK_DELETE},       {SDLK_KP_0, VK_NUMPAD0},
    {SDLK_KP_1, VK_NUMPAD0 + 1},    {SDLK_KP_2, VK_NUMPAD0 + 2},
    {SDLK_KP_3, VK_NUMPAD0 + 3},    {SDLK_KP_4, VK_NUMPAD0 + 4},
    {SDLK_KP_5, VK_NUMPAD0 + 5},    {SDLK_KP_6, VK_NUMPAD0 + 6},
    {SDLK_KP_7, VK_NUMPAD0 + 7},    {SDLK_KP_8, VK_NUMPAD0 + 8},
    {SDLK_KP_9, VK_NUMPAD0 + 9},    {SDLK_KP_MULTIPLY, VK_MULTIPLY},
    {SDLK_KP_PLUS, VK_ADD},         {SDLK_KP_MINUS, VK_SUBTRACT},
    {SDLK_KP_PERIOD, VK_DECIMAL},   {SDLK_KP_DIVIDE, VK_DIVIDE},
    {SDLK_NUMLOCKCLEAR, VK_NUMLOCK}, {SDLK_SCROLLLOCK, VK_SCROLL},
    {SDLK_SEMICOLON, VK_OEM_1},     {SDLK_EQUALS, VK_OEM_PLUS},
    {SDLK_COMMA, VK_OEM_COMMA},     {SDLK_MINUS, VK_OEM_MINUS},
    {SDLK_PERIOD, VK_OEM_PERIOD},   {SDLK_SLASH, VK_OEM_2},
    {SDLK_BACKQUOTE, VK_OEM_3},     {SDLK_LEFTBRACKET, VK_OEM_4},
    {SDLK_BACKSLASH, VK_OEM_5},     {SDLK_RIGHTBRACKET, VK_OEM_6},
    {SDLK_QUOTE, VK_OEM_7},
};

void TranslateKey(const SDL_KeyboardEvent& key) {
    Window* window = Window::FromId(key.windowID);
    const int virtualKey = KeycodeToVirtualKey(key.keysym.sym);
    if (!window || virtualKey == 0) return;
    const bool down = key.type == SDL_KEYDOWN;
    // F10 is a system key on its own, as the menu key of Windows.
    const bool alt = (key.keysym.mod & KMOD_LALT) != 0 || virtualKey == VK_MENU || virtualKey == VK_F1 + 9;
    const bool ctrl = (key.keysym.mod & KMOD_CTRL) != 0;
    intptr_t lParam = 1 | (intptr_t(key.keysym.scancode & 0xFF) << 16);
    if (alt) lParam |= KEY_ALT_CONTEXT;
    if (!down || key.repeat) lParam |= KEY_WAS_DOWN;
    if (!down) lParam |= KEY_RELEASED;
    uint32_t message = down ? WM_KEYDOWN : WM_KEYUP;
    if (alt && !ctrl) message = down ? WM_SYSKEYDOWN : WM_SYSKEYUP;
    Post(window, message, uintptr_t(virtualKey), lParam);
    if (!down || message == WM_SYSKEYDOWN) return;
    // The characters Windows sends for keys that type no text.
    int character = 0;
    // Ctrl+Alt is AltGr, which types characters of its own rather than control characters.
    if (ctrl && !alt && virtualKey >= 'A' && virtualKey <= 'Z') character = virtualKey - 'A' + 1;
    else if (virtualKey == VK_RETURN || virtualKey == VK_BACK || virtualKey == VK_TAB || virtualKey == VK_ESCAPE)
        character = virtualKey;
    if (character != 0) Post(window, WM_CHAR, uintptr_t(character), lParam);
}

void TranslateText(const SDL_TextInputEvent& text) {
    Window* window = Window::FromId(text.windowID);
    if (!window) return;
    // Alt combinations and Ctrl characters come from the key messages.
    if (SDL_GetModState() & (KMOD_LALT | KMOD_CTRL)) return;
    for (unsigned char byte : Utf8ToCp1252(text.text))
        if (byte >= 32) Post(window, WM_CHAR, byte, 1);
}

uintptr_t ButtonFlags(uint32_t state) {
    uintptr_t flags = 0;
    if (state & SDL_BUTTON_LMASK) flags |= MK_LBUTTON;
    if (state & SDL_BUTTON_RMASK) flags |= MK_RBUTTON;
    if (state & SDL_BUTTON_MMASK) flags |= MK_MBUTTON;
    const SDL_Keymod mod = SDL_GetModState();
    if (mod & KMOD_SHIFT) flags |= MK_SHIFT;
    if (mod & KMOD_CTRL) flags |= MK_CONTROL;
    return flags;
}

void TranslateButton(const SDL_MouseButtonEvent& button) {
    Window* window = Window::FromId(button.windowID);
    if (!window || button.which == SDL_TOUCH_MOUSEID) return;
    window->NoteMouse(button.x, button.y);
    const bool down = button.type == SDL_MOUSEBUTTONDOWN;
    // Every second click of a series is a double click, as Windows counts them.
    const bool doubleClick = down && button.clicks >= 2 && button.clicks % 2 == 0;
    uint32_t message = 0;
    if (button.button == SDL_BUTTON_LEFT)
        message = down ? (doubleClick ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN) : WM_LBUTTONUP;
    else if (button.button == SDL_BUTTON_RIGHT)
        message = down ? (doubleClick ? WM_RBUTTONDBLCLK : WM_RBUTTONDOWN) : WM_RBUTTONUP;
    else if (button.button == SDL_BUTTON_MIDDLE)
        // The middle button reports every press as a press: the engine has no middle double click.
        message = down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
    else
        return;
    Post(window, message, ButtonFlags(SDL_GetMouseState(nullptr, nullptr)), MakeLParam(button.x, button.y));
}

void TranslateWindowEvent(const SDL_WindowEvent& event) {
    Window* window = Window::FromId(event.windowID);
    if (!window) return;
    int width = 0, height = 0;
    window->GetClientSize(width, height);
    switch (event.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED: Post(window, WM_ACTIVATEAPP, 1, 0); break;
    case SDL_WINDOWEVENT_FOCUS_LOST: Post(window, WM_ACTIVATEAPP, 0, 0); break;
    case SDL_WINDOWEVENT_MINIMIZED: Post(window, WM_SIZE, SIZE_MINIMIZED, 0); break;
    case SDL_WINDOWEVENT_RESTORED: Post(window, WM_SIZE, SIZE_RESTORED, MakeLParam(width, height)); break;
    case SDL_WINDOWEVENT_MAXIMIZED: Post(window, WM_SIZE, SIZE_MAXIMIZED, MakeLParam(width, height)); break;
    case SDL_WINDOWEVENT_MOVED: Post(window, WM_MOVE, 0, MakeLParam(event.data1, event.data2)); break;
    case SDL_WINDOWEVENT_EXPOSED: Post(window, WM_PAINT, 0, 0); break;
    case SDL_WINDOWEVENT_CLOSE: Post(window, WM_CLOSE, 0, 0); break;
    case SDL_WINDOWEVENT_LEAVE: window->NoteMouseLeft(); break;
    default: break;
    }
}

void Translate(const SDL_Event& event) {
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: TranslateKey(event.key); break;
    case SDL_TEXTINPUT: TranslateText(event.text); break;
    case SDL_MOUSEMOTION: {
        if (event.motion.which == SDL_TOUCH_MOUSEID) break;
        Window* window = Window::FromId(event.motion.windowID);
        if (window) window->NoteMouse(event.motion.x, event.motion.y);
        Post(window, WM_MOUSEMOVE, ButtonFlags(event.motion.state), MakeLParam(event.motion.x, event.motion.y));
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: TranslateButton(event.button); break;
    case SDL_MOUSEWHEEL: {
        Window* window = Window::FromId(event.wheel.windowID);
        if (!window || event.wheel.y == 0) break;
        int delta = event.wheel.y * 120;
        if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) delta = -delta;
        int x = 0, y = 0;
        SDL_GetGlobalMouseState(&x, &y);
        Post(window, WM_MOUSEWHEEL, (uintptr_t(uint16_t(delta)) << 16) | ButtonFlags(SDL_GetMouseState(nullptr, nullptr)),
             MakeLParam(x, y));
        break;
    }
    case SDL_WINDOWEVENT: TranslateWindowEvent(event.window); break;
    case SDL_DISPLAYEVENT:
        for (Window* window : Window::GetAll()) Post(window, WM_DISPLAYCHANGE, 32, 0);
        break;
    case SDL_QUIT: {
        Window* target = Window::GetQuitTarget();
        if (!target && !Window::GetAll().empty()) target = Window::GetAll().front();
        Post(target, WM_CLOSE, 0, 0);
        break;
    }
    default: break;
    }
}

void PostDueTimers() {
    const uint32_t now = GetMilliseconds();
    for (Window* window : Window::GetAll()) {
        if (window->GetTimerPeriod() == 0) continue;
        if (window->mLastTimerTick == 0) {
            window->mLastTimerTick = now; // the first tick comes one period after the start
            continue;
        }
        if (now - window->mLastTimerTick >= window->GetTimerPeriod()) {
            window->mLastTimerTick = now;
            Post(window, WM_TIMER, window->GetTimerId(), 0);
        }
    }
}

void PushWindowEvent(const Window& window, uint8_t kind, int data1, int data2) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = window.GetId();
    event.window.event = kind;
    event.window.data1 = data1;
    event.window.data2 = data2;
    SDL_PushEvent(&event);
}

} // namespace

bool EventPump::Peek(WindowMessage& out) {
    if (Pending().empty() && SDL_WasInit(SDL_INIT_VIDEO)) {
        SDL_Event event;
        while (Pending().empty() && SDL_PollEvent(&event)) Translate(event);
    }
    if (Pending().empty()) PostDueTimers();
    if (Pending().empty()) return false;
    out = Pending().front();
    Pending().pop_front();
    return true;
}

void EventPump::Flush() {
    Pending().clear();
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
}

int VirtualKeyToKeycode(int virtualKey) {
    if (virtualKey >= 'A' && virtualKey <= 'Z') return SDLK_a + (virtualKey - 'A');
    if (virtualKey >= '0' && virtualKey <= '9') return SDLK_0 + (virtualKey - '0');
    if (virtualKey >= VK_F1 && virtualKey <= VK_F12) return SDLK_F1 + (virtualKey - VK_F1);
    for (const auto& entry : kKeyTable)
        if (entry.second == virtualKey) return entry.first;
    return 0;
}

int KeycodeToVirtualKey(int keycode) {
    if (keycode >= SDLK_a && keycode <= SDLK_z) return 'A' + (keycode - SDLK_a);
    if (keycode >= SDLK_0 && keycode <= SDLK_9) return '0' + (keycode - SDLK_0);
    if (keycode >= SDLK_F1 && keycode <= SDLK_F12) return VK_F1 + (keycode - SDLK_F1);
    for (const auto& entry : kKeyTable)
        if (entry.first == keycode) return entry.second;
    return 0;
}

void InjectMouseMove(const Window& window, int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = window.GetId();
    event.motion.x = x;
    event.motion.y = y;
    event.motion.state = SDL_GetMouseState(nullptr, nullptr);
    SDL_PushEvent(&event);
}

void InjectMouseButton(const Window& window, int button, bool down, int clicks, int x, int y) {
    static constexpr uint8_t kButtons[] = {SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT, SDL_BUTTON_MIDDLE};
    if (button < 0 || button > 2) return;
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.windowID = window.GetId();
    event.button.button = kButtons[button];
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = uint8_t(clicks);
    event.button.x = x;
    event.button.y = y;
    SDL_PushEvent(&event);
}

void InjectMouseWheel(const Window& window, int steps) {
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.windowID = window.GetId();
    event.wheel.y = steps;
    event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    SDL_PushEvent(&event);
}

void InjectKey(const Window& window, int virtualKey, bool down, bool repeat, int modifiers) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.windowID = window.GetId();
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat ? 1 : 0;
    event.key.keysym.sym = VirtualKeyToKeycode(virtualKey);
    event.key.keysym.scancode = SDL_GetScancodeFromKey(event.key.keysym.sym);
    Uint16 mod = 0;
    if (modifiers & 1) mod |= KMOD_LSHIFT;
    if (modifiers & 2) mod |= KMOD_LCTRL;
    if (modifiers & 4) mod |= KMOD_LALT;
    event.key.keysym.mod = mod;
    SDL_PushEvent(&event);
}

void InjectText(const Window& window, const std::string& utf8) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    event.text.windowID = window.GetId();
    SDL_strlcpy(event.text.text, utf8.c_str(), sizeof(event.text.text));
    SDL_PushEvent(&event);
}

void InjectWindowEvent(const Window& window, InjectedWindowEvent kind, int x, int y) {
    static constexpr uint8_t kKinds[] = {SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_FOCUS_LOST,
                                         SDL_WINDOWEVENT_MINIMIZED,    SDL_WINDOWEVENT_RESTORED,
                                         SDL_WINDOWEVENT_MAXIMIZED,    SDL_WINDOWEVENT_MOVED,
                                         SDL_WINDOWEVENT_EXPOSED,      SDL_WINDOWEVENT_CLOSE};
    PushWindowEvent(window, kKinds[int(kind)], x, y);
}

void InjectQuit() {
    SDL_Event event{};
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
}

void InjectDisplayChange() {
    SDL_Event event{};
    event.type = SDL_DISPLAYEVENT;
    event.display.event = SDL_DISPLAYEVENT_ORIENTATION;
    SDL_PushEvent(&event);
}

} // namespace Kivo::Platform
