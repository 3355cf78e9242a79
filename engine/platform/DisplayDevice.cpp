#include "engine/platform/DisplayDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <mutex>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

#include "engine/platform/DisplayHooks.h"

namespace Kivo::Platform {

namespace {

// The start option's depth, and the hooks later displays are created with.
std::atomic<int> gDesktopDepth{32};
std::mutex gInstalledLock;
std::shared_ptr<DisplayHooks> gInstalledHooks;

std::shared_ptr<DisplayHooks> InstalledHooks() {
    std::lock_guard<std::mutex> lock(gInstalledLock);
    return gInstalledHooks;
}

// DD_OK, or the failure the hooks inject for this call.
DDResult CheckFault(const std::shared_ptr<DisplayHooks>& hooks, DisplayCall call) {
    return hooks ? hooks->CheckFault(call) : DD_OK;
}

DisplayDevice::Desktop DesktopThrough(const DisplayHooks* hooks) {
    DisplayDevice::Desktop desktop;
    desktop.depth = gDesktopDepth;
    if (hooks && hooks->GetDesktopOverride(desktop)) return desktop;
    SDL_DisplayMode mode;
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_GetDesktopDisplayMode(0, &mode) == 0) {
        desktop.width = mode.w;
        desktop.height = mode.h;
        desktop.refreshRate = mode.refresh_rate;
    }
    return desktop;
}

int BytesPerPixel(const PixelFormat& format) { return format.bitCount <= 16 ? 2 : 4; }

bool Inside(const SurfaceRect& r, int width, int height) {
    return r.width > 0 && r.height > 0 && r.x >= 0 && r.y >= 0 && r.x <= width - r.width &&
           r.y <= height - r.height;
}

uint32_t SdlFormat(const PixelFormat& format) {
    if (format == FormatForDepth(16)) return SDL_PIXELFORMAT_RGB565;
    if (format == FormatForDepth(15)) return SDL_PIXELFORMAT_RGB555;
    return SDL_PIXELFORMAT_RGB888;
}

} // namespace

PixelFormat FormatForDepth(int depth) {
    switch (depth) {
    case 32: return {32, 0xFF0000, 0xFF00, 0xFF};
    case 16: return {16, 0xF800, 0x07E0, 0x001F};
    case 15: return {16, 0x7C00, 0x03E0, 0x001F};
    default: return {depth, 0, 0, 0};
    }
}

// ---- Surface ----

// Rows are padded to 16 bytes, so code that ignores the pitch shows at once.
Surface::Surface(int width, int height, const PixelFormat& format, uint32_t caps)
    : mWidth(std::max(width, 0)), mHeight(std::max(height, 0)), mPitch((mWidth * BytesPerPixel(format) + 15) & ~15),
      mFormat(format), mCaps(caps), mPixels(size_t(mPitch) * size_t(mHeight) + 16) {}

DDResult Surface::Lock(SurfaceDesc& desc, uint32_t flags) {
    if (mLost) return DDERR_SURFACELOST;
    if (const DDResult fault = CheckFault(mHooks, DisplayCall::Lock)) return fault;
    ++mLockCount;
    if (mDevice && !(flags & DDLOCK_READONLY)) mDevice->PrimaryChanged();
    GetSurfaceDesc(desc);
    desc.pixels = mPixels.data();
    return DD_OK;
}

DDResult Surface::Unlock() {
    if (mLockCount == 0) return DDERR_NOTLOCKED;
    --mLockCount;
    return DD_OK;
}

DDResult Surface::GetSurfaceDesc(SurfaceDesc& desc) const {
    desc.flags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
    desc.width = mWidth;
    desc.height = mHeight;
    desc.pitch = mPitch;
    desc.backBufferCount = mBackBuffer ? 1 : 0;
    desc.caps = mCaps;
    desc.format = mFormat;
    desc.pixels = nullptr;
    return DD_OK;
}

