// The window procedure and its deferred message queue, focus, the main window,
// the display's set-up and the screen modes.

#include <algorithm>
#include <cstring>

#include "engine/app/KivoAppBase.h"
#include "engine/display/D3DInterface.h"
#include "engine/display/D3DTester.h"
#include "engine/display/DDImage.h"
#include "engine/display/DDInterface.h"
#include "engine/platform/Clock.h"
#include "engine/platform/DebugOutput.h"
#include "engine/platform/EventPump.h"
#include "engine/sound/SoundManager.h"
#include "engine/widgets/WidgetManager.h"

namespace Kivo {

using namespace Platform;

namespace {

bool IsQueuedMessage(uint32_t message) {
    switch (message) {
    case WM_MOVE: case WM_SIZE: case WM_CLOSE: case WM_SYSCOLORCHANGE: case WM_DISPLAYCHANGE:
    case WM_KEYDOWN: case WM_KEYUP: case WM_CHAR: case WM_SYSKEYDOWN: case WM_SYSKEYUP: case WM_TIMER:
    case WM_MOUSEMOVE: case WM_LBUTTONDOWN: case WM_LBUTTONUP: case WM_LBUTTONDBLCLK: case WM_RBUTTONDOWN:
    case WM_RBUTTONUP: case WM_RBUTTONDBLCLK: case WM_MBUTTONDOWN: case WM_MBUTTONUP: case WM_MOUSEWHEEL:
        return true;
    default:
        return false;
    }
}

bool IsMouseMessage(uint32_t message) { return message >= WM_MOUSEMOVE && message <= WM_MBUTTONDBLCLK; }

// Messages that a demo records and its replay supplies.
bool IsDemoInput(uint32_t message) {
    switch (message) {
    case WM_KEYDOWN: case WM_KEYUP: case WM_CHAR: case WM_SYSKEYDOWN: case WM_SYSKEYUP: case WM_MOUSEWHEEL:
    case WM_ACTIVATEAPP: case WM_SIZE:
        return true;
    default:
        return IsMouseMessage(message);
    }
}

} // namespace

intptr_t KivoAppBase::WindowProc(WindowMessage& message) {
    Window* window = message.window;
    if (!window || window->GetUserData() != this) return 0; // not attached: default handling
    if (mIsScreenSaver) {
        intptr_t result = 0;
        if (ScreenSaverFilter(message, &result)) return result;
    }
    // A replay takes its input from the demo: live keys only steer the playback.
    if (mPlayingDemo && IsDemoInput(message.message) && !DemoDialogOpen()) {
        if (message.message == WM_CHAR) DemoPlaybackKey(int(message.wParam));
        else if (message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN) DebugKeyDown(int(message.wParam));
        return 0;
    }
    switch (message.message) {
    case WM_ENABLE: mWindowDisabled = message.wParam == 0; return 0;
    case WM_PAINT:
        if (mInitialized && !mCrashed && mInMainLoop) Redraw(nullptr);
        return 0;
    case WM_QUERYOPEN: return AllowWindowRestore() ? 1 : 0;
    case WM_ERASEBKGND: return 1;
    case WM_ENDSESSION: Shutdown(); return 0;
    // A system key the program uses is answered, so no alert follows; others go on to default handling.
    case WM_SYSCHAR: return IsSystemKeyUsed(int(message.wParam)) ? 0 : kDefaultHandling;
    default: break;
    }
    if (message.message == WM_ACTIVATEAPP && window == mMainWindow.get()) mActive = message.wParam != 0;
    if (mNotifyMessage != 0 && message.message == mNotifyMessage) {
        if (window == mMainWindow.get()) HandleNotifyMessage(message.wParam, message.lParam);
        return 0;
    }
    if (!IsQueuedMessage(message.message) && message.message != WM_ACTIVATEAPP) return 0;
    if (mPopupActive) return 0;

    if (IsMouseMessage(message.message) && window == mMainWindow.get()) {
        mMouseClientX = SignedLowWord(message.lParam);
        mMouseClientY = SignedHighWord(message.lParam);
    }
    const bool keyDown = message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN;
    const bool keyUp = message.message == WM_KEYUP || message.message == WM_SYSKEYUP;
    if (keyDown || keyUp) {
        if (message.wParam == uintptr_t(VK_CONTROL)) mCtrlDown = keyDown;
        if (message.wParam == uintptr_t(VK_MENU)) mAltDown = keyDown;
    }
    if (keyDown && DebugKeyDownAsync(int(message.wParam), mCtrlDown, mAltDown)) return 0;

    bool queue = true;
    if (!mDeferredMessages.empty()) {
        const uint32_t last = mDeferredMessages.back().message;
        if (last == WM_CLOSE) queue = false;
        if (last == WM_TIMER && message.message == WM_TIMER) queue = false;
    }
    if (message.message == WM_SYSCOLORCHANGE || message.message == WM_DISPLAYCHANGE) {
        for (const WindowMessage& queued : mDeferredMessages)
            if (queued.message == WM_SYSCOLORCHANGE || queued.message == WM_DISPLAYCHANGE) queue = false;
    }
    if (queue) mDeferredMessages.push_back(message);

    switch (message.message) {
    case WM_SIZE: mMinimizedAtMessageTime = message.wParam == SIZE_MINIMIZED; return 0;
    case WM_SYSKEYDOWN:
        if (message.wParam == uintptr_t(VK_F4)) {
            // Alt+F4 asks to close, as the system's default handling does.
            WindowMessage close{window, WM_CLOSE, 0, 0};
            WindowProc(close);
        }
        return 0;
    case WM_CLOSE: CloseRequestHook(); return 0;
    default: return 0;
    }
}

bool KivoAppBase::PumpDeferredMessages(bool oneOnly) {
    while (!mDeferredMessages.empty()) {
        WindowMessage message = mDeferredMessages.front();
        mDeferredMessages.pop_front();
        DemoPrepareMessage(message);
        HandleDeferredMessage(message);
        if (message.message == WM_CLOSE &&
            (message.window == mMainWindow.get() || message.window == mInvisWindow.get())) {
            mDemoCloseHandled = true;
            mClosedByUser = true;
            Shutdown();
        }
        if (oneOnly) break;
    }
    return !mDeferredMessages.empty();
}

void KivoAppBase::HandleDeferredMessage(const WindowMessage& message) {
    const bool isMain = message.window == mMainWindow.get() && message.window != nullptr;
    switch (message.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
        mLastInputTick = mLastTimerTick;
        const int key = int(message.wParam);
        if (message.message == WM_SYSKEYDOWN && key == VK_RETURN && !mForceFullscreen && !mForceWindowed) {
            SwitchScreenMode(!mIsWindowed);
            ClearKeyStates();
            break;
        }
        if (mDebugKeysEnabled && DebugKeyDown(key)) break;
        mWidgetManager->KeyDown(key);
        break;
    }
    case WM_KEYUP:
    case WM_SYSKEYUP:
        mLastInputTick = mLastTimerTick;
        mWidgetManager->KeyUp(int(message.wParam));
        break;
    case WM_CHAR:
        mLastInputTick = mLastTimerTick;
        mWidgetManager->KeyChar(char(uint8_t(message.wParam)));
        break;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN: case WM_LBUTTONDBLCLK: case WM_RBUTTONDOWN: case WM_RBUTTONDBLCLK: case WM_MBUTTONDOWN:
    case WM_LBUTTONUP: case WM_RBUTTONUP: case WM_MBUTTONUP: {
        // DemoPrepareMessage took the point to the screen's.
        const int x = SignedLowWord(message.lParam);
        const int y = SignedHighWord(message.lParam);
        mLastInputTick = mLastTimerTick;
        mWidgetManager->MouseMove(x, y);
        if (!mMouseInWindow) {
            mMouseInWindow = true;
            EnforceCursor();
        }
        switch (message.message) {
        case WM_LBUTTONDOWN: mWidgetManager->MouseDown(x, y, 1); break;
        case WM_LBUTTONDBLCLK: mWidgetManager->MouseDown(x, y, 2); break;
        case WM_RBUTTONDOWN: mWidgetManager->MouseDown(x, y, -1); break;
        case WM_RBUTTONDBLCLK: mWidgetManager->MouseDown(x, y, -2); break;
        case WM_MBUTTONDOWN: mWidgetManager->MouseDown(x, y, 3); break;
        case WM_LBUTTONUP: mWidgetManager->MouseUp(x, y, 1); break;
        case WM_RBUTTONUP: mWidgetManager->MouseUp(x, y, -1); break;
        case WM_MBUTTONUP: mWidgetManager->MouseUp(x, y, 3); break;
        default: break;
        }
        break;
    }
    case WM_MOUSEWHEEL: mWidgetManager->MouseWheel(SignedHighWord(intptr_t(message.wParam)) / 120); break;
    case WM_TIMER: {
        if (mCrashed || !mInMainLoop) break;
        const uint32_t now = GetTickCount();
        if (now - mLastTimerTick > 500) mResumeTick = now;
        mLastTimerTick = now;
        if (!mMainWindow) break;
        int x = 0, y = 0;
        bool inWindow = mMainWindow->GetMouseInClient(x, y);
        if (mDDInterface && mDDInterface->mDisplayWidth > 0)
            inWindow = inWindow && x < mDDInterface->mDisplayWidth && y < mDDInterface->mDisplayHeight;
        UrlOpenTimerTick(now);
        if (inWindow != mMouseInWindow && !mPlayingDemo) { // a replay has these as events
            DemoRecordSimpleEvent(inWindow ? DemoEvent::MouseEnter : DemoEvent::MouseExit);
            if (!inWindow) mWidgetManager->MouseExit();
            mMouseInWindow = inWindow;
            EnforceCursor();
        }
        break;
    }
    case WM_MOVE:
        if (isMain && mIsPhysWindowed && !mMainWindow->IsMinimized()) {
            int x = 0, y = 0, left = 0, top = 0, right = 0, bottom = 0;
            mMainWindow->GetPosition(x, y);
            mMainWindow->GetFrameExtents(left, top, right, bottom);
            mPreferredX = x - left;
            mPreferredY = y - top;
        }
        break;
    case WM_SIZE: {
        const bool minimized = message.wParam == SIZE_MINIMIZED;
        if (isMain && !mShutdown && minimized != mMinimized) {
            mMinimized = minimized;
            if (!minimized) {
                if (mMuteOnLostFocus) Unmute(true);
                mWidgetManager->MarkAllDirty();
            } else if (mMuteOnLostFocus) {
                Mute(true);
            }
        }
        RehupFocus();
        if (message.wParam == SIZE_MAXIMIZED) SwitchScreenMode(false);
        break;
    }
    case WM_SYSCOLORCHANGE:
    case WM_DISPLAYCHANGE:
        mWidgetManager->SysColorChangedAll();
        mWidgetManager->MarkAllDirty();
        break;
    case WM_ACTIVATEAPP:
        if (isMain && !mCrashed && !mShutdown) {
            if (!mActive) UrlOpenDeactivated();
            RehupFocus();
            if (mActive && !mIsWindowed) mWidgetManager->MarkAllDirty();
        }
        break;
    default: break;
    }
}

