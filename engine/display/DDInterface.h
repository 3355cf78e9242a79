#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "engine/display/NativeDisplay.h"
#include "engine/foundation/CriticalSection.h"
#include "engine/foundation/Ratio.h"
#include "engine/graphics/Rect.h"
#include "engine/platform/DisplayDevice.h"

namespace Kivo {

class D3DInterface;
class D3DTester;
class DDImage;
class Image;
class KivoAppBase;
class MemoryImage;

using DDSurface = std::shared_ptr<Platform::Surface>;

// Result codes of the display's initialisation.
enum DDInterfaceResult {
    RESULT_OK = 0,
    RESULT_FAIL = 1,
    RESULT_DD_CREATE_FAIL = 2,
    RESULT_SURFACE_FAIL = 3,
    RESULT_EXCLUSIVE_FAIL = 4,
    RESULT_DISPCHANGE_FAIL = 5,
    RESULT_INVALID_COLORDEPTH = 6,
    RESULT_3D_FAIL = 7,
};

// Set by every CreateSurface from the primary's masks: blue < green < red.
extern bool gDisplayIsRGBOrder;
// The renderer's last failure; empty while 3-D drawing works.
extern std::string gDirect3DErrorText;

// The symbolic name of a display, 3-D or sound result; other values in hex.
std::string GetDirectXErrorString(uint32_t result);

// The application's one display: the display object and its surfaces, the screen
// image every frame is drawn into, its presentation, and the software cursor.
class DDInterface : public NativeDisplay {
public:
    KivoAppBase* mApp;
    std::unique_ptr<D3DInterface> mD3D;
    std::unique_ptr<D3DTester> mTester; // made by the first Decide3D that runs the test
    bool mIs3D = false;
    // Draw through the render device whatever the test says ("-3d=force"); no choice is stored.
    bool mForce3D = false;
    // Re-entrant. Guards initialisation, surfaces, the set of live images, the
    // screen image, every presentation and the cursor, and the application's image
    // set and shared-image map.
    CriticalSection mDisplayLock;
    std::atomic<bool> mPresenting{false}; // read without the lock by SetCursorPos
    std::unique_ptr<Platform::DisplayDevice> mDirectDraw;
    DDSurface mPrimarySurface;
    DDSurface mBackBuffer;
    DDSurface mDrawSurface;
    int mWidth = 0;
    int mHeight = 0;
    Ratio mAspectRatio;
    int mDesktopWidth = 0;
    int mDesktopHeight = 0;
    Ratio mDesktopAspectRatio;
    bool mAspectCorrected = false;
    int mDisplayWidth = 0;
    int mDisplayHeight = 0;
    Ratio mDisplayAspectRatio;
    Rect mPresentationRect;
    std::vector<Rect> mChangedAreas;
    bool mChangedKnown = false;
    const void* mPresentedPrimary = nullptr; // the surfaces the last present went between
    const void* mPresentedDraw = nullptr;
    int mFullscreenBits = 0;
    unsigned mRefreshRate = 60;
    unsigned mMillisecondsPerFrame = 16;
    int mVSyncFailCount = 0;
    // Saturation tables per channel: entry i = min(i, channel maximum), 2 * max + 1 entries.
    std::unique_ptr<int[]> mRedClampTable;
    std::unique_ptr<int[]> mGreenClampTable;
    std::unique_ptr<int[]> mBlueClampTable;
    bool mInitialized = false;
    uint32_t mWindow = 0; // the main window's id; 0 for none (headless)
    bool mIsWindowed = true;
    std::unique_ptr<DDImage> mScreenImage;
    std::set<DDImage*> mLiveImages;
    bool mVideoMemoryDraw = false;
    int mCursorAreaWidth = 64;
    int mCursorAreaHeight = 64;
    // Written by the cursor thread too, without the lock.
    std::atomic<int> mCursorX{0};
    std::atomic<int> mCursorY{0};
    std::atomic<int> mCursorDrawnX{0};
    std::atomic<int> mCursorDrawnY{0};
    Image* mCursorImage = nullptr; // not owned; none: no software cursor
    bool mCursorAreaSaved = false;
    DDSurface mOldCursorArea;
    DDSurface mNewCursorArea;
    std::unique_ptr<DDImage> mOldCursorAreaImage;
    std::unique_ptr<DDImage> mNewCursorAreaImage;
    std::string mErrorText;
    bool mSoftwareCursorActive = false;