uint32_t Surface::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= mWidth || y >= mHeight) return 0;
    const uint8_t* p = mPixels.data() + size_t(y) * size_t(mPitch);
    if (BytesPerPixel(mFormat) == 2) {
        uint16_t v;
        std::memcpy(&v, p + size_t(x) * 2, 2);
        return v;
    }
    uint32_t v;
    std::memcpy(&v, p + size_t(x) * 4, 4);
    return v;
}

void Surface::SetPixel(int x, int y, uint32_t value) {
    if (x < 0 || y < 0 || x >= mWidth || y >= mHeight) return;
    if (mDevice) mDevice->PrimaryChanged(SurfaceRect{x, y, 1, 1});
    uint8_t* p = mPixels.data() + size_t(y) * size_t(mPitch);
    if (BytesPerPixel(mFormat) == 2) {
        const uint16_t v = uint16_t(value);
        std::memcpy(p + size_t(x) * 2, &v, 2);
    } else {
        std::memcpy(p + size_t(x) * 4, &value, 4);
    }
}

namespace {

// Eight bytes alike, compared without a call.
inline bool SameWord(const uint8_t* a, const uint8_t* b) {
    uint64_t x, y;
    std::memcpy(&x, a, 8);
    std::memcpy(&y, b, 8);
    return x == y;
}

#if defined(__x86_64__) || defined(__i386__)
#define KIVO_ROW_AVX2 __attribute__((target("avx2")))

bool RowsAvx2() {
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return has;
}

// The first and last byte where a and b differ, 32 at a time; false when none does.
KIVO_ROW_AVX2 bool DifferingBytesAvx2(const uint8_t* a, const uint8_t* b, size_t bytes, size_t& first, size_t& last) {
    auto differs = [&](size_t at) KIVO_ROW_AVX2 {
        const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(a + at));
        const __m256i y = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b + at));
        return ~uint32_t(_mm256_movemask_epi8(_mm256_cmpeq_epi8(x, y)));
    };
    size_t at = 0;
    for (;; at += 32) {
        if (at + 32 > bytes) {
            while (at < bytes && a[at] == b[at]) ++at;
            if (at == bytes) return false;
            break;
        }
        if (const uint32_t mask = differs(at)) {
            at += size_t(__builtin_ctz(mask));
            break;
        }
    }
    first = at;
    size_t end = bytes;
    for (;;) {
        if (end < first + 32) {
            while (a[end - 1] == b[end - 1]) --end;
            break;
        }
        if (const uint32_t mask = differs(end - 32)) {
            end -= size_t(__builtin_clz(mask));
            break;
        }
        end -= 32;
    }
    last = end - 1;
    return true;
}
#endif

} // namespace

void Surface::CopyRow(uint8_t* destRow, const uint8_t* srcRow, int x, int y, int width, int bpp) {
    uint8_t* to = destRow + size_t(x) * size_t(bpp);
    const size_t bytes = size_t(width) * size_t(bpp);
    if (!mDevice) {
        std::memcpy(to, srcRow, bytes);
        return;
    }
    // Only what differs is copied, and only its span needs presenting: the differing
    // span, to whole words, found in long steps, then in words; the row is read once.
#if defined(KIVO_ROW_AVX2)
    if (RowsAvx2()) {
        // The same span: from the word holding the first differing byte, to the end of
        // the word (counted back from the row's end) holding the last.
        size_t firstByte, lastByte;
        if (!DifferingBytesAvx2(to, srcRow, bytes, firstByte, lastByte)) return;
        const size_t first = firstByte & ~size_t(7);
        const size_t last = bytes - (bytes - lastByte - 1) / 8 * 8;
        std::memcpy(to + first, srcRow + first, last - first);
        const int left = x + int(first) / bpp, right = x + int((last + size_t(bpp) - 1) / size_t(bpp));
        mDevice->PrimaryChanged(SurfaceRect{left, y, right - left, 1});
        return;
    }
#endif
    constexpr size_t kStep = 256;
    size_t first = 0, last = bytes;
    while (first + kStep <= bytes && std::memcmp(to + first, srcRow + first, kStep) == 0) first += kStep;
    while (first + 8 <= bytes && SameWord(to + first, srcRow + first)) first += 8;
    if (first + 8 > bytes && std::memcmp(to + first, srcRow + first, bytes - first) == 0) return;
    while (last >= first + kStep && std::memcmp(to + last - kStep, srcRow + last - kStep, kStep) == 0) last -= kStep;
    while (last >= first + 8 && SameWord(to + last - 8, srcRow + last - 8)) last -= 8;
    std::memcpy(to + first, srcRow + first, last - first);
    const int left = x + int(first) / bpp, right = x + int((last + size_t(bpp) - 1) / size_t(bpp));
    mDevice->PrimaryChanged(SurfaceRect{left, y, right - left, 1});
}

