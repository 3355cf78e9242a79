#pragma once

// A DirectDraw-shaped display of our own: a display object and surfaces of raw
// memory in the display's pixel format. The primary surface is shown through one
// window, renderer and streaming texture of the same format; everything else is
// plain memory, so the display code above it runs headless and under tests.

#include "engine/platform/LargePages.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Kivo::Platform {

class DisplayHooks;

// Results keep the numbers of the interface the display code was written for, so
// its error names and tests read the same.
using DDResult = uint32_t;
inline constexpr DDResult DD_OK = 0;
inline constexpr DDResult DDERR_GENERIC = 0x80004005;
inline constexpr DDResult DDERR_INVALIDPARAMS = 0x80070057;
inline constexpr DDResult DDERR_OUTOFMEMORY = 0x8007000E;
inline constexpr DDResult DDERR_UNSUPPORTED = 0x80004001;
inline constexpr DDResult DDERR_INVALIDMODE = 0x88760000 | 120;
inline constexpr DDResult DDERR_INVALIDPIXELFORMAT = 0x88760000 | 145;
inline constexpr DDResult DDERR_INVALIDRECT = 0x88760000 | 150;
inline constexpr DDResult DDERR_NOEXCLUSIVEMODE = 0x88760000 | 225;
inline constexpr DDResult DDERR_NOTFOUND = 0x88760000 | 255;
inline constexpr DDResult DDERR_OUTOFVIDEOMEMORY = 0x88760000 | 380;
inline constexpr DDResult DDERR_SURFACELOST = 0x88760000 | 450;
inline constexpr DDResult DDERR_VERTICALBLANKINPROGRESS = 0x88760000 | 537;
inline constexpr DDResult DDERR_NODIRECTDRAWHW = 0x88760000 | 563;
inline constexpr DDResult DDERR_NOTFLIPPABLE = 0x88760000 | 582;
inline constexpr DDResult DDERR_NOTLOCKED = 0x88760000 | 584;

inline bool Failed(DDResult result) { return (result & 0x80000000u) != 0; }

// Surface capabilities.
inline constexpr uint32_t DDSCAPS_BACKBUFFER = 0x4;
inline constexpr uint32_t DDSCAPS_COMPLEX = 0x8;
inline constexpr uint32_t DDSCAPS_FLIP = 0x10;
inline constexpr uint32_t DDSCAPS_OFFSCREENPLAIN = 0x40;
inline constexpr uint32_t DDSCAPS_PRIMARYSURFACE = 0x200;
inline constexpr uint32_t DDSCAPS_SYSTEMMEMORY = 0x800;
inline constexpr uint32_t DDSCAPS_3DDEVICE = 0x2000;
inline constexpr uint32_t DDSCAPS_VIDEOMEMORY = 0x4000;

// Description flags.
inline constexpr uint32_t DDSD_CAPS = 0x1;
inline constexpr uint32_t DDSD_HEIGHT = 0x2;
inline constexpr uint32_t DDSD_WIDTH = 0x4;
inline constexpr uint32_t DDSD_BACKBUFFERCOUNT = 0x20;
inline constexpr uint32_t DDSD_PIXELFORMAT = 0x1000;

// Cooperative levels, lock, blit and colour-key flags.
inline constexpr uint32_t DDSCL_FULLSCREEN = 0x1;
inline constexpr uint32_t DDSCL_NORMAL = 0x8;
inline constexpr uint32_t DDSCL_EXCLUSIVE = 0x10;
inline constexpr uint32_t DDLOCK_WAIT = 0x1;
inline constexpr uint32_t DDLOCK_READONLY = 0x10;
inline constexpr uint32_t DDLOCK_WRITEONLY = 0x20;
inline constexpr uint32_t DDBLT_KEYSRC = 0x8000;
inline constexpr uint32_t DDBLT_WAIT = 0x1000000;
inline constexpr uint32_t DDCKEY_SRCBLT = 0x8;

