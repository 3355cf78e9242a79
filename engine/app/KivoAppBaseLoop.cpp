// The main loop: message steps, fixed-period updates, drawing and presenting,
// deferred deletes and the run statistics.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "engine/app/KivoAppBase.h"
#include "engine/display/D3DInterface.h"
#include "engine/display/DDImage.h"
#include "engine/display/DDInterface.h"
#include "engine/foundation/MersenneTwister.h"
#include "engine/graphics/Graphics.h"
#include "engine/platform/Clock.h"
#include "engine/platform/DebugOutput.h"
#include "engine/platform/EventPump.h"
#include "engine/sound/MusicInterface.h"
#include "engine/widgets/Widget.h"
#include "engine/widgets/WidgetManager.h"

namespace Kivo {

namespace {

constexpr uint64_t kNoticePollMicroseconds = 250'000;

void DebugLine(const char* format, auto value) {
    char line[128];
    std::snprintf(line, sizeof(line), format, value);
    Platform::DebugOutput(line);
}

} // namespace

void KivoAppBase::Run() {
    if (mShutdown) return;
    StartCursorThread();
    if (mAutoStartLoadingThread) StartLoadingThread();
    if (mMainWindow) {
        mMainWindow->Show(true);
        mMainWindow->StartTextInput();
    }
    Platform::BeginTimerPeriod(1);
    const uint32_t start = Platform::GetMilliseconds();
    mRunStartTime = start;
    mInMainLoop = true;
    mLastInputTick = mLastTimerTick = start;

    RunMainLoop();

    ProcessDeferredDeletes();
    mInMainLoop = false;
    WaitForLoadingThread();

    DebugLine("Seconds       = %g\r\n", (Platform::GetMilliseconds() - start) / 1000.0);
    DebugLine("Sleep Count   = %d\r\n", mSleepCount);
    DebugLine("Update Count  = %d\r\n", mUpdateCount.load());
    DebugLine("Draw Count    = %d\r\n", mDrawCount.load());
    DebugLine("Draw Time     = %d\r\n", mDrawTime);
    DebugLine("Screen Blt    = %d\r\n", mScreenBltTime);
    if (mDrawTime + mScreenBltTime > 0)
        DebugLine("Avg FPS       = %d\r\n", mDrawCount.load() * 1000 / (mDrawTime + mScreenBltTime));

    Platform::EndTimerPeriod(1);
    PreTerminate();
    WriteToRegistry();
}

void KivoAppBase::RunMainLoop() {
    while (!mShutdown) {
        mLeaveUpdateLoops = false;
        UpdateUntilFrame();
    }
}

bool KivoAppBase::UpdateUntilFrame() {
    for (;;) {
        bool updated = false;
        if (!UpdateStep(&updated)) return false;
        if (updated) return true;
    }
}

bool KivoAppBase::UpdateStep(bool* updated) {
    if (updated) *updated = false;
    if (mLeaveUpdateLoops) return false;
    if (mUpdateAppState == 3) mUpdateAppState = 0;
    ++mNestingDepth;
    if (mUpdateAppState == 0) {
        Platform::WindowMessage message;
        while (!mShutdown && Platform::EventPump::Peek(message)) WindowProc(message);
        // A second start's notice waits a quarter of a second at most; polling it every pass cost a system call each.
        const uint64_t noticeNow = Platform::GetMicroseconds();
        if (mSingleInstance && mMainWindow && noticeNow - mLastNoticePoll >= kNoticePollMicroseconds) {
            mLastNoticePoll = noticeNow;
            while (!mShutdown && mSingleInstance->PollNotice()) {
                Platform::WindowMessage notice{mMainWindow.get(), mNotifyMessage, 0, 0};
                WindowProc(notice);
            }
        }
        // What the cursor thread drew since the last frame reaches the screen here.
        if (mDDInterface && !mShutdown && !mDisplayLost && !PresentCursorPending()) HandleLostDisplay();
        if (!PumpDeferredMessages(true)) {
            mUpdateAppState = 1;
            PlayDemoEvents();
        }
    } else {
        const int updateCount = mUpdateCount;
        ProcessFrame(true);
        if (updated) *updated = updateCount != mUpdateCount;
    }
    --mNestingDepth;
    return true;
}

// In microseconds: a millisecond clock leaves the loop short of its deadline by up to a
// millisecond, which it could only spin away.
void KivoAppBase::AccumulateFrameTime() {
    const uint64_t now = Platform::GetMicroseconds();
    if (mLastTimeCheck != 0) mUpdateFTimeAcc = std::min(mUpdateFTimeAcc + double(now - mLastTimeCheck) / 1000.0, 200.0);
    mLastTimeCheck = now;
}

void KivoAppBase::ResetFrameClock() {
    mLastTimeCheck = Platform::GetMicroseconds();
    mUpdateFTimeAcc = 0;
}

bool KivoAppBase::ProcessFrame(bool allowSleep) {
    if (mShutdownRequested) {
        mShutdownRequested = false;
        Shutdown();
    }
    if (DemoFastForward()) return true;
    if (mUnpacedDrawStride > 0) return ProcessUnpacedFrame();
    const bool vsyncTimed = mVSyncUpdates && !mLastFrameNotPresented && !mVSyncBroken &&
                            (!mIsPhysWindowed || (mWaitForVSync && !mSoftVSync));
    double period;
    float updateStep;
    if (mVSyncUpdates) {
        period = 1000.0 / mRefreshRate / mSpeedFactor;
        updateStep = 1000.0f / float(mFrameTime * mRefreshRate);
    } else {
        period = mFrameTime / mSpeedFactor;
        updateStep = 1.0f;
    }

    if (mSpeedFactor > 0) {
        const uint32_t now = Platform::GetMilliseconds();
        uint32_t slept = 0;
        if (!vsyncTimed) AccumulateFrameTime();
        bool updatedThisPass = false;

        if (mUpdateAppState == 1) {
            ++mUpdatesWithoutDraw;
            if (mUpdatesWithoutDraw < int(std::ceil(mSpeedFactor * 10)) || !mLoadingThreadCompleted) {
                const bool due = vsyncTimed ? (!mHasPendingDraw || int(period * 0.75) <= mUpdateFTimeAcc)
                                            : period <= mUpdateFTimeAcc;
                if (due) {
                    if (!mPlayingDemo && mSpeedFactor == 1.0) {
                        if (++mVSyncCheckCounter >= (mFrameTime + 999) / mFrameTime) {
                            if (now - mVSyncCheckTime < 801) {
                                if (++mVSyncSlowCount > 2) mVSyncBroken = true;
                            } else {
                                mVSyncSlowCount = 0;
                            }
                            mVSyncCheckTime = now;
                            mVSyncCheckCounter = 0;
                        }
                    }
                    // No update (idle pause, a replay waiting): the step draws or sleeps instead.
                    if (DoUpdateFrames()) {
                        mUpdateAppState = 2;
                        mHasPendingDraw = true;
                        updatedThisPass = true;
                    } else {
                        mUpdateFTimeAcc = 0; // held back: sleep the period rather than spin
                        // A demo dialog waits for the player: it is drawn although nothing updates.
                        if (mPlayingDemo && DemoDialogOpen()) mHasPendingDraw = true;
                    }
                }
            }
        } else if (mUpdateAppState == 2) {
            RunOwedUpdates(updateStep);
            if (vsyncTimed) mUpdateFTimeAcc = std::max(mUpdateFTimeAcc - period - 0.2f, 0.0);
            else mUpdateFTimeAcc -= period;
            updatedThisPass = true;
        }

        if (!updatedThisPass) {
            mUpdateAppState = 3;
            mUpdatesWithoutDraw = 0;
            if (mHasPendingDraw) {
                DrawDirtyStuff();
            } else {
                // To the deadline itself, not to the millisecond before it.
                const double sleepTime = period - mUpdateFTimeAcc;
                if (sleepTime > 0) {
                    if (!allowSleep) return false;
                    const uint64_t microseconds = uint64_t(std::ceil(sleepTime * 1000.0));
                    Platform::SleepMicroseconds(microseconds);
                    ++mSleepCount;
                    slept = uint32_t(microseconds / 1000);
                } else {
                    ++mBusyPassCount;
                }
            }
        }

        if (mYieldMainThread) {
            int extra = int((Platform::GetMilliseconds() - now) - slept) * 2 - int(slept);
            extra = std::min(extra, 250);
            if (extra >= 0) Platform::SleepMilliseconds(uint32_t(extra));
        }
    }
    ProcessDeferredDeletes();
    return true;
}

// Each update is still preceded by a message step and followed by the vsync mode's
// owed updates and its fractional step, as in a paced run, so the game's state is the
// same update for update; only the waits go, and the draws fall on fixed update counts
// (after the message step that follows the update, as a paced draw does). The loading
// thread's end, which a paced run takes at whatever update it comes, is taken at the
// update the thread started in.
bool KivoAppBase::ProcessUnpacedFrame() {
    const float updateStep = mVSyncUpdates ? 1000.0f / float(mFrameTime * mRefreshRate) : 1.0f;
    if (mUpdateAppState == 1) {
        if (mLoadingThreadStarted && !mLoadingThreadDone) {
            // Updates and draws wait for the loading thread: it ends at the same update in
            // every unpaced run, and no picture shows how far it got.
            mUpdateAppState = 3;
            Platform::SleepMilliseconds(1);
        } else if (mHasPendingDraw && mUpdateCount >= mUnpacedNextDraw) {
            mUpdateAppState = 3;
            mUpdatesWithoutDraw = 0;
            // Every due draw is presented, changed or not: the frames shown (and dumped)
            // fall on the same updates in every run, whatever the clock says.
            mForcePresent = true;
            DrawDirtyStuff();
            const int since = mUpdateCount - mUnpacedDrawOrigin;
            mUnpacedNextDraw = mUnpacedDrawOrigin + (since / mUnpacedDrawStride + 1) * mUnpacedDrawStride;
        } else if (DoUpdateFrames()) {
            ++mUpdatesWithoutDraw;
            mUpdateAppState = 2;
            mHasPendingDraw = true;
        } else {
            // Nothing to update (an idle pause, a replay waiting for the loading thread
            // or for a dialog): draw what is due and give the machine back a moment.
            mUpdateAppState = 3;
            if (mPlayingDemo && DemoDialogOpen()) mHasPendingDraw = true;
            if (mHasPendingDraw) DrawDirtyStuff();
            Platform::SleepMilliseconds(1);
        }
    } else if (mUpdateAppState == 2) {
        RunOwedUpdates(updateStep);
    }
    ProcessDeferredDeletes();
    return true;
}

void KivoAppBase::RunOwedUpdates(float updateStep) {
    mUpdateAppState = 3;
    mUpdateMultiplier += updateStep - 1.0f;
    ProcessDeferredDeletes();
    // The step is single precision: 3 x 0.6666666 falls short of 2, and without
    // the tolerance a 60 Hz display would run its fifth update a frame late.
    while (mUpdateMultiplier >= 1.0 - 1e-4) {
        ++mUpdatesWithoutDraw;
        PlayDemoEvents();
        if (!DoUpdateFrames()) break;
        ProcessDeferredDeletes();
        mUpdateMultiplier -= 1.0;
    }
    UpdateFramesF(updateStep);
    ProcessDeferredDeletes();
}

void KivoAppBase::SetUnpacedDrawOrigin(int origin) {
    mUnpacedDrawOrigin = origin;
    mUnpacedNextDraw = origin;
}

bool KivoAppBase::DoUpdateFrames() {
    if (mIdlePaused) return false; // the user is away: the idle watch ends the pause
    // A replay takes the loading thread's end over at the update the recorded run did.
    if (mLoadingThreadDone && !mLoadingThreadCompleted && (!mPlayingDemo || mDemoLoadingEndPlayed)) {
        DemoRecordSimpleEvent(DemoEvent::LoadingEnd);
        Platform::SetCurrentThreadPriority(Platform::ThreadPriority::Normal);
        mLoadingThreadCompleted = true;
        mYieldMainThread = false;
        mLoadingThread.Join();
        LoadingThreadCompleted();
    }
    if (!DemoUpdateAllowed()) return false;
    UpdateFrames();
    return true;
}

void KivoAppBase::UpdateFrames() {
    ++mUpdateCount;
    if (mMarkAllDirtyRequested.exchange(false)) mWidgetManager->MarkAllDirty();
    if (!mMinimized) mWidgetManager->UpdateFrame();
    if (mMusicInterface) mMusicInterface->Update();
    CleanSharedImages();
    if (mUndrawnCopiesUpdates > 0 && mUpdateCount % mUndrawnCopiesUpdates == 0) ReleaseUndrawnCopies();
}

void KivoAppBase::UpdateFramesF(float updatesPerFrame) {
    if (mVSyncUpdates && !mMinimized) mWidgetManager->UpdateFrameF(updatesPerFrame);
}

bool KivoAppBase::DrawDirtyStuff() {
    // Drawing must not move the random sequence: replays depend on it.
    const bool wasAllowed = SetRandomAllowed(false);
    struct RestoreRandom {
        bool allowed;
        ~RestoreRandom() { SetRandomAllowed(allowed); }
    } restore{wasAllowed};

    if (mDisplayLost) {
        Redraw(nullptr);
        mHasPendingDraw = false;
        mLastFrameNotPresented = true;
        return false;
    }
    UpdateDebugOverlays();
    const uint32_t now = Platform::GetMilliseconds();
    if (now - mLastIdleWatch > 1000) {
        mLastIdleWatch = now;
        IdleWatch(Platform::GetTickCount());
    }
    if (mIdlePaused) {
        mHasPendingDraw = false;
        mLastFrameNotPresented = true;
        return false;
    }
    mInDraw = true;
    bool drew = mWidgetManager->screenImage && mWidgetManager->DrawScreen();
    mInDraw = false;
    if (drew) {
        // What the drawing changed waits for the next present; a frame that changed nothing is not presented.
        const std::vector<Rect>& areas = mWidgetManager->changedAreas;
        mUnpresentedAreas.insert(mUnpresentedAreas.end(), areas.begin(), areas.end());
        if (mUnpresentedAreas.size() > 32) mUnpresentedWhole = true;
        drew = !areas.empty();
    }

    if ((!drew && now - mLastPresentStart < 1000 && !mForcePresent) || int32_t(mNextDrawTime - now) > 0) {
        mHasPendingDraw = false;
        mLastFrameNotPresented = true;
        return false;
    }
    mLastFrameNotPresented = false;
    ++mDrawCount;
    mDrawTime += int(Platform::GetMilliseconds() - now);
    // The overlays go on top of a frame that presents anyway; they never make one present.
    if (mShowFPS && mWidgetManager->screenImage) {
        Graphics g(mWidgetManager->screenImage);
        DrawDebugOverlays(g);
    }

    if (mUnpacedDrawStride > 0 && !mPresentEveryUnpacedDraw &&
        now - mLastPresentStart < uint32_t(1000 / std::max(mRefreshRate, 1))) {
        // Drawn, not shown: the window gets a frame a display period at most.
        mHasPendingDraw = false;
        mForcePresent = false;
        return true;
    }
    if (mWaitForVSync && mIsPhysWindowed && mSoftVSync && mDDInterface) {
        const uint32_t sinceLast = Platform::GetMilliseconds() - mLastPresentStart;
        if (sinceLast < mDDInterface->mMillisecondsPerFrame)
            Platform::SleepMilliseconds(mDDInterface->mMillisecondsPerFrame - sinceLast);
    }

    mLastPresentStart = Platform::GetMilliseconds();
    const int presents = mDDInterface ? mDDInterface->mPresentCount : 0;
    if (mDDInterface && !mUnpresentedWhole && !mWidgetManager->ScreenDrawnElsewhere()) {
        ScreenChanges::MakeDisjoint(mUnpresentedAreas);
        mDDInterface->SetChangedAreas(mUnpresentedAreas);
    }
    Redraw(nullptr);
    if (mDDInterface && mDDInterface->mPresentCount != presents) {
        mUnpresentedAreas.clear();
        mUnpresentedWhole = false;
    }
    AccumulateFrameTime();
    mScreenBltTime = int(Platform::GetMilliseconds() - mLastPresentStart);

    const bool loading = mLoadingThreadStarted && !mLoadingThreadDone;
    const uint32_t current = Platform::GetMilliseconds();
    if (!loading) {
        mNextDrawTime = current;
    } else {
        const uint32_t drawTime = std::max<uint32_t>(current - now, 15);
        uint32_t next = mNextDrawTime + drawTime + 35;
        if (int32_t(next - current) <= 0) next = current;
        mNextDrawTime = next;
    }
    mHasPendingDraw = false;
    mForcePresent = false;
    return true;
}

void KivoAppBase::Redraw(const Rect*) {
    // While the system's screen saver is deemed running nothing reaches the screen.
    if (mInDraw || mShutdown || mIdlePaused) return;
    if (!PresentDisplay()) {
        gD3DRenderTargetFailed = false;
        HandleLostDisplay();
        return;
    }
    if (mDisplayLost) {
        mDisplayLost = false;
        mLastRecreateTry = 0;
    }
}

void KivoAppBase::DeferDelete(Widget* widget) { mDeferredDeletes.push_back({mNestingDepth, std::unique_ptr<Widget>(widget)}); }

bool KivoAppBase::IsDeletePending(const Widget* widget) const {
    for (const DeferredDelete& entry : mDeferredDeletes)
        if (entry.widget.get() == widget) return true;
    return false;
}

void KivoAppBase::ProcessDeferredDeletes() {
    const bool wasAllowed = SetRandomAllowed(false);
    // The due ones leave the queue in one pass and go in the order they came;
    // their destructors may defer more, which the next round takes.
    for (;;) {
        std::vector<std::unique_ptr<Widget>> due;
        auto kept = mDeferredDeletes.begin();
        for (auto& entry : mDeferredDeletes) {
            if (entry.depth >= mNestingDepth) {
                due.push_back(std::move(entry.widget));
                continue;
            }
            if (&*kept != &entry) *kept = std::move(entry);
            ++kept;
        }
        mDeferredDeletes.erase(kept, mDeferredDeletes.end());
        if (due.empty()) break;
        for (std::unique_ptr<Widget>& widget : due) widget.reset();
    }
    SetRandomAllowed(wasAllowed);
}

void KivoAppBase::UpdateRefreshRate() {
    if (mDDInterface) mRefreshRate = std::min(int(mDDInterface->mRefreshRate), std::max(mMaxFrameRate, 1));
}

} // namespace Kivo
