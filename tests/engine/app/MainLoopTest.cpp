#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "engine/platform/Clock.h"
#include "engine/platform/DebugOutput.h"
#include "engine/widgets/Dialog.h"
#include "engine/widgets/Widget.h"
#include "tests/engine/app/LoopTestApp.h"

namespace Kivo {
namespace {

using Test::LoopTestApp;

TEST(MainLoopTest, StallCatchesUpTwentyUpdatesWithForcedDraws) {
    Platform::FakeClock clock(1'000'000'000);
    LoopTestApp app;
    clock.AdvanceMilliseconds(1000);
    const uint64_t slept = clock.SleptMilliseconds();
    for (int step = 0; step < 1000 && clock.SleptMilliseconds() == slept; ++step) ASSERT_TRUE(app.UpdateStep());
    // The accumulator holds at most 200 ms: 20 updates, and a draw takes the
    // tenth due pass after each run of updates.
    EXPECT_EQ(app.updates, 20);
    EXPECT_EQ(app.drawsAtUpdate, (std::vector<int>{9, 18, 20}));
}

TEST(MainLoopTest, UpdatesNeverYieldToDrawsBeforeLoadingCompleted) {
    Platform::FakeClock clock(1'000'000'000);
    LoopTestApp app;
    app.mLoadingThreadCompleted = false;
    clock.AdvanceMilliseconds(1000);
    const uint64_t slept = clock.SleptMilliseconds();
    for (int step = 0; step < 1000 && clock.SleptMilliseconds() == slept; ++step) app.UpdateStep();
    EXPECT_EQ(app.updates, 20);
    EXPECT_EQ(app.drawsAtUpdate, (std::vector<int>{20}));
}

TEST(MainLoopTest, SixtyHertzVSyncRunsFiveUpdatesInThreeFrames) {
    Platform::FakeClock clock(1'000'000'000);
    LoopTestApp app;
    app.mVSyncUpdates = true;
    app.mRefreshRate = 60;
    app.mIsPhysWindowed = false; // full screen: the display paces the frames
    app.mHasPendingDraw = false;
    for (int step = 0; step < 1000 && app.drawsAtUpdate.size() < 3; ++step) app.UpdateStep();
    EXPECT_EQ(app.drawsAtUpdate, (std::vector<int>{1, 3, 5}));
    ASSERT_EQ(app.smoothSteps.size(), 3u);
    for (float step : app.smoothSteps) EXPECT_NEAR(step, 1.6667f, 1e-4f);
}

TEST(MainLoopTest, IdleLoopSleepsThePeriod) {
    Platform::FakeClock clock(1'000'000'000);
    LoopTestApp app;
    for (int step = 0; step < 400; ++step) app.UpdateStep();
    // Ten ms a update, all of it slept: the loop never busy-waits.
    EXPECT_GT(app.updates, 0);
    EXPECT_NEAR(double(clock.SleptMilliseconds()), app.updates * 10.0, 10.0);
}

TEST(MainLoopTest, WindowedSixtyHertzLoopSleepsToEachDeadline) {
    Platform::FakeClock clock(1'000'000'000);
    LoopTestApp app;
    app.mVSyncUpdates = true;
    app.mRefreshRate = 60;
    app.mVSyncBroken = true; // a window: the loop paces itself
    app.mHasPendingDraw = false;
    for (int step = 0; step < 2000 && app.drawsAtUpdate.size() < 60; ++step) app.UpdateStep();
    // A second of frames: 100 updates, each frame an update pass, a draw pass and one
    // sleep to the next frame's deadline, never a pass that only looks at the clock.
    ASSERT_EQ(app.drawsAtUpdate.size(), 60u);
    EXPECT_EQ(app.drawsAtUpdate.back(), 100);
    EXPECT_EQ(app.mBusyPassCount, 0);
    EXPECT_EQ(app.mSleepCount, 60);
    EXPECT_NEAR(double(clock.SleptMicroseconds()), 1e6, 20.0);
}

// The updates and fractional steps a run makes, in order: "U" an update, "F" a step.
std::string UpdateSequence(LoopTestApp& app, int updates) {
    std::string sequence;
    app.onUpdate = [&] { sequence += 'U'; };
    for (int step = 0; step < 100000 && app.updates < updates; ++step) {
        const size_t steps = app.smoothSteps.size();
        app.UpdateStep();
        if (app.smoothSteps.size() != steps) sequence += 'F';
    }
    return sequence;
}

TEST(MainLoopTest, UnpacedRunUpdatesWithoutWaitingAndDrawsEveryStride) {
    Platform::FakeClock clock(1'000'000'000);
    LoopTestApp app;
    app.mUnpacedDrawStride = 10;
    for (int step = 0; step < 10000 && app.updates < 35; ++step) ASSERT_TRUE(app.UpdateStep());
    EXPECT_EQ(app.updates, 35);
    EXPECT_EQ(clock.SleptMilliseconds(), 0u); // the clock never moved and nothing waited for it
    EXPECT_EQ(app.drawsAtUpdate, (std::vector<int>{0, 10, 20, 30}));
}

TEST(MainLoopTest, UnpacedDrawsCountFromTheirOrigin) {
    Platform::FakeClock clock(1'000'000'000);
    LoopTestApp app;
    app.mUnpacedDrawStride = 4;
    app.onUpdate = [&] {
        if (app.updates == 7) app.SetUnpacedDrawOrigin(7);
    };
    for (int step = 0; step < 10000 && app.updates < 17; ++step) app.UpdateStep();
    EXPECT_EQ(app.drawsAtUpdate, (std::vector<int>{0, 4, 7, 11, 15}));
}

TEST(MainLoopTest, UnpacedRunWaitsForTheLoadingThreadWithoutUpdatingOrDrawing) {
    Platform::FakeClock clock(1'000'000'000);
    LoopTestApp app;
    app.mUnpacedDrawStride = 10;
    app.mLoadingThreadStarted = true;
    for (int step = 0; step < 100; ++step) app.UpdateStep();
    EXPECT_EQ(app.updates, 0);
    EXPECT_TRUE(app.drawsAtUpdate.empty());
    app.mLoadingThreadDone = true;
    for (int step = 0; step < 100 && app.updates < 5; ++step) app.UpdateStep();
    EXPECT_EQ(app.updates, 5);
    EXPECT_EQ(app.drawsAtUpdate, (std::vector<int>{0}));
}

// The application's own drawing step, with a display whose presentations are counted.
class PresentCountingApp : public LoopTestApp {
public:
    int presents = 0;
    bool DrawDirtyStuff() override { return KivoAppBase::DrawDirtyStuff(); }
    bool PresentDisplay() override {
        ++presents;
        return true;
    }
};

TEST(MainLoopTest, UnpacedRunDrawsEveryStrideAndPresentsAFrameADisplayPeriod) {
    Platform::FakeClock clock(1'000'000'000);
    PresentCountingApp app;
    app.mUnpacedDrawStride = 1;
    app.mRefreshRate = 60; // a frame every 16 ms
    for (int step = 0; step < 10000 && app.updates < 10; ++step) app.UpdateStep();
    // Drawn after every update from 0 to 9 while no time passes since the start (which
    // counts as the last presentation): none is shown.
    EXPECT_EQ(app.mDrawCount, 10);
    EXPECT_EQ(app.presents, 0);
    clock.AdvanceMilliseconds(15);
    for (int step = 0; step < 10000 && app.updates < 12; ++step) app.UpdateStep();
    EXPECT_EQ(app.mDrawCount, 12);
    EXPECT_EQ(app.presents, 0) << "15 ms on, short of a display period";
    clock.AdvanceMilliseconds(1);
    for (int step = 0; step < 10000 && app.updates < 14; ++step) app.UpdateStep();
    EXPECT_EQ(app.mDrawCount, 14);
    EXPECT_EQ(app.presents, 1) << "the first draw a whole period on is shown, the next not";
    app.mPresentEveryUnpacedDraw = true;
    for (int step = 0; step < 10000 && app.updates < 20; ++step) app.UpdateStep();
    EXPECT_EQ(app.mDrawCount, 20);
    EXPECT_EQ(app.presents, 7);
}

// A 60 Hz display owes one or two updates a frame, each frame ending in a fractional
// step: an unpaced run makes them in the same order as a paced one.
TEST(MainLoopTest, UnpacedRunMakesThePacedRunsUpdatesAndSteps) {
    auto sixtyHertz = [](LoopTestApp& app) {
        app.mVSyncUpdates = true;
        app.mRefreshRate = 60;
        app.mIsPhysWindowed = false;
    };
    std::string paced, unpaced;
    {
        Platform::FakeClock clock(1'000'000'000);
        LoopTestApp app;
        sixtyHertz(app);
        paced = UpdateSequence(app, 40);
    }
    {
        Platform::FakeClock clock(1'000'000'000);
        LoopTestApp app;
        sixtyHertz(app);
        app.mUnpacedDrawStride = 3;
        unpaced = UpdateSequence(app, 40);
    }
    EXPECT_EQ(paced.substr(0, 13), "UFUUFUUFUFUUF");
    EXPECT_EQ(unpaced, paced);
}

struct Tracked : Widget {
    bool* deleted;
    explicit Tracked(bool* flag) : deleted(flag) {}
    ~Tracked() override { *deleted = true; }
};

TEST(MainLoopTest, DeferredDeletesWaitForTheLoopThatQueuedThem) {
    Platform::FakeClock clock(1'000'000'000);
    LoopTestApp app;
    bool outerDeleted = false, innerDeleted = false, outerAliveAfterNested = false, innerGoneAfterNested = false;
    bool inNested = false, done = false;
    app.onUpdate = [&] {
        if (inNested) {
            if (!innerDeleted) app.DeferDelete(new Tracked(&innerDeleted));
            return;
        }
        if (done) return;
        done = true;
        app.DeferDelete(new Tracked(&outerDeleted));
        // A dialog's wait: steps of its own until its condition ends.
        inNested = true;
        for (int step = 0; step < 50 && app.UpdateStep(); ++step) {}
        inNested = false;
        outerAliveAfterNested = !outerDeleted;
        innerGoneAfterNested = innerDeleted;
    };
    for (int step = 0; step < 20 && !done; ++step) app.UpdateStep();
    ASSERT_TRUE(done);
    EXPECT_TRUE(outerAliveAfterNested);
    EXPECT_TRUE(innerGoneAfterNested);
    EXPECT_TRUE(outerDeleted); // the outer step finished
}

TEST(MainLoopTest, EverythingLeftIsDeletedWhenTheLoopHasEnded) {
    LoopTestApp app;
    bool deleted = false;
    app.DeferDelete(new Tracked(&deleted)); // depth 0: outside any step
    app.ProcessDeferredDeletes();
    EXPECT_TRUE(deleted);
}

// Left by a run that ended inside a step: the application's destructor deletes them,
// with what their destructors queue, and the dialogs still registered.
TEST(MainLoopTest, DestructionDeletesWhatIsStillQueuedAndTheRegisteredDialogs) {
    struct Chained : Tracked {
        KivoAppBase& app;
        bool* nextDeleted;
        Chained(KivoAppBase& owner, bool* flag, bool* next) : Tracked(flag), app(owner), nextDeleted(next) {}
        ~Chained() override { app.DeferDelete(new Tracked(nextDeleted)); }
    };
    struct TrackedDialog : Dialog {
        bool* deleted;
        explicit TrackedDialog(bool* flag) : Dialog(nullptr, nullptr, 5, true, "", "", "", 0), deleted(flag) {}
        ~TrackedDialog() override { *deleted = true; }
    };
    bool first = false, second = false, dialog = false;
    {
        LoopTestApp app;
        app.AddDialog(std::make_unique<TrackedDialog>(&dialog));
        ++app.mNestingDepth; // queued inside a step that never finished
        app.DeferDelete(new Chained(app, &first, &second));
        --app.mNestingDepth;
    }
    EXPECT_TRUE(first);
    EXPECT_TRUE(second);
    EXPECT_TRUE(dialog);
}

TEST(MainLoopTest, ShutdownFromAnotherThreadIsCarriedOutByTheLoop) {
    Platform::FakeClock clock(1'000'000'000);
    LoopTestApp app;
    std::thread other([&] { app.Shutdown(); });
    other.join();
    EXPECT_FALSE(app.mShutdown);
    EXPECT_TRUE(app.mShutdownRequested);
    for (int step = 0; step < 5 && !app.mShutdown; ++step) app.UpdateStep();
    EXPECT_TRUE(app.mShutdown);
    EXPECT_FALSE(app.UpdateStep()); // nested loops end
    bool updated = true;
    EXPECT_FALSE(app.UpdateUntilFrame());
    EXPECT_FALSE(app.UpdateStep(&updated));
    EXPECT_FALSE(updated);
}

TEST(MainLoopTest, BrokenVSyncIsDetectedAndKept) {
    Platform::FakeClock clock(1'000'000'000);
    LoopTestApp app;
    app.mVSyncUpdates = true;
    app.mRefreshRate = 100;
    app.mIsPhysWindowed = false;
    // Every frame presents at once: 100 updates take far less than 801 ms.
    for (int step = 0; step < 5000 && !app.mVSyncBroken; ++step) app.UpdateStep();
    EXPECT_TRUE(app.mVSyncBroken);
    EXPECT_GE(app.updates, 300);
}

} // namespace
} // namespace Kivo

namespace Kivo {
namespace {

TEST(RunTest, StatisticsAtTheEndOmitTheFrameRateWithoutDrawTime) {
    Kivo::Test::LoopTestApp app;
    app.onUpdate = [&] {
        if (app.updates == 3) app.Shutdown();
    };
    Platform::SetDebugOutputEnabled(true);
    testing::internal::CaptureStderr();
    app.Run();
    const std::string output = testing::internal::GetCapturedStderr();
    Platform::SetDebugOutputEnabled(false);
    EXPECT_NE(output.find("Update Count  = 3\r\n"), std::string::npos) << output;
    EXPECT_NE(output.find("Draw Count    = "), std::string::npos);
    EXPECT_EQ(output.find("Avg FPS"), std::string::npos);
}

TEST(RunTest, ShutdownBeforeRunReturnsAtOnce) {
    Kivo::Test::LoopTestApp app;
    app.Shutdown();
    app.Run();
    EXPECT_EQ(app.updates, 0);
    EXPECT_FALSE(app.mCursorThreadRunning);
}

} // namespace
} // namespace Kivo