DDResult Surface::Blt(const SurfaceRect* destRect, Surface* source, const SurfaceRect* srcRect, uint32_t flags) {
    if (!source) return DDERR_INVALIDPARAMS;
    if (mLost || source->mLost) return DDERR_SURFACELOST;
    if (const DDResult fault = CheckFault(mHooks, DisplayCall::Blt)) return fault;
    if (!(source->mFormat == mFormat)) return DDERR_INVALIDPIXELFORMAT;
    const SurfaceRect d = destRect ? *destRect : SurfaceRect{0, 0, mWidth, mHeight};
    const SurfaceRect s = srcRect ? *srcRect : SurfaceRect{0, 0, source->mWidth, source->mHeight};
    if (!Inside(d, mWidth, mHeight) || !Inside(s, source->mWidth, source->mHeight)) return DDERR_INVALIDRECT;

    const bool keyed = (flags & DDBLT_KEYSRC) != 0 && source->mHasColorKey;
    const bool sameSize = d.width == s.width && d.height == s.height;
    // Overlapping copies within one surface read from a copy of the source.
    std::vector<uint8_t> copy;
    const uint8_t* srcPixels = source->mPixels.data();
    if (source == this) {
        copy.assign(mPixels.begin(), mPixels.end());
        srcPixels = copy.data();
    }
    const int bpp = BytesPerPixel(mFormat);
    for (int y = 0; y < d.height; ++y) {
        const int sy = s.y + (sameSize ? y : int(int64_t(y) * s.height / d.height));
        const uint8_t* srcRow = srcPixels + size_t(sy) * size_t(source->mPitch);
        uint8_t* destRow = mPixels.data() + size_t(d.y + y) * size_t(mPitch);
        if (sameSize && !keyed) {
            CopyRow(destRow, srcRow + size_t(s.x) * bpp, d.x, d.y + y, d.width, bpp);
            continue;
        }
        for (int x = 0; x < d.width; ++x) {
            const int sx = s.x + (sameSize ? x : int(int64_t(x) * s.width / d.width));
            uint32_t v = 0;
            std::memcpy(&v, srcRow + size_t(sx) * bpp, size_t(bpp));
            if (keyed && v >= source->mColorKeyLow && v <= source->mColorKeyHigh) continue;
            std::memcpy(destRow + size_t(d.x + x) * bpp, &v, size_t(bpp));
        }
    }
    if (mDevice) {
        if (!sameSize || keyed) mDevice->PrimaryChanged(d);
        mDevice->mPresentPending = true;
    }
    return DD_OK;
}

DDResult Surface::SetColorKey(uint32_t flags, uint32_t low, uint32_t high) {
    if (flags != DDCKEY_SRCBLT) return DDERR_UNSUPPORTED;
    mHasColorKey = true;
    mColorKeyLow = low;
    mColorKeyHigh = high;
    return DD_OK;
}

bool Surface::GetColorKey(uint32_t& low, uint32_t& high) const {
    low = mColorKeyLow;
    high = mColorKeyHigh;
    return mHasColorKey;
}

DDResult Surface::Flip() {
    if (!mBackBuffer) return DDERR_NOTFLIPPABLE;
    if (mLost || mBackBuffer->mLost) return DDERR_SURFACELOST;
    if (const DDResult fault = CheckFault(mHooks, DisplayCall::Flip)) return fault;
    // The back buffer's picture is copied rather than exchanged, so that only what
    // changed since the last frame needs presenting; the caller draws the next
    // frame whole into the back buffer either way.
    const int bpp = BytesPerPixel(mFormat);
    for (int y = 0; y < mHeight && y < mBackBuffer->mHeight; ++y)
        CopyRow(mPixels.data() + size_t(y) * size_t(mPitch), mBackBuffer->mPixels.data() + size_t(y) * size_t(mBackBuffer->mPitch),
                0, y, std::min(mWidth, mBackBuffer->mWidth), bpp);
    if (mDevice) {
        mDevice->mPresentPending = true;
        return mDevice->Present();
    }
    return DD_OK;
}