    explicit DDInterface(KivoAppBase* app);
    DDInterface(const DDInterface&) = delete;
    DDInterface& operator=(const DDInterface&) = delete;
    ~DDInterface() override;

    // (Re)initialises the display on the window (its id; 0 runs without one).
    int Init(uint32_t window, bool isWindowed);
    void Cleanup();
    Platform::DDResult CreateSurface(const Platform::SurfaceDesc& desc, DDSurface& surface);
    static void ClearSurface(Platform::Surface* surface);
    bool Decide3D(uint32_t window);
    void SetVideoMemoryDraw(bool videoMemory);
    DDImage* GetScreenImage() const { return mScreenImage.get(); }
    void AddDDImage(DDImage* image);
    // Removing an image that is not in the set does nothing.
    void RemoveDDImage(DDImage* image);
    // Drops the image's 3-D texture data.
    void Remove3DData(MemoryImage* image);
    // One picture in 3-D: the device's picture comes into the draw surface before
    // the memory side reads or writes it, and what the memory side wrote goes back
    // before the device draws again. Other surfaces, or no 3-D, do nothing.
    void Sync3DPicture(Platform::Surface* surface);
    void Picture3DWritten(Platform::Surface* surface, const Platform::SurfaceRect* rect);
    // False for success codes; a failure writes ErrorText as "operation: name".
    bool CheckResult(Platform::DDResult result, const char* operation);
    static std::string ResultToString(int result);
    const int* GetClampTable(int channel) const;

    // Presents the draw buffer with the cursor; false: the display is lost.
    bool Redraw();
    // The screen areas drawn since the last present: the next present alone copies only
    // those (a window without a software cursor, unscaled); any other copies the whole.
    void SetChangedAreas(const std::vector<Rect>& areas);
    bool SamePicture();
    int mPresentCount = 0; // presents that reached the primary
    bool mCheckPresents = false; // each window present compares the primary with the drawn picture
    int mPresentMismatches = 0;
    bool SetCursorImage(Image* image);
    // Cursor thread: moves the drawn cursor at once unless a presentation runs.
    void SetCursorPos(int x, int y);
    // Main thread, every loop step: shows what the cursor thread drew on the
    // primary surface since the last presentation. False: the display is lost.
    bool PresentPending();

    void RestoreCursorArea(Platform::Surface* surface, bool screenCoordinates);
    void DrawCursor(Platform::Surface* surface, bool screenCoordinates);
    void MoveCursor(Platform::Surface* surface, bool screenCoordinates, int x, int y);

private:
    void SetPixelFormat(const Platform::PixelFormat& format);
    void CorrectAspect();
    Platform::DDResult SplitBlt(const Platform::SurfaceRect& dest);
    Platform::DDResult PresentBlt(Platform::Surface* dest, const Platform::SurfaceRect* destRect,
                                  const Platform::SurfaceRect* srcRect);
    // Brings the memory pixels of the image bound to that surface onto it first.
    void SyncSurface(Platform::Surface* surface);
    // Something wrote the surface directly: the bound image's memory side is stale.
    void SurfaceWritten(Platform::Surface* surface);
    DDImage* ImageOf(Platform::Surface* surface) const;
    Platform::DDResult SurfaceBlt(Platform::Surface* dest, const Rect& destRect, Platform::Surface* source,
                                  const Rect& srcRect);
    void DrawCursorInto(DDImage* image, int x, int y);
};

} // namespace Kivo