void KivoAppBase::RehupFocus() {
    const bool hasFocus = mActive && !mMinimized;
    if (hasFocus == mHasFocus) return;
    mHasFocus = hasFocus;
    if (hasFocus) {
        if (mMuteOnLostFocus) Unmute(true);
        mWidgetManager->GotFocus();
        GotFocusHook();
    } else {
        if (mMuteOnLostFocus) Mute(true);
        mWidgetManager->LostFocus();
        LostFocusHook();
        mWidgetManager->ReleaseMouseCapture();
    }
}

void KivoAppBase::ClearKeyStates() {
    std::memset(mWidgetManager->keyStates, 0, sizeof(mWidgetManager->keyStates));
    mCtrlDown = false;
    mAltDown = false;
}

void KivoAppBase::HandleNotifyMessage(uintptr_t wParam, intptr_t) {
    if (wParam != 0 || !mMainWindow) return;
    if (mMainWindow->IsMinimized()) mMainWindow->Restore();
    mMainWindow->Raise();
}

bool KivoAppBase::IsSystemKeyUsed(int character) { return character == '\r' || character == 'r' || character == 'R'; }

// --- main window, display and screen modes ---

ScreenRect KivoAppBase::PlaceFramedWindow(const ScreenRect& workArea, int outerWidth, int outerHeight,
                                          int preferredX, int preferredY) {
    const int workRight = workArea.x + workArea.width;
    const int workBottom = workArea.y + workArea.height;
    int x = 64;
    int y = 64;
    if (preferredX == -1) {
        x = (workArea.width - outerWidth) / 2 + workArea.x;
        y = int((workArea.height - outerHeight) * 0.382) + workArea.y;
    } else {
        x = std::max(preferredX, workArea.x + 4);
        y = std::max(preferredY, workArea.y + 4);
        if (x + outerWidth >= workRight - 4) x = workRight - outerWidth - 4;
        if (y + outerHeight >= workBottom - 4) y = workBottom - outerHeight - 4;
    }
    return {x, y, outerWidth, outerHeight};
}

