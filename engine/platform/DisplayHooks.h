#pragma once

#include <functional>
#include <mutex>
#include <vector>

#include "engine/platform/DisplayDevice.h"

namespace Kivo::Platform {

// What a test puts between the display and its callers: failures of chosen
// calls, a desktop of its own and an observer of every presented frame.
// Installed with DisplayDevice::InstallHooks before a display is created; the
// program installs none, and its displays and surfaces then check nothing.
class DisplayHooks {
public:
    // The next `count` calls of that kind, after `skip` that succeed, return `result`.
    void InjectFault(DisplayCall call, DDResult result, int count = 1, int skip = 0);
    void ClearFaults();
    // DD_OK, or the injected failure for this call (counted off).
    DDResult CheckFault(DisplayCall call);

    // A desktop of this size and refresh rate instead of SDL's; width 0 ends it.
    void SetDesktopOverride(int width, int height, int refreshRate);
    // False when no override is set; else the size and rate go into desktop.
    bool GetDesktopOverride(DisplayDevice::Desktop& desktop) const;

    // Called with the primary's description on every present, main thread (frame dumps).
    void SetFrameObserver(std::function<void(const SurfaceDesc&)> observer);
    void NotifyFrame(const SurfaceDesc& desc) const;

private:
    struct Fault {
        DisplayCall call;
        DDResult result;
        int count;
        int skip;
    };
    // Surfaces may be drawn from any thread: faults and overrides are guarded.
    mutable std::mutex mLock;
    std::vector<Fault> mFaults;
    bool mDesktopOverride = false;
    DisplayDevice::Desktop mDesktop;
    std::function<void(const SurfaceDesc&)> mFrameObserver;
};

} // namespace Kivo::Platform
