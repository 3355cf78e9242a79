#include "engine/platform/ScreenSaver.h"

#include <atomic>

namespace Kivo::Platform {

namespace {

ScreenSaverSystem gNone;
std::atomic<ScreenSaverSystem*> gInstalled{nullptr};

} // namespace

ScreenSaverSystem& GetScreenSaverSystem() {
    ScreenSaverSystem* system = gInstalled.load();
    return system ? *system : gNone;
}

void SetScreenSaverSystem(ScreenSaverSystem* system) { gInstalled = system; }

} // namespace Kivo::Platform