std::unique_ptr<Window> KivoAppBase::CreateWindowFor(bool framed) {
    WindowOptions options;
    options.title = mTitle;
    options.clientWidth = mWidth;
    options.clientHeight = mHeight;
    options.fullScreen = !framed;
    options.maximizeBox = mEnableMaximizeButton;
    // The frame is known only once the window exists: place it without one, then
    // correct the place when the window manager has framed it.
    const ScreenRect work = GetWorkArea();
    ScreenRect placed = PlaceFramedWindow(work, mWidth, mHeight, mPreferredX, mPreferredY);
    options.x = framed ? placed.x : 0;
    options.y = framed ? placed.y : 0;
    std::unique_ptr<Window> window = Window::Create(options);
    if (!window || !framed) return window;
    int left = 0, top = 0, right = 0, bottom = 0;
    window->GetFrameExtents(left, top, right, bottom);
    if (left + top + right + bottom > 0) {
        placed = PlaceFramedWindow(work, mWidth + left + right, mHeight + top + bottom, mPreferredX, mPreferredY);
        window->Move(placed.x + left, placed.y + top);
    }
    return window;
}

void KivoAppBase::CreateMainWindow() {
    if (mMainWindow) {
        // The display's renderer belongs to the window: released first, or it outlives it.
        if (mDDInterface) mDDInterface->Cleanup();
        mMainWindow->SetUserData(nullptr);
        mMainWindow.reset();
        mWidgetManager->screenImage = nullptr;
        EventPump::Flush(); // what was addressed to the old window has nowhere to go
    }
    const bool framed = mPlayingDemo || (mIsWindowed && !mFullScreenWindow);
    mMainWindow = CreateWindowFor(framed);
    if (!mMainWindow) {
        ShowPopup(GetString("FAILED_INIT_DIRECTDRAW", "Failed to initialize DirectDraw: ") +
                  DDInterface::ResultToString(RESULT_FAIL) + " " + GetVideoError());
        ExitApp(1);
    }
    mIsPhysWindowed = framed;
    mMainWindow->SetUserData(this);

    if (!mDDInterface) {
        mDDInterface = std::make_unique<DDInterface>(this);
        bool is3D = false;
        if (ReadIs3DSetting(&is3D)) {
            if (mAutoEnable3D) {
                mAutoEnable3D = false;
                mIs3DFromRegistry = true;
            }
            if (is3D) mIs3DFromRegistry = true;
            mDDInterface->mIs3D = is3D;
        }
    }

    const int result = InitDisplay();
    // A new test result voids the stored choice.
    if (mDDInterface->mTester && mDDInterface->mTester->mResultIsNew) EraseIs3DSetting();
    if (result != RESULT_OK) {
        if (mIsWindowed && result == RESULT_INVALID_COLORDEPTH) {
            if (mForceWindowed) {
                ShowPopup(GetString("PLEASE_SET_COLOR_DEPTH", "Please set your desktop color depth to 16 bit."));
                ExitApp(1);
            }
            mForceFullscreen = true;
            SwitchScreenMode(false);
            return;
        }
        if (!mIsWindowed && (result == RESULT_EXCLUSIVE_FAIL || result == RESULT_DISPCHANGE_FAIL)) {
            mForceWindowed = true;
            SwitchScreenMode(true);
        } else if (result == RESULT_3D_FAIL || Is3DAccelerated()) {
            // Again without 3-D; the window then needs its focus state and timer like any other.
            Set3DAcceleration(false, true);
            if (mShutdown) return;
        } else {
            ShowPopup(GetString("FAILED_INIT_DIRECTDRAW", "Failed to initialize DirectDraw: ") +
                      DDInterface::ResultToString(result) + " " + mDDInterface->mErrorText);
            ExitApp(1);
        }
    }

    bool wasActive = mActive;
    mActive = mMainWindow->HasInputFocus() || mMainWindow->IsMessageOnly();
    mMinimizedAtMessageTime = false;
    if (mMinimized) {
        if (mMuteOnLostFocus) Unmute(true);
        mMinimized = false;
        wasActive = mActive;
        RehupFocus();
    }
    if (wasActive != mActive) RehupFocus();

    CommitImageBits();
    mWidgetManager->screenImage = mDDInterface->GetScreenImage();
    mWidgetManager->MarkAllDirty();
    mMainWindow->SetTimer(100, uint32_t(mFrameTime));
}

