// Developer tools, off unless the debug-keys flag is set or a demo plays:
// the debug keys, the frame-rate and mouse overlays, screenshots.

#include <algorithm>
#include <cstdlib>

#include "engine/app/KivoAppBase.h"
#include "engine/display/DDImage.h"
#include "engine/display/DDInterface.h"
#include "engine/foundation/Common.h"
#include "engine/foundation/Profiler.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/SysFont.h"
#include "engine/graphics/imagelib/ImageLib.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/WindowMessages.h"
#include "engine/sound/SoundManager.h"
#include "engine/widgets/WidgetManager.h"

namespace Kivo {

bool KivoAppBase::DebugKeyDown(int key) {
    const bool shift = mWidgetManager && mWidgetManager->keyStates[Platform::VK_SHIFT] != 0;
    switch (key) {
    case Platform::VK_F1 + 1: // F2
        ResetFrameClock();
        if (IsPerfOn()) {
            EndPerf();
            ShowMessageBox(ProfilerReport(), "Perf Results", 0);
            ResetFrameClock();
        } else {
            BeginPerf();
        }
        return false;
    case Platform::VK_F1 + 2: // F3
        if (shift) {
            mShowFPS = true;
            mShowFPSMode = mShowFPSMode == 0 ? 1 : 0;
        } else {
            mShowFPS = !mShowFPS;
        }
        if (mWidgetManager) mWidgetManager->MarkAllDirty();
        if (mShowFPS) RestartFpsOverlay();
        return false;
    case Platform::VK_F1 + 7: // F8
        if (shift) {
            Set3DAcceleration(!Is3DAccelerated());
            ShowMessageBox(FormatToString("3D-Mode: %s", Is3DAccelerated() ? "ON" : "OFF"), "Mode Switch", 0);
        } else {
            ShowVideoStats();
        }
        return true;
    case Platform::VK_F1 + 9: return true; // F10
    case Platform::VK_F1 + 10:               // F11
        if (shift) DumpImageList();
        else TakeScreenshot();
        return true;
    default: return false;
    }
}

void KivoAppBase::RestartFpsOverlay() {
    mFpsTimerStart = Platform::GetMilliseconds();
    mFpsFrameCount = 0;
    mFpsValue = 0;
    mFpsResetPending = true;
}

bool KivoAppBase::CountFpsFrame(uint32_t now) {
    ++mFpsFrameCount;
    const uint32_t elapsed = now - mFpsTimerStart;
    if (elapsed < 1000 && !mFpsResetPending) return false;
    if (mFpsResetPending) {
        mFpsResetPending = false;
        mFpsValue = 0;
    } else {
        mFpsValue = int(mFpsFrameCount * 1000.0 / elapsed + 0.5);
    }
    mFpsTimerStart = now;
    mFpsFrameCount = 0;
    return true;
}

void KivoAppBase::DrawOverlayText(std::shared_ptr<DDImage>& image, const std::string& text) {
    if (!mOverlayFont) mOverlayFont = std::make_shared<SysFont>(this, "Tahoma", 8);
    if (!image) {
        image = std::make_shared<DDImage>(mDDInterface.get());
        image->Create(50, mOverlayFont->GetHeight() + 4);
    }
    Graphics g(image.get());
    g.SetColor(Color(0, 0, 0));
    g.FillRect(0, 0, image->GetWidth(), image->GetHeight());
    g.SetColor(Color(255, 255, 255));
    g.SetFont(mOverlayFont.get());
    g.DrawString(text, 2, mOverlayFont->GetAscent());
}

void KivoAppBase::UpdateDebugOverlays() {
    if (!mShowFPS || !mDDInterface) return;
    if (mShowFPSMode == 0) {
        if (CountFpsFrame(Platform::GetMilliseconds()) || !mOverlayImage)
            DrawOverlayText(mOverlayImage, FormatToString("FPS: %d", mFpsValue));
    } else if (mWidgetManager) {
        DrawOverlayText(mOverlayImage,
                        FormatToString("%d,%d", mWidgetManager->lastMouseX, mWidgetManager->lastMouseY));
    }
    if (mPlayingDemo) {
        const uint32_t now = Platform::GetTickCount();
        const double period = mSpeedFactor > 0 ? 1000.0 / mSpeedFactor : 1000.0;
        if (!mDemoTimeImage || now - mDemoTimeRefresh >= period) {
            mDemoTimeRefresh = now;
            const int seconds = std::max(mDemoLength - mUpdateCount, 0) * mFrameTime / 1000;
            DrawOverlayText(mDemoTimeImage,
                            FormatToString("%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60));
        }
    }
}

void KivoAppBase::DrawDebugOverlays(Graphics& g) {
    if (!mShowFPS || !mOverlayImage) return;
    const int x = mWidth - mOverlayImage->GetWidth() - 10;
    const int y = mHeight - mOverlayImage->GetHeight() - 10;
    g.DrawImage(mOverlayImage.get(), x, y);
    if (mPlayingDemo && mDemoTimeImage)
        g.DrawImage(mDemoTimeImage.get(), mWidth - mDemoTimeImage->GetWidth() - 10,
                    y - mDemoTimeImage->GetHeight() - 5);
}

std::string KivoAppBase::NextScreenshotPath(const std::string& folder) {
    int highest = 0;
    for (const Platform::DirEntry& entry : Platform::ListDirectory(folder + "*.png")) {
        // The name as "image%d.png" reads it: the number right after "image".
        if (entry.name.compare(0, 5, "image") != 0) continue;
        const char* digits = entry.name.c_str() + 5;
        char* end = nullptr;
        const long number = std::strtol(digits, &end, 10);
        if (end != digits) highest = std::max(highest, int(number));
    }
    return folder + "image" + std::to_string(highest + 1) + ".png";
}

void KivoAppBase::TakeScreenshot() {
    if (!mDDInterface || !mDDInterface->GetScreenImage()) return;
    DDImage* screen = mDDInterface->GetScreenImage();
    const int width = screen->GetWidth();
    const int height = screen->GetHeight();
    const uint32_t* bits = screen->GetBits();
    if (!bits || width <= 0 || height <= 0) return;

    const std::string folder = GetAppDataFolder() + "_screenshots";
    MakeDirectories(folder);
    const std::string path = NextScreenshotPath(folder + "/");
    ImageLib::Image shot(width, height);
    // The screen has no alpha of its own; the file shows it opaque.
    for (int i = 0; i < width * height; ++i) shot.GetBits()[i] = bits[i] | 0xFF000000u;
    if (ImageLib::WritePNGImage(Platform::ResolvePath(path), shot)) ResetFrameClock();
}

void KivoAppBase::DumpImageList() {
    // The image dump's HTML page is not offered on this platform.
}

void KivoAppBase::ShowVideoStats() {
    const char* verdict = Is3DAccelerationRecommended() ? "Recommended"
                          : Is3DAccelerationSupported() ? "Supported"
                                                        : "Unsupported";
    std::string text = FormatToString("3D-Mode is %s (3D is %s on this system)\r\n\r\n",
                                      Is3DAccelerated() ? "On" : "Off", verdict);
    text += FormatToString("Num Images: %d\r\n", int(mMemoryImageSet.size()));
    text += FormatToString("Num Sounds: %d\r\n", mSoundManager ? mSoundManager->GetNumSounds() : 0);
    text += "Video Memory: 0/0 KB\r\n";
    text += "Texture Memory: 0 KB\r\n";
    for (const char* format : {"A8R8G8B8", "A4R4G4B4", "R5G6B5", "Palette8"})
        text += FormatToString("%s: %d - %s KB\r\n", format, 0, "0");
    ShowMessageBox(text, "Video Stats", 0);
}

} // namespace Kivo
