// Developer tools, off unless the debug-keys flag is set or a demo plays:
// the debug keys, the frame-rate and mouse overlays, screenshots.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "engine/app/KivoAppBase.h"
#include "engine/display/DDImage.h"
#include "engine/display/DDInterface.h"
#include "engine/foundation/Common.h"
#include "engine/foundation/Profiler.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/MemoryImage.h"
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

namespace {

// What one image holds in memory, by form.
struct ImageMemory {
    MemoryImage* image = nullptr;
    int bits = 0, palette = 0, surface = 0, texture = 0, nativeAlpha = 0, rlAlpha = 0, rlAdditive = 0;
    int Total() const { return bits + palette + surface + texture + nativeAlpha + rlAlpha + rlAdditive; }
};

ImageMemory MeasureImage(MemoryImage* image) {
    ImageMemory m;
    m.image = image;
    const int pixels = image->GetWidth() * image->GetHeight();
    if (image->mBits) m.bits = pixels * 4;
    if (auto* surfaceImage = dynamic_cast<DDImage*>(image); surfaceImage && surfaceImage->mSurface)
        m.surface = pixels * 4;
    if (image->mColorTable) m.palette = pixels + 1024;
    if (image->mNativeAlphaData) m.nativeAlpha = image->mColorTable ? 1024 : pixels * 4;
    if (image->mRLAlphaData) m.rlAlpha = pixels;
    if (image->mBlendPieces) m.rlAlpha += int(image->mBlendPieces->Bytes());
    if (image->mRLAdditiveData) m.rlAdditive = pixels;
    return m; // no 3-D textures exist on this display, so their size stays 0
}

std::string SizeCell(const char* label, int size) {
    return size ? std::string("<TD>") + label + CommaSeparate(size) + "</TD>\n" : std::string("<TD>&nbsp;</TD>\n");
}

std::string FlagCell(const char* label, bool set) {
    return std::string("<TD>") + (set ? label : "&nbsp;") + "</TD>\n";
}

} // namespace

void KivoAppBase::DumpImageList() {
    const std::string folder = GetAppDataFolder() + "_dump";
    DeleteDirectoryTree(folder);
    for (int attempt = 0; attempt < 50 && !Platform::IsDirectory(folder); ++attempt) {
        MakeDirectories(folder);
        if (!Platform::IsDirectory(folder)) Platform::SleepMilliseconds(100);
    }
    FILE* html = std::fopen(Platform::ResolvePath(folder + "/imagelist.html").c_str(), "w");
    if (!html) return;

    std::vector<ImageMemory> images;
    for (MemoryImage* image : mMemoryImageSet) images.push_back(MeasureImage(image));
    std::stable_sort(images.begin(), images.end(),
                     [](const ImageMemory& a, const ImageMemory& b) { return a.Total() > b.Total(); });
    ImageMemory sums;
    int total = 0;
    for (const ImageMemory& m : images) {
        total += m.Total();
        sums.bits += m.bits;
        sums.palette += m.palette;
        sums.surface += m.surface;
        sums.texture += m.texture;
        sums.nativeAlpha += m.nativeAlpha;
        sums.rlAlpha += m.rlAlpha;
        sums.rlAdditive += m.rlAdditive;
    }

    const std::time_t now = std::time(nullptr);
    char stamp[64] = "";
    std::tm local{};
    if (localtime_r(&now, &local)) std::strftime(stamp, sizeof stamp, "%a %b %d %H:%M:%S %Y", &local);
    std::string page = std::string("<HTML><BODY BGCOLOR=EEEEFF><CENTER><FONT SIZE=+2><B>") + stamp +
                       "</B></FONT><BR>\n";
    page += "Total Image Allocation: " + CommaSeparate(total) + " bytes<BR>\n";
    page += "<TABLE BORDER=1 CELLSPACING=0 CELLPADDING=4>\n";
    for (size_t k = 0; k < images.size(); ++k) {
        const ImageMemory& m = images[k];
        MemoryImage* image = m.image;
        const int width = image->GetWidth(), height = image->GetHeight();
        const std::string full = FormatToString("img%04d.png", int(k));
        const std::string thumb = FormatToString("thumb%04d.jpg", int(k));
        page += "<TR>\n";
        page += "<TD><A HREF=" + full + "><IMG SRC=" + thumb + " WIDTH=64 HEIGHT=64></A></TD>\n";
        page += "<TD ALIGN=RIGHT>" + FormatToString("%d x %d<BR>%s bytes", width, height, CommaSeparate(m.Total()).c_str()) +
                "</TD>\n";
        page += SizeCell("mBits<BR>", m.bits) + SizeCell("Palletized<BR>", m.palette) +
                SizeCell("DDSurface<BR>", m.surface) + SizeCell("Texture<BR>A8R8G8B8<BR>", m.texture);
        page += FlagCell("Volatile", image->mIsVolatile) + FlagCell("Forced", image->mForcedAlphaFlags) +
                FlagCell("HasAlpha", image->mHasAlpha) + FlagCell("HasTrans", image->mHasTrans);
        page += SizeCell("NativeAlpha<BR>", m.nativeAlpha) + SizeCell("RLAlpha<BR>", m.rlAlpha) +
                SizeCell("RLAdditive<BR>", m.rlAdditive);
        page += "<TD>" + image->mFilePath + "</TD>\n";
        page += "</TR>\n";

        const uint32_t* bits = width > 0 && height > 0 ? image->GetBits() : nullptr;
        if (!bits) continue; // an image that cannot be saved is left out
        ImageLib::Image small(64, 64);
        for (int row = 0; row < 64; ++row)
            for (int column = 0; column < 64; ++column) {
                const int sx = int(width * (column + 0.5)) / 64;
                const int sy = int(height * (row + 0.5)) / 64;
                small.GetBits()[row * 64 + column] = bits[sy * width + sx];
            }
        ImageLib::WriteJPEGImage(Platform::ResolvePath(folder + "/" + thumb), small);
        ImageLib::Image copy(width, height);
        std::copy(bits, bits + size_t(width) * size_t(height), copy.GetBits());
        ImageLib::WritePNGImage(Platform::ResolvePath(folder + "/" + full), copy);
    }
    page += "<TD>Totals</TD>\n";
    for (int sum : {total, sums.bits, sums.palette, sums.surface, sums.texture})
        page += "<TD>" + CommaSeparate(sum) + "</TD>\n";
    for (int i = 0; i < 4; ++i) page += "<TD>&nbsp;</TD>\n";
    for (int sum : {sums.nativeAlpha, sums.rlAlpha, sums.rlAdditive}) page += "<TD>" + CommaSeparate(sum) + "</TD>\n";
    page += "<TD>&nbsp;</TD>\n";
    page += "</TABLE></CENTER></BODY></HTML>";
    std::fputs(page.c_str(), html);
    std::fclose(html);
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
