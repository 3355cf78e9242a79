// Screen-saver mode (the program closes on user input and logs its errors)
// and the idle pause of a windowed program while the user is away.

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "engine/app/KivoAppBase.h"
#include "engine/platform/Clock.h"
#include "engine/platform/EventPump.h"
#include "engine/platform/ScreenSaver.h"
#include "engine/platform/WindowMessages.h"

namespace Kivo {

using namespace Platform;

namespace {

constexpr uint32_t kWmCreate = 0x0001;
constexpr uint32_t kWmActivate = 0x0006;
constexpr uint32_t kWmNcActivate = 0x0086;
constexpr uintptr_t kScScreenSave = 0xF140;
constexpr uintptr_t kScClose = 0xF060;
constexpr uintptr_t kScNextWindow = 0xF040;
constexpr uintptr_t kScPrevWindow = 0xF050;

} // namespace

void KivoAppBase::LogScreenSaverError(const std::string& text) {
    FILE* file = std::fopen("ScrError.txt", mScreenSaverLogFirstWrite ? "w" : "a+");
    mScreenSaverLogFirstWrite = false;
    if (!file) return;
    char timeText[16] = "";
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local)) std::strftime(timeText, sizeof timeText, "%H:%M:%S", &local);
    std::fprintf(file, "%s %s %u\n", text.c_str(), timeText, unsigned(GetTickCount()));
    std::fclose(file);
}

bool KivoAppBase::ScreenSaverFilter(const WindowMessage& message, intptr_t* result) {
    if (mScreenSaverClosing) return false;
    bool closes = false;
    bool isActivation = false;
    switch (message.message) {
    case WM_SYSCOMMAND: {
        const uintptr_t command = message.wParam & 0xFFF0;
        if (command == kScScreenSave || command == kScClose || command == kScNextWindow ||
            command == kScPrevWindow) {
            *result = 0;
            return true;
        }
        return false;
    }
    case WM_MOUSEMOVE: {
        const int x = SignedLowWord(message.lParam);
        const int y = SignedHighWord(message.lParam);
        if (!mScreenSaverMouseKnown || x != mScreenSaverMouseX || y != mScreenSaverMouseY) {
            mScreenSaverMouseKnown = true;
            mScreenSaverMouseX = x;
            mScreenSaverMouseY = y;
            ++mScreenSaverMoveCount;
        }
        if (mScreenSaverMoveCount <= 3) {
            *result = 0;
            return true;
        }
        closes = true;
        break;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: closes = true; break;
    case WM_ACTIVATEAPP:
    case kWmActivate:
    case kWmNcActivate:
        isActivation = true;
        closes = message.wParam == 0;
        break;
    case WM_CLOSE: closes = true; break;
    case kWmCreate:
        if (!mScreenSaverCreated) {
            mScreenSaverCreated = true;
            mScreenSaverMouseKnown = true;
            mScreenSaverMouseX = mMouseClientX;
            mScreenSaverMouseY = mMouseClientY;
        }
        return false;
    default: return false;
    }
    if (!closes) return false;

    // Closing: messages for other windows, and the ones a monitor power-down causes, pass.
    if (message.window != mMainWindow.get()) return false;
    const bool powerDownEcho = isActivation || message.message == WM_CLOSE || message.message == WM_MOUSEMOVE;
    if (powerDownEcho && mMonitorPowerNoted && GetTickCount() - mMonitorPowerTick < 1000) return false;
    // No system screen-saver password exists here, so nothing is asked.
    mScreenSaverClosing = true;
    if (mMainWindow) InjectWindowEvent(*mMainWindow, InjectedWindowEvent::Close);
    return false;
}

void KivoAppBase::IdleWatch(uint32_t now) {
    if (mIsScreenSaver || !mIsPhysWindowed) return;
    ScreenSaverSystem& system = GetScreenSaverSystem();
    if (now - mIdleLastQuery > 10000) {
        mIdleLastQuery = now;
        const int seconds = system.GetTimeoutSeconds();
        mIdleTimeoutMs = uint32_t(std::max(seconds - 2, 1)) * 1000;
        mIdleScreenSaverEnabled = system.IsEnabled();
        if (!mIdleScreenSaverEnabled) mIdlePaused = false;
    }
    uint32_t lastInput = 0;
    if (system.GetLastInputTick(&lastInput)) mLastInputTick = int32_t(lastInput - now) > 0 ? now : lastInput;
    if (!mIdleScreenSaverEnabled) return;

    const uint32_t idle = now - mLastInputTick;
    if (mIdlePaused) {
        if (system.IsRunning() || idle >= mIdleTimeoutMs) return;
        mIdlePaused = false;
        RequestMarkAllDirty();
    } else if (idle > mIdleTimeoutMs) {
        mIdlePaused = true;
    }
}

} // namespace Kivo
