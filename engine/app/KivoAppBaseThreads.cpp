// The loading thread, the cursor thread and the cursors.

#include <algorithm>
#include <cstdio>

#include "engine/app/KivoAppBase.h"
#include "engine/display/DDInterface.h"
#include "engine/platform/Clock.h"
#include "engine/platform/DebugOutput.h"

namespace Kivo {

namespace {

// 32 x 32 pictures of the built-in cursors: 'X' black, 'o' white, anything else transparent.
constexpr const char* kHandPicture[] = {
    "", "", "", "",
    "          XX",
    "         XooX",
    "         XooX",
    "         XooX",
    "         XooX",
    "         XooXXX",
    "         XooXooXXX",
    "         XooXooXooXX",
    "      XX XooXooXooXoX",
    "     XooXXooooooooXoX",
    "     XoooXoooooooooooX",
    "      XooXoooooooooooX",
    "       XoXoooooooooooX",
    "       XooooooooooooX",
    "        XoooooooooooX",
    "        XooooooooooX",
    "         XoooooooooX",
    "         XoooooooooX",
    "          XXXXXXXXX",
};

constexpr const char* kDragPicture[] = {
    "", "", "", "", "", "",
    "              XX",
    "          XX XooXXX",
    "         XooXXooXooX",
    "         XooXXooXooX XX",
    "          XooXooXooXXooX",
    "          XooXooXooXXooX",
    "       XX  XooooooooXooX",
    "      XooX XoooooooooooX",
    "      XoooXXoooooooooooX",
    "       XooooooooooooooX",
    "        XoooooooooooooX",
    "         XoooooooooooX",
    "          XoooooooooX",
    "          XoooooooooX",
    "           XXXXXXXXX",
};

template <size_t Rows>
std::unique_ptr<Platform::Cursor> CursorFromPicture(const char* const (&picture)[Rows], int hotX, int hotY) {
    uint8_t andMask[128];
    uint8_t xorMask[128];
    for (int i = 0; i < 128; ++i) {
        andMask[i] = 0xFF;
        xorMask[i] = 0;
    }
    for (size_t row = 0; row < Rows && row < 32; ++row) {
        for (int column = 0; column < 32 && picture[row][column] != '\0'; ++column) {
            const char c = picture[row][column];
            if (c != 'X' && c != 'o') continue;
            const int byte = int(row) * 4 + column / 8;
            const uint8_t bit = uint8_t(0x80 >> (column % 8));
            andMask[byte] &= uint8_t(~bit);
            if (c == 'o') xorMask[byte] |= bit;
        }
    }
    return Platform::Cursor::CreateFromMasks(andMask, xorMask, hotX, hotY);
}

} // namespace

void KivoAppBase::CreateBuiltInCursors() {
    mHandCursor = CursorFromPicture(kHandPicture, 11, 4);
    mDraggingCursor = CursorFromPicture(kDragPicture, 15, 10);
}

void KivoAppBase::StartLoadingThread() {
    if (mLoadingThreadStarted) return;
    mYieldMainThread = true;
    Platform::SetCurrentThreadPriority(Platform::ThreadPriority::AboveNormal);
    mLoadingThreadStarted = true;
    mDemoLoadingEndPlayed = false; // a replay takes this run's end over at its own recorded update
    mLoadingThread.Join(); // the thread of an earlier run is done by now
    mLoadingThread.Start([this] {
        LoadingThreadProc();
        char line[64];
        std::snprintf(line, sizeof(line), "Resource Loading Time: %d\r\n",
                      int(Platform::GetTickCount() - mTimeLoaded));
        Platform::DebugOutput(line);
        mLoadingThreadDone = true; // last: the main thread takes over from here
    });
}

void KivoAppBase::WaitForLoadingThread() {
    while (mLoadingThreadStarted && !mLoadingThreadDone) Platform::SleepMilliseconds(20);
}

double KivoAppBase::GetLoadingThreadProgress() {
    if (mLoadingThreadCompleted) return 1.0;
    if (!mLoadingThreadStarted || mNumLoadingThreadTasks <= 0) return 0.0;
    return std::min(double(mCompletedLoadingThreadTasks) / mNumLoadingThreadTasks, 1.0);
}

void KivoAppBase::StartCursorThread() {
    if (mCursorThreadRunning) return;
    mCursorThreadRunning = true;
    Platform::SetCurrentThreadPriority(Platform::ThreadPriority::AboveNormal);
    mCursorThread.Join();
    mCursorThread.Start([this] {
        Platform::SetCurrentThreadPriority(Platform::ThreadPriority::AboveNormal);
        int lastX = 0, lastY = 0;
        while (!mShutdown) {
            int x = 0, y = 0;
            CursorThreadPosition(&x, &y);
            DDInterface* display = mDDInterface.get();
            if (display && mDrawCount != 0) {
                lastX = display->mCursorDrawnX;
                lastY = display->mCursorDrawnY;
            }
            if (display && (x != lastX || y != lastY)) {
                if (Platform::GetMilliseconds() - mNextDrawTime > display->mMillisecondsPerFrame + 5) {
                    display->SetCursorPos(x, y);
                    lastX = x;
                    lastY = y;
                } else {
                    display->mCursorX = x;
                    display->mCursorY = y;
                }
            }
            Platform::SleepMilliseconds(10);
        }
        mCursorThreadRunning = false;
    });
}

void KivoAppBase::CursorThreadPosition(int* x, int* y) const {
    // SDL belongs to the main thread: the window procedure and the replay keep the position for us.
    *x = mPlayingDemo ? mDemoCursorX.load() : mMouseClientX.load();
    *y = mPlayingDemo ? mDemoCursorY.load() : mMouseClientY.load();
}

void KivoAppBase::EnableCustomCursors(bool enabled) {
    mCustomCursorsEnabled = enabled;
    EnforceCursor();
}

bool KivoAppBase::SetCursorImage(int cursorNum, Image* image) {
    if (cursorNum < 0 || cursorNum > 12) return false;
    mCursorImages[cursorNum] = image;
    EnforceCursor();
    return true;
}

void KivoAppBase::EnforceCursor() {
    if (!mDDInterface) return;
    bool shown = true;
    if (mCrashed || !mMouseInWindow) {
        Platform::SetCursor(Platform::Cursor::GetSystem(Platform::SystemCursor::Arrow));
        if (mDDInterface->SetCursorImage(nullptr)) mForcePresent = true;
    } else if (mCursorNum >= 0 && mCursorNum <= 12 && mCursorImages[mCursorNum] &&
               (mPlayingDemo || mCustomCursorsEnabled || mCursorNum == 12)) {
        if (mDDInterface->SetCursorImage(mCursorImages[mCursorNum])) mForcePresent = true;
        if (mPlayingDemo) {
            // The replay owns the drawn cursor: the real one says where it is, and that it steers nothing.
            int x = 0, y = 0;
            const bool inside = mMainWindow && mMainWindow->GetMouseInClient(x, y);
            Platform::SetCursor(Platform::Cursor::GetSystem(inside ? Platform::SystemCursor::No
                                                                   : Platform::SystemCursor::Arrow));
        } else {
            Platform::SetCursor(nullptr);
        }
        shown = false;
    } else {
        Platform::Cursor* cursor = nullptr;
        bool none = false;
        switch (mCursorNum) {
        case 1: cursor = mHandCursor.get(); break;
        case 2: cursor = mDraggingCursor.get(); break;
        case 3: cursor = Platform::Cursor::GetSystem(Platform::SystemCursor::IBeam); break;
        case 4: cursor = Platform::Cursor::GetSystem(Platform::SystemCursor::No); break;
        case 5: cursor = Platform::Cursor::GetSystem(Platform::SystemCursor::SizeAll); break;
        case 6: cursor = Platform::Cursor::GetSystem(Platform::SystemCursor::SizeNESW); break;
        case 7: cursor = Platform::Cursor::GetSystem(Platform::SystemCursor::SizeNS); break;
        case 8: cursor = Platform::Cursor::GetSystem(Platform::SystemCursor::SizeNWSE); break;
        case 9: cursor = Platform::Cursor::GetSystem(Platform::SystemCursor::SizeWE); break;
        case 10: cursor = Platform::Cursor::GetSystem(Platform::SystemCursor::Wait); break;
        case 11:
        case 12: none = true; break;
        default: break;
        }
        if (!cursor && !none) cursor = Platform::Cursor::GetSystem(Platform::SystemCursor::Arrow);
        Platform::SetCursor(cursor);
        if (mDDInterface->SetCursorImage(nullptr)) mForcePresent = true;
    }
    mSysCursor = shown;
}

} // namespace Kivo