// ---- DisplayDevice ----

struct DisplayDevice::Presenter {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool ownsRenderer = false;
    SDL_Texture* texture = nullptr;
    int textureWidth = 0;
    int textureHeight = 0;
    uint32_t textureFormat = 0;
    uint32_t windowId = 0;
    // A software renderer draws into the window's own surface, which keeps its
    // picture from one present to the next while it keeps its size: there only
    // what changed needs copying again.
    bool keepsPicture = false;
    bool pictureShown = false; // the window's surface holds the whole texture
    int shownWidth = 0;
    int shownHeight = 0;
    // There the picture goes into the window's surface itself, without the texture,
    // while the surface has the picture's size and format: one copy of what changed
    // instead of two, and only those rectangles reach the window.
    bool straight = false;          // the last present went that way
    SDL_Surface* straightSurface = nullptr; // the surface it wrote, which holds the whole picture
    bool textureStale = false;      // the texture missed what went that way
    std::vector<SDL_Rect> rects;

    ~Presenter() {
        // A window destroyed under us took its renderer along; touch nothing then.
        if (!window || SDL_GetWindowFromID(windowId) != window) return;
        if (texture) SDL_DestroyTexture(texture);
        if (ownsRenderer && renderer) SDL_DestroyRenderer(renderer);
    }
};