struct PixelFormat {
    int bitCount = 0;
    uint32_t redMask = 0;
    uint32_t greenMask = 0;
    uint32_t blueMask = 0;

    bool operator==(const PixelFormat&) const = default;
};

// 32 gives x8r8g8b8, 16 gives 565, 15 gives 555 (reported as 16 bits); any other
// depth gives that bit count without masks, which the display refuses.
PixelFormat FormatForDepth(int depth);

struct SurfaceRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// A surface's description: what to create, or what a lock or query returns.
struct SurfaceDesc {
    uint32_t flags = 0; // DDSD_*: which request fields are set
    int width = 0;
    int height = 0;
    int pitch = 0; // bytes from one row to the next
    int backBufferCount = 0;
    uint32_t caps = 0;
    PixelFormat format;
    void* pixels = nullptr; // set by Lock only
};

class DisplayDevice;

// One surface: rows of raw pixels in the display format. Shared ownership stands
// for the reference counts callers keep on surfaces.
class Surface {
public:
    Surface(int width, int height, const PixelFormat& format, uint32_t caps);
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    // Locks nest; the pixels stay where they are, so a lock never moves them.
    DDResult Lock(SurfaceDesc& desc, uint32_t flags);
    DDResult Unlock();
    DDResult GetSurfaceDesc(SurfaceDesc& desc) const;
    // Copies srcRect of source into destRect (nearest-neighbour when the sizes differ);
    // a null rectangle means the whole surface. With DDBLT_KEYSRC, source pixels
    // whose raw value lies within the source's colour key are skipped. Rectangles
    // must lie inside their surfaces: DDERR_INVALIDRECT otherwise.
    DDResult Blt(const SurfaceRect* destRect, Surface* source, const SurfaceRect* srcRect, uint32_t flags);
    DDResult SetColorKey(uint32_t flags, uint32_t low, uint32_t high);
    // False when no key is set.
    bool GetColorKey(uint32_t& low, uint32_t& high) const;
    // Primary surfaces with a back buffer: the back buffer's picture becomes the
    // primary's (copied; the back buffer keeps it) and is presented.
    DDResult Flip();
    std::shared_ptr<Surface> GetAttachedBackBuffer() const { return mBackBuffer; }

    int GetWidth() const { return mWidth; }
    int GetHeight() const { return mHeight; }
    int GetPitch() const { return mPitch; }
    const PixelFormat& GetFormat() const { return mFormat; }
    uint32_t GetCaps() const { return mCaps; }
    uint8_t* GetPixels() { return mPixels.data(); }
    const uint8_t* GetPixels() const { return mPixels.data(); }
    // The raw value at (x, y); 0 outside.
    uint32_t GetPixel(int x, int y) const;
    void SetPixel(int x, int y, uint32_t value);
    int GetLockCount() const { return mLockCount; }
    bool IsLost() const { return mLost; }
    void MarkLost() { mLost = true; }

private:
    friend class DisplayDevice;
    int mWidth;
    int mHeight;
    int mPitch;
    PixelFormat mFormat;
    uint32_t mCaps;
    LargeBlock mPixels;
    int mLockCount = 0;
    bool mHasColorKey = false;
    // Copies a row of bytes over this surface's row and tells the display, when
    // this is its primary, the span of the row whose pixels differed.
    void CopyRow(uint8_t* destRow, const uint8_t* srcRow, int x, int y, int width, int bpp);
    uint32_t mColorKeyLow = 0;
    uint32_t mColorKeyHigh = 0;
    bool mLost = false;
    DisplayDevice* mDevice = nullptr; // the primary's display, told when its picture changes
    std::shared_ptr<DisplayHooks> mHooks; // the creating display's; null in the program
    std::shared_ptr<Surface> mBackBuffer;
};

// Calls that a test can make fail (DisplayHooks).
enum class DisplayCall {
    Create,
    SetCooperativeLevel,
    SetDisplayMode,
    CreateSurface,
    CreateClipper,
    GetMonitorFrequency,
    Lock,
    Blt,
    Flip,
    Present,
};

