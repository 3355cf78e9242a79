// The application's crash hooks; the crash handler calls them from the fault.
#include <sstream>

#include "engine/app/CrashHandler.h"
#include "engine/app/KivoAppBase.h"
#include "engine/foundation/Common.h"
#include "engine/platform/Clock.h"

namespace Kivo {

// Installed before the program's main code runs, removed at exit. It lives in
// this file so that every program with an application links it.
CrashHandler gCrashHandler;

void KivoAppBase::EnterCrashState() {
    SetMusicVolume(0.0);
    if (mMainWindow) mMainWindow->Hide();
    mCrashed = true;
    EnforceCursor();
}

std::string KivoAppBase::GetCrashInfo() {
    const uint32_t seconds = (Platform::GetTickCount() - mTimeLoaded) / 1000;
    // The thread id prints as a number; shown in hexadecimal like the report's other ids.
    std::ostringstream idText;
    idText << mPrimaryThreadId;
    const unsigned long long threadId = std::strtoull(idText.str().c_str(), nullptr, 10);
    std::string info = "Product: " + mProductName + "\r\n";
    info += "Version: " + mProductVersion + "\r\n";
    info += FormatToString("Time Loaded: %02d:%02d:%02d", int(seconds / 3600), int(seconds / 60 % 60),
                           int(seconds % 60));
    info += std::string("\r\nFullscreen: ") + (mIsWindowed ? "No" : "Yes");
    info += FormatToString("\r\nPrimary ThreadId: %llX\r\n", threadId);
    return info;
}

} // namespace Kivo