int KivoAppBase::InitDisplayDevice(bool windowed) {
    return mDDInterface->Init(mMainWindow ? mMainWindow->GetId() : 0, windowed);
}

bool KivoAppBase::PresentDisplay() { return !mDDInterface || mDDInterface->Redraw(); }

bool KivoAppBase::PresentCursorPending() { return !mDDInterface || mDDInterface->PresentPending(); }

int KivoAppBase::InitDisplay() {
    PreDisplayInitHook();
    DeleteNativeImageData();
    const int result = InitDisplayDevice(mIsPhysWindowed);
    UpdateRefreshRate();
    if (result != RESULT_OK) return result;
    mScreenRect = Rect((mWidth - mDDInterface->mWidth) / 2, (mHeight - mDDInterface->mHeight) / 2,
                       mDDInterface->mWidth, mDDInterface->mHeight);
    mWidgetManager->SetMouseRects(mScreenRect, mDDInterface->mPresentationRect);
    DemoDisplayInit();
    PostDisplayInitHook();
    return RESULT_OK;
}

void KivoAppBase::SwitchScreenMode(bool wantWindowed, bool is3D, bool force) {
    if (mForceFullscreen) wantWindowed = false;
    if (wantWindowed == mIsWindowed && !force) {
        Set3DAcceleration(is3D, true);
        return;
    }
    Set3DAcceleration(is3D, false);
    mIsWindowed = wantWindowed;
    CreateMainWindow();
    if (mShutdown || !mMainWindow) return;
    mMainWindow->Show(!mUrlOpenPending); // the browser being opened keeps the focus
    mMainWindow->StartTextInput();
    if (mSoundManager) mSoundManager->SetCooperativeWindow(mMainWindow.get(), mIsWindowed);
}