DisplayDevice::StraightResult DisplayDevice::PresentStraight(Presenter& p, const Surface& primary,
                                                             const std::vector<SurfaceRect>& changed, bool whole,
                                                             uint32_t format) {
    SDL_Surface* surface = SDL_GetWindowSurface(p.window);
    if (!surface || surface->w != primary.mWidth || surface->h != primary.mHeight || surface->format->format != format)
        return StraightResult::NotHere;
    // The surface holds the last picture while it is the one written last time.
    const bool partly = !whole && p.straight && p.straightSurface == surface;
    p.rects.clear();
    if (partly) {
        for (const SurfaceRect& r : changed) p.rects.push_back(SDL_Rect{r.x, r.y, r.width, r.height});
    } else {
        p.rects.push_back(SDL_Rect{0, 0, primary.mWidth, primary.mHeight});
    }
    p.straight = false;
    p.straightSurface = nullptr;
    p.textureStale = true;
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return StraightResult::Failed;
    const size_t bpp = size_t(BytesPerPixel(primary.mFormat));
    for (const SDL_Rect& r : p.rects) {
        const uint8_t* from = primary.mPixels.data() + size_t(r.y) * size_t(primary.mPitch) + size_t(r.x) * bpp;
        auto* to = static_cast<uint8_t*>(surface->pixels) + size_t(r.y) * size_t(surface->pitch) + size_t(r.x) * bpp;
        for (int y = 0; y < r.h; ++y)
            std::memcpy(to + size_t(y) * size_t(surface->pitch), from + size_t(y) * size_t(primary.mPitch), size_t(r.w) * bpp);
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    if (!p.rects.empty() && SDL_UpdateWindowSurfaceRects(p.window, p.rects.data(), int(p.rects.size())) != 0)
        return StraightResult::Failed;
    p.straight = true;
    p.straightSurface = surface;
    return StraightResult::Shown;
}

DisplayDevice::DisplayDevice() = default;

DisplayDevice::~DisplayDevice() {
    if (std::shared_ptr<Surface> primary = mPrimary.lock()) primary->mDevice = nullptr;
}

DDResult DisplayDevice::Create(std::unique_ptr<DisplayDevice>& out) {
    out.reset();
    std::shared_ptr<DisplayHooks> hooks = InstalledHooks();
    if (const DDResult fault = CheckFault(hooks, DisplayCall::Create)) return fault;
    out.reset(new DisplayDevice());
    out->mHooks = std::move(hooks);
    out->mFormat = FormatForDepth(out->GetDesktopSeen().depth);
    return DD_OK;
}

DDResult DisplayDevice::SetCooperativeLevel(uint32_t windowId, uint32_t flags) {
    if (const DDResult fault = CheckFault(mHooks, DisplayCall::SetCooperativeLevel)) return fault;
    if (windowId != 0 && (SDL_WasInit(SDL_INIT_VIDEO) == 0 || !SDL_GetWindowFromID(windowId)))
        return DDERR_INVALIDPARAMS;
    mWindowId = windowId;
    mFullScreen = (flags & DDSCL_FULLSCREEN) != 0;
    if (!mFullScreen) {
        mModeWidth = mModeHeight = 0;
        mFormat = FormatForDepth(GetDesktopSeen().depth);
    }
    return DD_OK;
}

DDResult DisplayDevice::SetDisplayMode(int width, int height, int depth) {
    if (!mFullScreen) return DDERR_NOEXCLUSIVEMODE;
    if (const DDResult fault = CheckFault(mHooks, DisplayCall::SetDisplayMode)) return fault;
    if (width <= 0 || height <= 0 || (depth != 16 && depth != 32 && depth != 15)) return DDERR_INVALIDMODE;
    // A 16-bit mode keeps the 555 layout when the start option asked for it.
    mFormat = FormatForDepth(depth == 16 && GetDesktopSeen().depth == 15 ? 15 : depth);
    mModeWidth = width;
    mModeHeight = height;
    if (mWindowId != 0) {
        SDL_Window* window = SDL_GetWindowFromID(mWindowId);
        if (!window || SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) return DDERR_INVALIDMODE;
    }
    return DD_OK;
}

DDResult DisplayDevice::RestoreDisplayMode() {
    if (mModeWidth == 0) return DD_OK;
    mModeWidth = mModeHeight = 0;
    mFormat = FormatForDepth(GetDesktopSeen().depth);
    if (SDL_Window* window = mWindowId ? SDL_GetWindowFromID(mWindowId) : nullptr) SDL_SetWindowFullscreen(window, 0);
    return DD_OK;
}

DDResult DisplayDevice::CreateSurface(const SurfaceDesc& desc, std::shared_ptr<Surface>& out) {
    out.reset();
    if (const DDResult fault = CheckFault(mHooks, DisplayCall::CreateSurface)) return fault;
    if (!(desc.flags & DDSD_CAPS)) return DDERR_INVALIDPARAMS;

    if (desc.caps & DDSCAPS_PRIMARYSURFACE) {
        if (mPrimary.lock()) return DDERR_INVALIDPARAMS;
        int width = mModeWidth;
        int height = mModeHeight;
        if (width == 0) {
            const Desktop desktop = GetDesktopSeen();
            width = desktop.width;
            height = desktop.height;
            if (mWindowId != 0)
                if (SDL_Window* window = SDL_GetWindowFromID(mWindowId)) SDL_GetWindowSize(window, &width, &height);
        }
        if (mWindowId != 0 && !mPresenter) {
            SDL_Window* window = SDL_GetWindowFromID(mWindowId);
            if (!window) return DDERR_INVALIDPARAMS;
            auto presenter = std::make_unique<Presenter>();
            presenter->window = window;
            presenter->windowId = mWindowId;
            presenter->renderer = SDL_GetRenderer(window);
            if (!presenter->renderer) {
                // SDL's software renderer draws into the window's surface, which SDL would
                // otherwise back with an OpenGL texture, loading the GL driver (tens of
                // megabytes under Mesa) for a picture the X server shows as well without it.
                const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
                if (driver && SDL_strcasecmp(driver, "software") == 0)
                    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
                presenter->renderer = SDL_CreateRenderer(window, -1, 0);
                if (!presenter->renderer) presenter->renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
                if (!presenter->renderer) return DDERR_NODIRECTDRAWHW;
                presenter->ownsRenderer = true;
            }
            SDL_RendererInfo info{};
            presenter->keepsPicture =
                SDL_GetRendererInfo(presenter->renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
            mPresenter = std::move(presenter);
        }
        auto primary = std::make_shared<Surface>(width, height, mFormat, desc.caps);
        primary->mDevice = this;
        primary->mHooks = mHooks;
        if ((desc.caps & DDSCAPS_FLIP) && desc.backBufferCount > 0) {
            primary->mBackBuffer = std::make_shared<Surface>(width, height, mFormat, DDSCAPS_BACKBUFFER);
            primary->mBackBuffer->mHooks = mHooks;
        }
        mPrimary = primary;
        mAllChanged = true; // a new window texture starts from the whole picture
        mChanged.clear();
        out = std::move(primary);
        return DD_OK;
    }

    if (!(desc.flags & DDSD_WIDTH) || !(desc.flags & DDSD_HEIGHT) || desc.width <= 0 || desc.height <= 0)
        return DDERR_INVALIDPARAMS;
    // Bounded like a video card's largest surface, so a bad size is an error, not an abort.
    if (desc.width > 16384 || desc.height > 16384) return DDERR_OUTOFVIDEOMEMORY;
    out = std::make_shared<Surface>(desc.width, desc.height, mFormat, desc.caps);
    out->mHooks = mHooks;
    return DD_OK;
}

DDResult DisplayDevice::CreateClipper() { return CheckFault(mHooks, DisplayCall::CreateClipper); }

DDResult DisplayDevice::GetMonitorFrequency(unsigned& hertz) {
    if (const DDResult fault = CheckFault(mHooks, DisplayCall::GetMonitorFrequency)) return fault;
    const int rate = GetDesktopSeen().refreshRate;
    if (rate <= 0) return DDERR_UNSUPPORTED;
    hertz = unsigned(rate);
    return DD_OK;
}

DDResult DisplayDevice::GetScanLine(unsigned&) { return DDERR_UNSUPPORTED; }

DDResult DisplayDevice::WaitForVerticalBlank() { return DD_OK; }

void DisplayDevice::PrimaryChanged() {
    mAllChanged = true;
    mChanged.clear();
    mPresentPending = true;
}

void DisplayDevice::PrimaryChanged(const SurfaceRect& rect) {
    mPresentPending = true;
    if (mAllChanged) return;
    // A row that continues the rectangle above, overlapping its span, widens that rectangle.
    for (SurfaceRect& r : mChanged) {
        if (r.y + r.height == rect.y && rect.height == 1 && rect.x < r.x + r.width && r.x < rect.x + rect.width) {
            const int left = std::min(r.x, rect.x), right = std::max(r.x + r.width, rect.x + rect.width);
            r.x = left;
            r.width = right - left;
            ++r.height;
            return;
        }
    }
    // Past a few dozen rectangles one update of the whole is cheaper than many small ones.
    if (mChanged.size() >= 64) {
        PrimaryChanged();
        return;
    }
    mChanged.push_back(rect);
}

bool DisplayDevice::IsPresentPending() const { return mPresentPending; }

DDResult DisplayDevice::Present() {
    std::shared_ptr<Surface> primary = mPrimary.lock();
    if (!primary) return DDERR_SURFACELOST;
    if (primary->mLost) return DDERR_SURFACELOST;
    if (const DDResult fault = CheckFault(mHooks, DisplayCall::Present)) {
        primary->mLost = true;
        return fault;
    }
    mPresentPending = false;
    SurfaceDesc desc;
    primary->GetSurfaceDesc(desc);
    desc.pixels = primary->mPixels.data();
    if (mHooks) mHooks->NotifyFrame(desc);
    // Whatever happens below, a failure loses the primary and a new one starts whole.
    std::vector<SurfaceRect> changed;
    changed.swap(mChanged);
    const bool whole = mAllChanged;
    mAllChanged = false;
    if (!mPresenter) return DD_OK;

    Presenter& p = *mPresenter;
    if (SDL_GetWindowFromID(p.windowId) != p.window) {
        primary->mLost = true;
        return DDERR_SURFACELOST;
    }
    const uint32_t format = SdlFormat(primary->mFormat);
    if (p.keepsPicture) {
        const StraightResult straight = PresentStraight(p, *primary, changed, whole, format);
        if (straight == StraightResult::Shown) return DD_OK;
        if (straight == StraightResult::Failed) {
            primary->mLost = true;
            mAllChanged = true;
            return DDERR_SURFACELOST;
        }
    }
    const bool wasStraight = p.straight;
    p.straight = false;
    p.straightSurface = nullptr;
    const bool fresh = !p.texture || p.textureWidth != primary->mWidth || p.textureHeight != primary->mHeight ||
                       p.textureFormat != format;
    if (fresh) {
        if (p.texture) SDL_DestroyTexture(p.texture);
        p.texture = SDL_CreateTexture(p.renderer, format, SDL_TEXTUREACCESS_STREAMING, primary->mWidth,
                                      primary->mHeight);
        p.textureWidth = primary->mWidth;
        p.textureHeight = primary->mHeight;
        p.textureFormat = format;
        SDL_RenderSetLogicalSize(p.renderer, primary->mWidth, primary->mHeight);
    }
    bool updated = p.texture != nullptr;
    // What went straight to the window passed the texture by: it takes the whole again.
    const bool stale = p.textureStale || wasStraight;
    p.textureStale = false;
    if (updated && (whole || fresh || stale)) {
        updated = SDL_UpdateTexture(p.texture, nullptr, primary->mPixels.data(), primary->mPitch) == 0;
    } else {
        // The texture holds the last picture: only what changed since goes up.
        const int bpp = BytesPerPixel(primary->mFormat);
        for (const SurfaceRect& r : changed) {
            const SDL_Rect area{r.x, r.y, r.width, r.height};
            const uint8_t* from = primary->mPixels.data() + size_t(r.y) * size_t(primary->mPitch) + size_t(r.x) * size_t(bpp);
            if (updated && SDL_UpdateTexture(p.texture, &area, from, primary->mPitch) != 0) updated = false;
        }
    }
    // The texture fills the whole output when the output has its size: nothing to clear around it.
    int outputWidth = 0, outputHeight = 0;
    const bool covers = SDL_GetRendererOutputSize(p.renderer, &outputWidth, &outputHeight) == 0 &&
                        outputWidth == p.textureWidth && outputHeight == p.textureHeight;
    // Where the output keeps the last picture at the texture's size, the changed
    // rectangles are copied to the same places, pixel for pixel.
    const bool partly = p.keepsPicture && covers && p.pictureShown && !whole && !fresh && !stale && p.shownWidth == outputWidth &&
                        p.shownHeight == outputHeight;
    bool copied = updated;
    if (copied && partly) {
        for (const SurfaceRect& r : changed) {
            const SDL_Rect area{r.x, r.y, r.width, r.height};
            if (SDL_RenderCopy(p.renderer, p.texture, &area, &area) != 0) copied = false;
        }
    } else if (copied) {
        copied = (covers || SDL_RenderClear(p.renderer) == 0) && SDL_RenderCopy(p.renderer, p.texture, nullptr, nullptr) == 0;
    }
    p.pictureShown = copied && covers;
    p.shownWidth = outputWidth;
    p.shownHeight = outputHeight;
    if (!copied) {
        primary->mLost = true;
        mAllChanged = true;
        return DDERR_SURFACELOST;
    }
    SDL_RenderPresent(p.renderer);
    return DD_OK;
}

DisplayDevice::Desktop DisplayDevice::GetDesktop() { return DesktopThrough(InstalledHooks().get()); }

DisplayDevice::Desktop DisplayDevice::GetDesktopSeen() const { return DesktopThrough(mHooks.get()); }

void DisplayDevice::SetDesktopDepth(int depth) { gDesktopDepth = depth; }

void DisplayDevice::InstallHooks(std::shared_ptr<DisplayHooks> hooks) {
    std::lock_guard<std::mutex> lock(gInstalledLock);
    gInstalledHooks = std::move(hooks);
}

} // namespace Kivo::Platform
