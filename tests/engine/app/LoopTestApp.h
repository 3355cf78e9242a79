#pragma once

#include <thread>
#include <vector>

#include "engine/app/KivoAppBase.h"
#include "engine/platform/Clock.h"

namespace Kivo::Test {

// An application without window or display whose loop counts what it does.
// Draws count as presented frames.
class LoopTestApp : public KivoAppBase {
public:
    int updates = 0;
    std::vector<int> drawsAtUpdate; // the update count at each presented frame
    std::vector<float> smoothSteps;
    std::function<void()> onUpdate;

    LoopTestApp() {
        mPrimaryThreadId = std::this_thread::get_id();
        mLoadingThreadCompleted = true; // as after the hand-over
        ResetFrameClock();
    }
    void UpdateFrames() override {
        KivoAppBase::UpdateFrames();
        ++updates;
        if (onUpdate) onUpdate();
    }
    void UpdateFramesF(float updatesPerFrame) override { smoothSteps.push_back(updatesPerFrame); }
    bool DrawDirtyStuff() override {
        drawsAtUpdate.push_back(updates);
        mHasPendingDraw = false;
        mLastFrameNotPresented = false;
        AccumulateFrameTime();
        return true;
    }
};

} // namespace Kivo::Test