// The display object. Presenting and everything that touches the window run on
// the main thread; surfaces may be drawn from any thread under the caller's lock.
class DisplayDevice {
public:
    // DirectDrawCreate: fails only by fault injection.
    static DDResult Create(std::unique_ptr<DisplayDevice>& out);
    ~DisplayDevice();
    DisplayDevice(const DisplayDevice&) = delete;
    DisplayDevice& operator=(const DisplayDevice&) = delete;

    // windowId 0: no window; the primary surface is then memory only.
    DDResult SetCooperativeLevel(uint32_t windowId, uint32_t flags);
    // Full screen is the desktop full screen, scaled to width x height.
    DDResult SetDisplayMode(int width, int height, int depth);
    DDResult RestoreDisplayMode();
    // Windowed primary: the window's size (the desktop's without a window), in
    // the desktop format; full screen: the display mode. Other surfaces take the
    // display's format; the description's format is not read.
    DDResult CreateSurface(const SurfaceDesc& desc, std::shared_ptr<Surface>& out);
    // Clippers hold nothing here: the primary is the window's own picture.
    DDResult CreateClipper();
    DDResult GetMonitorFrequency(unsigned& hertz);
    // There is no beam position: always DDERR_UNSUPPORTED.
    DDResult GetScanLine(unsigned& line);
    // Returns at once: nothing here blocks on the monitor.
    DDResult WaitForVerticalBlank();
    DDResult FlipToGDISurface() { return DD_OK; }
    // Sends the primary surface to the window. A failure loses the primary.
    DDResult Present();
    // The primary changed since the last Present (the cursor thread moves the
    // cursor on it and leaves the presenting to the main thread).
    bool IsPresentPending() const;
    const PixelFormat& GetDisplayFormat() const { return mFormat; }
    bool IsFullScreen() const { return mFullScreen; }
    uint32_t GetWindowId() const { return mWindowId; }
    std::shared_ptr<Surface> GetPrimary() const { return mPrimary.lock(); }

    // The desktop as the display sees it: SDL's when its video runs, else a
    // 1024 x 768 desktop at 60 Hz; the depth is the start option's (32 by default).
    struct Desktop {
        int width = 1024;
        int height = 768;
        int depth = 32;
        int refreshRate = 60; // 0: unknown
    };
    static Desktop GetDesktop();
    // The start option that picks the desktop depth (32, 16 or 15); tests also
    // pass depths the display refuses.
    static void SetDesktopDepth(int depth);
    // Tests: displays created from now on, and GetDesktop, go through these
    // hooks (shared with the surfaces they create); null installs none.
    static void InstallHooks(std::shared_ptr<DisplayHooks> hooks);
    DisplayHooks* GetHooks() const { return mHooks.get(); }

private:
    DisplayDevice();
    // The primary's picture changed: all of it, or the rectangle.
    void PrimaryChanged();
    void PrimaryChanged(const SurfaceRect& rect);
    // The desktop through this display's own hooks.
    Desktop GetDesktopSeen() const;
    friend class Surface;

    std::shared_ptr<DisplayHooks> mHooks; // null in the program

    struct Presenter;
    std::unique_ptr<Presenter> mPresenter;
    enum class StraightResult { NotHere, Shown, Failed };
    // A software renderer's window shown from the primary without its texture.
    static StraightResult PresentStraight(Presenter& p, const Surface& primary, const std::vector<SurfaceRect>& changed,
                                          bool whole, uint32_t format);
    uint32_t mWindowId = 0;
    bool mFullScreen = false;
    int mModeWidth = 0;
    int mModeHeight = 0;
    PixelFormat mFormat;
    std::weak_ptr<Surface> mPrimary;
    std::atomic<bool> mPresentPending{false};
    // What the window's texture lacks of the primary: the rectangles, or all of it.
    std::vector<SurfaceRect> mChanged;
    bool mAllChanged = true;
};

} // namespace Kivo::Platform
