#include "engine/platform/DisplayHooks.h"

namespace Kivo::Platform {

void DisplayHooks::InjectFault(DisplayCall call, DDResult result, int count, int skip) {
    std::lock_guard<std::mutex> lock(mLock);
    mFaults.push_back({call, result, count, skip});
}

void DisplayHooks::ClearFaults() {
    std::lock_guard<std::mutex> lock(mLock);
    mFaults.clear();
}

DDResult DisplayHooks::CheckFault(DisplayCall call) {
    std::lock_guard<std::mutex> lock(mLock);
    for (auto it = mFaults.begin(); it != mFaults.end(); ++it) {
        if (it->call != call) continue;
        if (it->skip > 0) {
            --it->skip;
            return DD_OK;
        }
        const DDResult result = it->result;
        if (--it->count <= 0) mFaults.erase(it);
        return result;
    }
    return DD_OK;
}

void DisplayHooks::SetDesktopOverride(int width, int height, int refreshRate) {
    std::lock_guard<std::mutex> lock(mLock);
    mDesktopOverride = width > 0;
    mDesktop.width = width;
    mDesktop.height = height;
    mDesktop.refreshRate = refreshRate;
}

bool DisplayHooks::GetDesktopOverride(DisplayDevice::Desktop& desktop) const {
    std::lock_guard<std::mutex> lock(mLock);
    if (!mDesktopOverride) return false;
    desktop.width = mDesktop.width;
    desktop.height = mDesktop.height;
    desktop.refreshRate = mDesktop.refreshRate;
    return true;
}

void DisplayHooks::SetFrameObserver(std::function<void(const SurfaceDesc&)> observer) {
    std::lock_guard<std::mutex> lock(mLock);
    mFrameObserver = std::move(observer);
}

void DisplayHooks::NotifyFrame(const SurfaceDesc& desc) const {
    std::function<void(const SurfaceDesc&)> observer;
    {
        std::lock_guard<std::mutex> lock(mLock);
        observer = mFrameObserver;
    }
    if (observer) observer(desc);
}

} // namespace Kivo::Platform
