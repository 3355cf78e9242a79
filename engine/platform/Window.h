#pragma once

// The application's windows and the desktop queries, in place of the window
// classes, CreateWindow, ShowWindow, GetSystemMetrics and the work area. A
// window is a framed or a full-screen SDL window, or a message-only window
// that has no SDL window at all (the engine's invisible window). SDL is
// called on the main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Kivo::Platform {

struct ScreenRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Starts the video part of SDL once; false (with the reason in GetVideoError) when it cannot.
bool InitVideo();
std::string GetVideoError();
// Video runs on a display a person can see (not the dummy or offscreen driver).
bool HasVisibleDisplay();
// The desktop of the first display; without video, 800 x 600 so that callers
// always have something to place against.
ScreenRect GetDesktopBounds();
// The desktop less panels and docks.
ScreenRect GetWorkArea();
// Hz of the desktop mode; 0 when unknown.
int GetDesktopRefreshRate();
// Bits per pixel of the desktop mode, reported as 32 for 24-bit colour in 32-bit pixels.
int GetDesktopBitsPerPixel();
// Never a tablet here.
inline bool IsTabletPC() { return false; }

// A numbered message private to this process, as RegisterWindowMessage hands
// them out: the same name always gives the same number.
uint32_t RegisterWindowMessage(const std::string& name);

struct WindowOptions {
    std::string title;
    int x = -1; // -1: centred
    int y = -1;
    int clientWidth = 640;
    int clientHeight = 480;
    bool fullScreen = false; // desktop full screen; the presenter scales the image to it
    bool maximizeBox = false;
    bool visible = false;
};

class Window {
public:
    // A new SDL window; null when SDL refuses (GetVideoError says why).
    static std::unique_ptr<Window> Create(const WindowOptions& options);
    // A window that only receives messages (quit requests), never shown.
    static std::unique_ptr<Window> CreateMessageOnly(const std::string& title);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // The window of an SDL window id, or null.
    static Window* FromId(uint32_t windowId);
    // The message-only window that receives the system's quit request, or null.
    static Window* GetQuitTarget();
    // Every window that has an SDL window, in creation order of their ids.
    static std::vector<Window*> GetAll();

    bool IsMessageOnly() const { return mNative == nullptr; }
    bool IsFullScreen() const { return mFullScreen; }
    uint32_t GetId() const { return mId; }
    // The SDL_Window, for engine/platform sources only (the display's presenter).
    void* GetNativeHandle() const { return mNative; }

    // The application's pointer kept with the window (GWLP_USERDATA).
    void SetUserData(void* data) { mUserData = data; }
    void* GetUserData() const { return mUserData; }

    void Show(bool activate);
    void Hide();
    void Minimize();
    void Restore();
    void Raise();
    bool IsVisible() const;
    bool IsMinimized() const;
    bool HasInputFocus() const;
    // Top-left corner of the client area on the desktop.
    void GetPosition(int& x, int& y) const;
    // Moves the client area's top-left corner.
    void Move(int x, int y);
    void GetClientSize(int& width, int& height) const;
    // Gives the client area a new size, its top-left corner where it is.
    void SetClientSize(int width, int height);
    // Frame thickness on each side (0 until the window manager has framed it).
    void GetFrameExtents(int& left, int& top, int& right, int& bottom) const;
    void SetTitle(const std::string& title);
    // The window's icon from width x height ARGB pixels, rows from the top; false when it cannot be set.
    bool SetIcon(const uint32_t* pixels, int width, int height);
    // The cursor's last position in client coordinates and whether it lies over the
    // client area, as the window's events told it (scripted input included).
    bool GetMouseInClient(int& x, int& y) const;
    // Kept by the event pump.
    void NoteMouse(int x, int y);
    void NoteMouseLeft() { mMouseInside = false; }
    void WarpMouse(int x, int y);
    // A point of the picture presented in the window to the window's own point: the
    // presenter scales the picture to the window (full screen on a larger desktop),
    // and the window's mouse events come back in the picture's points.
    void PicturePointToWindow(int& x, int& y) const;
    // Turns the text-input events on for this window.
    void StartTextInput();

    // A WM_TIMER with this id every periodMs; the event pump generates it.
    void SetTimer(uintptr_t timerId, uint32_t periodMs);
    void KillTimer();
    uintptr_t GetTimerId() const { return mTimerId; }
    uint32_t GetTimerPeriod() const { return mTimerPeriod; }
    uint32_t mLastTimerTick = 0; // kept by the event pump

private:
    Window() = default;

    void* mNative = nullptr; // SDL_Window*
    uint32_t mId = 0;
    bool mFullScreen = false;
    void* mUserData = nullptr;
    int mMouseX = 0;
    int mMouseY = 0;
    bool mMouseInside = false;
    uintptr_t mTimerId = 0;
    uint32_t mTimerPeriod = 0;
};

// A blocking message box (SDL's); without a display the text goes to stderr and
// the first button counts as pressed. Returns the index of the pressed button.
enum class MessageBoxIcon { None, Error, Warning, Information, Question };
int ShowMessageBox(const std::string& title, const std::string& text, MessageBoxIcon icon, int buttonCount,
                   const char* const* buttonLabels);

} // namespace Kivo::Platform