void KivoAppBase::SwitchScreenMode(bool wantWindowed) { SwitchScreenMode(wantWindowed, Is3DAccelerated(), false); }

void KivoAppBase::SwitchScreenMode() { SwitchScreenMode(mIsWindowed, Is3DAccelerated(), true); }

void KivoAppBase::SetVideoMemoryDraw(bool videoMemoryDraw) {
    if (videoMemoryDraw == mVideoMemoryDraw) return;
    mVideoMemoryDraw = videoMemoryDraw;
    if (!mDDInterface) return;
    mDDInterface->SetVideoMemoryDraw(videoMemoryDraw);
    mWidgetManager->screenImage = mDDInterface->GetScreenImage();
    mWidgetManager->MarkAllDirty();
}

void KivoAppBase::HandleLostDisplay() {
    mDisplayLost = true;
    const uint32_t now = GetMilliseconds();
    const bool tryNow = (mActive || (mIsPhysWindowed && now - mLastRecreateTry > 1000)) && !mMinimized &&
                        !(mMainWindow && mMainWindow->IsMinimized());
    if (!tryNow) return;
    mLastRecreateTry = now;
    mWidgetManager->screenImage = nullptr;

    const ScreenRect desktop = GetDesktopBounds();
    if (mIsWindowed && (mWidth >= desktop.width || mHeight >= desktop.height)) {
        if (!mForceWindowed) {
            mForceFullscreen = true;
            SwitchScreenMode(false);
        } else {
            ShowPopup(GetString("PLEASE_SET_COLOR_DEPTH", "Please set your desktop color depth to 16 bit."));
            Shutdown();
        }
        return;
    }
    const int result = InitDisplay();
    if (mIsWindowed && result == RESULT_INVALID_COLORDEPTH) {
        if (mActive) {
            SwitchScreenMode(false);
            mForceFullscreen = true;
        }
        return;
    }
    if (result == RESULT_3D_FAIL) {
        Set3DAcceleration(false, true);
        return;
    }
    if (result != RESULT_OK) return; // tried again later
    CommitImageBits();
    mWidgetManager->screenImage = mDDInterface->GetScreenImage();
    mWidgetManager->MarkAllDirty();
}

} // namespace Kivo
