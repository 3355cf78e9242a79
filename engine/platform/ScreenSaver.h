#pragma once

// What the system tells about its screen saver, in place of the
// SystemParametersInfo queries and GetLastInputInfo. This platform reports no
// screen saver; tests install a fake to drive the idle pause.

#include <cstdint>

namespace Kivo::Platform {

class ScreenSaverSystem {
public:
    virtual ~ScreenSaverSystem() = default;
    // False when the system keeps no screen saver (then nothing pauses).
    virtual bool IsEnabled() { return false; }
    virtual int GetTimeoutSeconds() { return 0; }
    virtual bool IsRunning() { return false; }
    // The tick of the user's last input anywhere on the desktop; false when unknown.
    virtual bool GetLastInputTick(uint32_t* tick) { (void)tick; return false; }
};

// The installed system, by default the one that reports none.
ScreenSaverSystem& GetScreenSaverSystem();
// nullptr restores the default; the caller keeps the fake alive while installed.
void SetScreenSaverSystem(ScreenSaverSystem* system);

} // namespace Kivo::Platform
