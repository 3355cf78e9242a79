#include "engine/platform/Window.h"

#include <SDL.h>

#include <cstdio>
#include <map>
#include <vector>

#include "engine/platform/WindowMessages.h"

namespace Kivo::Platform {

namespace {

// Windows by SDL id; main thread only, like every SDL call here.
std::map<uint32_t, Window*>& WindowsById() {
    static std::map<uint32_t, Window*> windows;
    return windows;
}

Window* gQuitTarget = nullptr;
bool gVideoStarted = false;
std::string gVideoError;

SDL_Window* Native(void* handle) { return static_cast<SDL_Window*>(handle); }

} // namespace

bool InitVideo() {
    if (gVideoStarted) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        gVideoError = SDL_GetError();
        return false;
    }
    // One click of an inactive window both activates it and clicks, as the game expects.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    gVideoStarted = true;
    return true;
}

std::string GetVideoError() { return gVideoError; }

ScreenRect GetDesktopBounds() {
    SDL_Rect rect;
    if (InitVideo() && SDL_GetDisplayBounds(0, &rect) == 0 && rect.w > 0 && rect.h > 0)
        return {rect.x, rect.y, rect.w, rect.h};
    return {0, 0, 800, 600};
}

ScreenRect GetWorkArea() {
    SDL_Rect rect;
    if (InitVideo() && SDL_GetDisplayUsableBounds(0, &rect) == 0 && rect.w > 0 && rect.h > 0)
        return {rect.x, rect.y, rect.w, rect.h};
    return GetDesktopBounds();
}

int GetDesktopRefreshRate() {
    SDL_DisplayMode mode;
    if (InitVideo() && SDL_GetDesktopDisplayMode(0, &mode) == 0) return mode.refresh_rate;
    return 0;
}

int GetDesktopBitsPerPixel() {
    SDL_DisplayMode mode;
    if (!InitVideo() || SDL_GetDesktopDisplayMode(0, &mode) != 0) return 32;
    const int bits = SDL_BITSPERPIXEL(mode.format);
    return bits == 24 ? 32 : bits;
}

uint32_t RegisterWindowMessage(const std::string& name) {
    static std::vector<std::string> names;
    for (size_t i = 0; i < names.size(); ++i)
        if (SDL_strcasecmp(names[i].c_str(), name.c_str()) == 0) return WM_REGISTERED_FIRST + uint32_t(i);
    names.push_back(name);
    return WM_REGISTERED_FIRST + uint32_t(names.size() - 1);
}

