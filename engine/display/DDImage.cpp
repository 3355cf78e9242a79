#include "engine/display/DDImage.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/app/KivoAppBase.h"
#include "engine/display/DDInterface.h"

namespace Kivo {

using namespace Platform;

namespace {

// 32-bit ARGB to the display format: each channel keeps its top bits, alpha goes.
struct Converter {
    int redBits, greenBits, blueBits, redShift, greenShift, blueShift;
    uint32_t redMask, greenMask, blueMask;

    Converter(const NativeDisplay& display, const PixelFormat& masks)
        : redBits(display.mRedBits), greenBits(display.mGreenBits), blueBits(display.mBlueBits),
          redShift(display.mRedShift), greenShift(display.mGreenShift), blueShift(display.mBlueShift),
          redMask(masks.redMask), greenMask(masks.greenMask), blueMask(masks.blueMask) {}

    static uint32_t Part(uint32_t p, int down, int shift, uint32_t mask) {
        if (down < 0 || down > 31 || shift < 0 || shift > 31) return 0;
        return ((p >> down) << shift) & mask;
    }
    uint32_t operator()(uint32_t p) const {
        return Part(p, 24 - redBits, redShift, redMask) | Part(p, 16 - greenBits, greenShift, greenMask) |
               Part(p, 8 - blueBits, blueShift, blueMask);
    }
};

uint8_t* Row(const SurfaceDesc& desc, int y) { return static_cast<uint8_t*>(desc.pixels) + size_t(y) * size_t(desc.pitch); }

void Put16(uint8_t* row, int x, uint32_t v) {
    const uint16_t w = uint16_t(v);
    std::memcpy(row + size_t(x) * 2, &w, 2);
}
void Put32(uint8_t* row, int x, uint32_t v) { std::memcpy(row + size_t(x) * 4, &v, 4); }
uint32_t Get(const uint8_t* row, int x, int bitCount) {
    if (bitCount == 16) {
        uint16_t w;
        std::memcpy(&w, row + size_t(x) * 2, 2);
        return w;
    }
    uint32_t v;
    std::memcpy(&v, row + size_t(x) * 4, 4);
    return v;
}

// The colour key for a picture whose first candidate a visible pixel also takes: the lowest
// value below `space` that no visible pixel (alpha above 0) takes, valueOf(i) giving pixel i's
// value; `fallback` when every value is taken.
template <class ValueOf>
uint32_t LowestFreeValue(const uint32_t* bits, size_t count, uint32_t space, uint32_t fallback, ValueOf valueOf) {
    std::vector<bool> used(space, false);
    for (size_t i = 0; i < count; ++i)
        if ((bits[i] >> 24) != 0) used[valueOf(i)] = true;
    for (uint32_t v = 0; v < space; ++v)
        if (!used[v]) return v;
    return fallback;
}

} // namespace

DDImage::DDImage(DDInterface* ddInterface)
    : MemoryImage(ddInterface ? ddInterface->mApp : nullptr), mDDInterface(ddInterface) {
    mPictureType = PictureType::Surface;
    if (mDDInterface) mDDInterface->AddDDImage(this);
}

DDImage::~DDImage() {
    if (mSurface && mLockCount > 0) mSurface->Unlock();
    mSurface.reset();
    if (mDDInterface) mDDInterface->RemoveDDImage(this);
    mPictureType = PictureType::Memory; // what is left of it while the memory image goes
}

bool DDImage::Check3D(const Image* image) {
    const DDImage* ddImage = AsDDImage(image);
    if (!ddImage || !ddImage->mDDInterface || !ddImage->mSurface) return false;
    return ddImage->mDDInterface->mIs3D && ddImage->mSurface == ddImage->mDDInterface->mDrawSurface;
}

// ---- memory road ----
// The drawing dispatch itself lives in DDImageDraw.cpp.

bool DDImage::MemoryRoadReady(Image* source) {
    if (!GetBits()) return false;
    DDImage* ddSource = AsDDImage(source);
    if (ddSource && ddSource != this && !ddSource->mBits && !(ddSource->mColorTable && ddSource->mColorIndices) &&
        !ddSource->GetBits())
        return false;
    return true;
}

void DDImage::ClearRect(const Rect& rect) {
    if (!MemoryRoadReady(nullptr)) return;
    MemoryImage::ClearRect(rect);
}

// ---- lock ----

bool DDImage::LockSurface() {
    if (Check3D()) return false;
    if (mLockCount == 0) {
        if (mSurfaceBehind) SyncSurface();
        mLockDesc = SurfaceDesc();
        Surface* surface = GetSurface();
        if (!surface) return false;
        if (surface->Lock(mLockDesc, DDLOCK_WAIT) != DD_OK) return false;
    }
    ++mLockCount;
    ++mSurfaceWrites;
    return true;
}

bool DDImage::UnlockSurface() {
    if (Check3D() || mLockCount <= 0) return false;
    if (--mLockCount == 0 && mSurface) mSurface->Unlock();
    return true;
}

void DDImage::SetSurface(std::shared_ptr<Surface> surface) {
    mOutsideSurface = true;
    mSurface = std::move(surface);
    if (mSurface) {
        SurfaceDesc desc;
        mSurface->GetSurfaceDesc(desc);
        mWidth = desc.width;
        mHeight = desc.height;
    }
    mNoSoftwareAccess = false;
}

// ---- surface generation ----

bool DDImage::GenerateSurface() {
    if (mSurface) return true;
    ScanAlpha();
    if (mHasAlpha) return false;
    mWantsSurface = true;
    if (mColorTable || (!mBits && BitsFromFile())) GetBits();
    if (!mDDInterface || mWidth <= 0 || mHeight <= 0) return false;

    SurfaceDesc desc;
    desc.flags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH;
    desc.width = mWidth;
    desc.height = mHeight;
    desc.caps = mInVideoMemory ? DDSCAPS_VIDEOMEMORY : DDSCAPS_SYSTEMMEMORY;

    ScopedLock lock(mDDInterface->mDisplayLock);
    if (Failed(mDDInterface->CreateSurface(desc, mSurface)) || !mSurface) {
        mSurface.reset();
        return false;
    }
    if (!LockSurface()) return false;

    const Converter conv(*mDDInterface, mLockDesc.format);
    const uint32_t* bits = mBits.get();
    const size_t count = size_t(mWidth) * size_t(mHeight);
    const int bitCount = mLockDesc.format.bitCount;
    if (!mLockDesc.pixels || (bitCount != 16 && bitCount != 32)) {
        UnlockSurface();
        return false;
    }

    if (bitCount == 16) {
        std::vector<uint16_t> converted;
        uint32_t candidate = 0;
        bool haveCandidate = false;
        if (bits) {
            converted.resize(count);
            for (size_t i = 0; i < count; ++i) {
                converted[i] = uint16_t(conv(bits[i]));
                if (!haveCandidate && (bits[i] >> 24) < 255) {
                    candidate = converted[i];
                    haveCandidate = true;
                }
            }
        }
        uint32_t key = 0;
        if (!mHasTrans || !bits) {
            if (bits)
                for (int y = 0; y < mHeight; ++y)
                    std::memcpy(Row(mLockDesc, y), &converted[size_t(y) * size_t(mWidth)], size_t(mWidth) * 2);
        } else if (mKeyFromFirstPixel) {
            key = converted[0];
            for (int y = 0; y < mHeight; ++y)
                std::memcpy(Row(mLockDesc, y), &converted[size_t(y) * size_t(mWidth)], size_t(mWidth) * 2);
        } else {
            key = candidate;
            bool collides = false;
            for (size_t i = 0; i < count && !collides; ++i) collides = (bits[i] >> 24) == 255 && converted[i] == candidate;
            if (collides) key = LowestFreeValue(bits, count, 65536, key, [&](size_t i) { return converted[i]; });
            for (int y = 0; y < mHeight; ++y) {
                uint8_t* row = Row(mLockDesc, y);
                for (int x = 0; x < mWidth; ++x) {
                    const size_t i = size_t(y) * size_t(mWidth) + size_t(x);
                    Put16(row, x, (bits[i] >> 24) == 255 ? converted[i] : key);
                }
            }
        }
        if (mHasTrans) mSurface->SetColorKey(DDCKEY_SRCBLT, key, key);
    } else {
        if (!mHasTrans || !bits) {
            if (bits)
                for (int y = 0; y < mHeight; ++y) {
                    uint8_t* row = Row(mLockDesc, y);
                    for (int x = 0; x < mWidth; ++x) Put32(row, x, conv(bits[size_t(y) * size_t(mWidth) + size_t(x)]));
                }
        } else {
            uint32_t key = 0;
            if (mKeyFromFirstPixel) {
                key = conv(bits[0]);
            } else {
                for (size_t i = 0; i < count; ++i)
                    if ((bits[i] >> 24) < 255) {
                        key = bits[i];
                        break;
                    }
                bool collides = false;
                for (size_t i = 0; i < count && !collides; ++i)
                    collides = (bits[i] >> 24) == 255 && (bits[i] & 0xFFFFFF) == key;
                if (collides)
                    key = LowestFreeValue(bits, count, 1u << 24, key, [&](size_t i) { return bits[i] & 0xFFFFFF; });
            }
            for (int y = 0; y < mHeight; ++y) {
                uint8_t* row = Row(mLockDesc, y);
                for (int x = 0; x < mWidth; ++x) {
                    const uint32_t p = bits[size_t(y) * size_t(mWidth) + size_t(x)];
                    Put32(row, x, mKeyFromFirstPixel || (p >> 24) == 255 ? conv(p) : key);
                }
            }
            mSurface->SetColorKey(DDCKEY_SRCBLT, key, key);
        }
    }
    UnlockSurface();
    return true;
}

void DDImage::GenerateSurfaceAndKey() {
    if (!GenerateSurface() || mNoSoftwareAccess || !mHasTrans || !mKeyFromFirstPixel) return;
    std::shared_ptr<Surface> primary = mDDInterface ? mDDInterface->mPrimarySurface : nullptr;
    if (!primary) return;
    SurfaceDesc format;
    if (primary->GetSurfaceDesc(format) != DD_OK) return;
    if (!LockSurface()) return;
    const uint32_t key = Get(Row(mLockDesc, 0), 0, format.format.bitCount == 16 ? 16 : 32);
    mSurface->SetColorKey(DDCKEY_SRCBLT, key, key);
    UnlockSurface();
}

Surface* DDImage::GetSurface() {
    if (!mSurface) GenerateSurface();
    return mSurface.get();
}

// ---- read-back ----

uint32_t DDImage::ReadBackPixel(uint32_t v, bool keyed, uint32_t key) const {
    const NativeDisplay& d = *mDDInterface;
    auto channel = [v](int shift, int bits) -> uint32_t {
        if (shift < 0 || shift > 31 || bits < 0 || bits > 8) return 0;
        return ((v >> shift) << (8 - bits)) & 0xFF;
    };
    const uint32_t rgb =
        (channel(d.mRedShift, d.mRedBits) << 16) | (channel(d.mGreenShift, d.mGreenBits) << 8) | channel(d.mBlueShift, d.mBlueBits);
    // A keyed pixel stands for a transparent one: reading it back as opaque would
    // make every purged image lose its transparency on each display re-initialisation.
    return (keyed && v == key) ? rgb : (0xFF000000 | rgb);
}

uint32_t* DDImage::GetBits() {
    if (mBits) return mBits.get();
    if (!mSurface) return MemoryImage::GetBits();
    if (mNoSoftwareAccess || !mDDInterface) return nullptr;
    // The 3-D screen image cannot be locked for drawing, but its picture can be read.
    const bool picture3D = Check3D();
    if (picture3D) {
        mDDInterface->Sync3DPicture(mSurface.get());
        mLockDesc = SurfaceDesc();
        if (mSurface->Lock(mLockDesc, DDLOCK_WAIT) != DD_OK) return nullptr;
    } else if (!LockSurface()) {
        return nullptr;
    }

    const size_t count = size_t(mWidth > 0 ? mWidth : 0) * size_t(mHeight > 0 ? mHeight : 0);
    mBits = Platform::MakePictureArray<uint32_t>(count + 1);
    mBits[count] = kMemoryImageSentinel;
    uint32_t keyLow = 0, keyHigh = 0;
    const bool keyed = mSurface->GetColorKey(keyLow, keyHigh);
    const int bitCount = mLockDesc.format.bitCount;
    if (mLockDesc.pixels && (bitCount == 16 || bitCount == 32)) {
        const int w = std::min(mWidth, mLockDesc.width);
        const int h = std::min(mHeight, mLockDesc.height);
        for (int y = 0; y < h; ++y) {
            const uint8_t* row = Row(mLockDesc, y);
            for (int x = 0; x < w; ++x)
                mBits[size_t(y) * size_t(mWidth) + size_t(x)] = ReadBackPixel(Get(row, x, bitCount), keyed, keyLow);
        }
    }
    if (picture3D)
        mSurface->Unlock();
    else
        UnlockSurface();
    return mBits.get();
}

void DDImage::SyncSurface() {
    if (!mSurfaceBehind || !mSurface || !mBits || !mDDInterface) {
        mSurfaceBehind = false;
        return;
    }
    mSurfaceBehind = false;
    SurfaceDesc desc;
    if (mSurface->Lock(desc, DDLOCK_WAIT) != DD_OK) return;
    const Converter conv(*mDDInterface, desc.format);
    const int w = std::min(mWidth, desc.width);
    const int h = std::min(mHeight, desc.height);
    for (int y = 0; y < h; ++y) {
        uint8_t* row = Row(desc, y);
        const uint32_t* src = mBits.get() + size_t(y) * size_t(mWidth);
        if (desc.format.bitCount == 16)
            for (int x = 0; x < w; ++x) Put16(row, x, conv(src[x]));
        else if (desc.format.bitCount == 32)
            for (int x = 0; x < w; ++x) Put32(row, x, conv(src[x]));
    }
    mSurface->Unlock();
}

void DDImage::SurfaceRectWritten(const Rect& rect) {
    ++mSurfaceWrites;
    if (!mBits || !mSurface || !mDDInterface) return;
    const Rect r = rect.Intersection(Rect(0, 0, mWidth, mHeight));
    if (r.mWidth <= 0 || r.mHeight <= 0) return;
    SurfaceDesc desc;
    if (mSurface->Lock(desc, DDLOCK_WAIT) != DD_OK) return;
    uint32_t keyLow = 0, keyHigh = 0;
    const bool keyed = mSurface->GetColorKey(keyLow, keyHigh);
    if (r.mX + r.mWidth <= desc.width && r.mY + r.mHeight <= desc.height &&
        (desc.format.bitCount == 16 || desc.format.bitCount == 32))
        for (int y = r.mY; y < r.mY + r.mHeight; ++y) {
            const uint8_t* row = Row(desc, y);
            for (int x = r.mX; x < r.mX + r.mWidth; ++x)
                mBits[size_t(y) * size_t(mWidth) + size_t(x)] = ReadBackPixel(Get(row, x, desc.format.bitCount), keyed, keyLow);
        }
    mSurface->Unlock();
    MemoryImage::BitsChanged();
}

// ---- where the pixels live ----

void DDImage::DeleteSurface() {
    if (!mSurface) return;
    if (!mColorTable && !mBits && !mD3DData) GetBits();
    if (mLockCount > 0) mSurface->Unlock();
    mLockCount = 0;
    mSurface.reset();
    mSurfaceBehind = false;
}

void DDImage::DeleteMemoryBuffers() {
    // Only a surface can hold the picture instead; without one the memory forms stay.
    if (!mSurface) return;
    DropSmoothStretches();
    mBits.reset();
    mNativeAlphaData.reset();
    mRLAdditiveData.reset();
    mRLAlphaData.reset();
    mStretchRowEnds.reset();
    mBlendPieces.reset();
    mColorTable.reset();
    mColorIndices.reset();
    mSurfaceBehind = false;
}

void DDImage::PurgeBits() {
    if (mOutsideSurface) return;
    mPurgeBits = true;
    ScanAlpha();
    if (!(mDDInterface && mDDInterface->mIs3D)) {
        if (mWantsSurface && GenerateSurface()) {
            mBits.reset();
            mColorIndices.reset();
            mColorTable.reset();
            return;
        }
    } else if (mSurface) {
        GetBits();
        DeleteSurface();
    }
    MemoryImage::PurgeBits();
}

void DDImage::DeleteExtraBuffers() {
    if (mOutsideSurface) return;
    MemoryImage::DeleteExtraBuffers();
    DeleteSurface();
}

void DDImage::DeleteNativeData() {
    if (mOutsideSurface) return;
    MemoryImage::DeleteNativeData();
    DeleteSurface();
}

bool DDImage::DropRereadableBits() {
    if (mSurface || mWantsSurface || mOutsideSurface || mLockCount > 0) return false;
    return MemoryImage::DropRereadableBits();
}

bool DDImage::ReleaseRereadableCopy() {
    if (mSurface || mWantsSurface || mOutsideSurface || mLockCount > 0) return false;
    return MemoryImage::ReleaseRereadableCopy();
}

void DDImage::CommitBits() {
    MemoryImage::CommitBits();
    if (mWantsSurface) GenerateSurface();
}

void DDImage::BitsChanged() {
    MemoryImage::BitsChanged();
    if (!mSurface) return;
    if (mOutsideSurface) {
        mSurfaceBehind = true;
        return;
    }
    if (mLockCount > 0) mSurface->Unlock();
    mLockCount = 0;
    mSurface.reset();
}

void DDImage::ScanAlpha() {
    if (mSurface) return;
    MemoryImage::ScanAlpha();
}

void DDImage::Create(int width, int height) {
    ResetToSize(width, height);
    BitsChanged();
}

bool DDImage::ConvertToPalette() {
    if (!MemoryImage::ConvertToPalette()) return false;
    DeleteSurface();
    return true;
}

void DDImage::SetVideoMemory(bool videoMemory) {
    if (videoMemory == mInVideoMemory) return;
    mInVideoMemory = videoMemory;
    GetBits();
    DeleteSurface();
}

} // namespace Kivo