std::unique_ptr<Window> Window::Create(const WindowOptions& options) {
    if (!InitVideo()) return nullptr;
    Uint32 flags = options.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    if (options.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS;
    const int x = options.x == -1 ? int(SDL_WINDOWPOS_CENTERED) : options.x;
    const int y = options.y == -1 ? int(SDL_WINDOWPOS_CENTERED) : options.y;
    // Full screen covers the desktop even where no window manager resizes it; the
    // presenter scales the picture to it.
    const ScreenRect desktop = GetDesktopBounds();
    SDL_Window* native =
        options.fullScreen
            ? SDL_CreateWindow(options.title.c_str(), desktop.x, desktop.y, desktop.width, desktop.height, flags)
            : SDL_CreateWindow(options.title.c_str(), x, y, options.clientWidth, options.clientHeight, flags);
    if (!native) {
        gVideoError = SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<Window> window(new Window());
    window->mNative = native;
    window->mId = SDL_GetWindowID(native);
    window->mFullScreen = options.fullScreen;
    WindowsById()[window->mId] = window.get();
    return window;
}

std::unique_ptr<Window> Window::CreateMessageOnly(const std::string&) {
    std::unique_ptr<Window> window(new Window());
    if (!gQuitTarget) gQuitTarget = window.get();
    return window;
}

Window::~Window() {
    if (gQuitTarget == this) gQuitTarget = nullptr;
    if (mNative) {
        WindowsById().erase(mId);
        SDL_DestroyWindow(Native(mNative));
    }
}

Window* Window::FromId(uint32_t windowId) {
    auto found = WindowsById().find(windowId);
    return found == WindowsById().end() ? nullptr : found->second;
}

Window* Window::GetQuitTarget() { return gQuitTarget; }

std::vector<Window*> Window::GetAll() {
    std::vector<Window*> all;
    for (auto& entry : WindowsById()) all.push_back(entry.second);
    return all;
}

void Window::Show(bool activate) {
    if (!mNative) return;
    SDL_ShowWindow(Native(mNative));
    if (!activate) return;
    SDL_RaiseWindow(Native(mNative));
    // Headless drivers have no window manager to hand out the focus: a window
    // shown to be used gets it, as it would on a desktop.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && (SDL_strcmp(driver, "dummy") == 0 || SDL_strcmp(driver, "offscreen") == 0)) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = mId;
        event.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
        SDL_PushEvent(&event);
    }
}

void Window::Hide() {
    if (mNative) SDL_HideWindow(Native(mNative));
}

void Window::Minimize() {
    if (mNative) SDL_MinimizeWindow(Native(mNative));
}

void Window::Restore() {
    if (mNative) SDL_RestoreWindow(Native(mNative));
}

void Window::Raise() {
    if (mNative) SDL_RaiseWindow(Native(mNative));
}

bool Window::IsVisible() const { return mNative && (SDL_GetWindowFlags(Native(mNative)) & SDL_WINDOW_SHOWN); }

bool Window::IsMinimized() const {
    return mNative && (SDL_GetWindowFlags(Native(mNative)) & SDL_WINDOW_MINIMIZED);
}

bool Window::HasInputFocus() const {
    return mNative && (SDL_GetWindowFlags(Native(mNative)) & SDL_WINDOW_INPUT_FOCUS);
}

void Window::GetPosition(int& x, int& y) const {
    x = y = 0;
    if (mNative) SDL_GetWindowPosition(Native(mNative), &x, &y);
}

void Window::Move(int x, int y) {
    if (mNative && !mFullScreen) SDL_SetWindowPosition(Native(mNative), x, y);
}

void Window::SetClientSize(int width, int height) {
    if (mNative && !mFullScreen) SDL_SetWindowSize(Native(mNative), width, height);
}

void Window::GetClientSize(int& width, int& height) const {
    width = height = 0;
    if (mNative) SDL_GetWindowSize(Native(mNative), &width, &height);
}

void Window::GetFrameExtents(int& left, int& top, int& right, int& bottom) const {
    left = top = right = bottom = 0;
    if (mNative && !mFullScreen && SDL_GetWindowBordersSize(Native(mNative), &top, &left, &bottom, &right) != 0)
        left = top = right = bottom = 0;
}

void Window::SetTitle(const std::string& title) {
    if (mNative) SDL_SetWindowTitle(Native(mNative), title.c_str());
}

bool Window::SetIcon(const uint32_t* pixels, int width, int height) {
    if (!mNative || !pixels || width <= 0 || height <= 0) return false;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(pixels), width, height, 32,
                                                              width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return false;
    SDL_SetWindowIcon(Native(mNative), surface);
    SDL_FreeSurface(surface);
    return true;
}

bool Window::GetMouseInClient(int& x, int& y) const {
    x = mMouseX;
    y = mMouseY;
    return mNative && mMouseInside;
}

void Window::NoteMouse(int x, int y) {
    mMouseX = x;
    mMouseY = y;
    int width = 0, height = 0;
    GetClientSize(width, height);
    mMouseInside = x >= 0 && y >= 0 && x < width && y < height;
}

void Window::PicturePointToWindow(int& x, int& y) const {
    SDL_Window* window = SDL_GetWindowFromID(mId);
    SDL_Renderer* renderer = window ? SDL_GetRenderer(window) : nullptr;
    if (!renderer) return;
    // The mouse events' scaling truncates: the first window point that reaches the
    // picture point, found from SDL's own estimate.
    auto pictureOf = [renderer](int wx, int wy, int& px, int& py) {
        float fx = 0, fy = 0;
        SDL_RenderWindowToLogical(renderer, wx, wy, &fx, &fy);
        px = int(fx);
        py = int(fy);
    };
    int wx = x, wy = y;
    SDL_RenderLogicalToWindow(renderer, float(x), float(y), &wx, &wy);
    for (int step = 0; step < 8; ++step) {
        int px = 0, py = 0;
        pictureOf(wx, wy, px, py);
        if (px == x && py == y) break;
        wx += px < x ? 1 : px > x ? -1 : 0;
        wy += py < y ? 1 : py > y ? -1 : 0;
    }
    x = wx;
    y = wy;
}

void Window::WarpMouse(int x, int y) {
    if (mNative) SDL_WarpMouseInWindow(Native(mNative), x, y);
}

void Window::StartTextInput() {
    if (mNative) SDL_StartTextInput();
}

void Window::SetTimer(uintptr_t timerId, uint32_t periodMs) {
    mTimerId = timerId;
    mTimerPeriod = periodMs;
    mLastTimerTick = 0;
}

void Window::KillTimer() { mTimerPeriod = 0; }

bool HasVisibleDisplay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return gVideoStarted && driver && SDL_strcmp(driver, "dummy") != 0 && SDL_strcmp(driver, "offscreen") != 0;
}

int ShowMessageBox(const std::string& title, const std::string& text, MessageBoxIcon icon, int buttonCount,
                   const char* const* buttonLabels) {
    std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
    if (!HasVisibleDisplay()) return 0;
    std::vector<SDL_MessageBoxButtonData> buttons;
    // SDL lays the buttons out in reverse order on X11; keep them as the caller gave them.
    for (int i = buttonCount - 1; i >= 0; --i) {
        Uint32 flags = 0;
        if (i == 0) flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
        if (i == buttonCount - 1) flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
        buttons.push_back({flags, i, buttonLabels[i]});
    }
    Uint32 flags = 0;
    if (icon == MessageBoxIcon::Error) flags = SDL_MESSAGEBOX_ERROR;
    else if (icon == MessageBoxIcon::Warning) flags = SDL_MESSAGEBOX_WARNING;
    else if (icon != MessageBoxIcon::None) flags = SDL_MESSAGEBOX_INFORMATION;
    SDL_MessageBoxData data{flags, nullptr, title.c_str(), text.c_str(), int(buttons.size()), buttons.data(), nullptr};
    int pressed = 0;
    if (SDL_ShowMessageBox(&data, &pressed) != 0 || pressed < 0) return 0;
    return pressed;
}

} // namespace Kivo::Platform
