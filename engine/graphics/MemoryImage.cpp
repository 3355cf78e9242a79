#include "engine/graphics/MemoryImage.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

#include "engine/app/KivoAppBase.h"
#include "engine/display/D3DInterface.h"
#include "engine/display/DDInterface.h"
#include "engine/display/NativeDisplay.h"
#include "engine/graphics/SmoothStretchCache.h"
#include "engine/graphics/imagelib/ImageLib.h"

namespace Kivo {

namespace {

size_t PixelCount(int width, int height) {
    if (width <= 0 || height <= 0) return 0;
    const size_t w = size_t(width);
    const size_t h = size_t(height);
    // A size that would overflow asks for an impossible amount: out of memory.
    if (w > (std::numeric_limits<size_t>::max() / sizeof(uint32_t) - 1) / h) throw std::bad_alloc();
    return w * h;
}

Platform::PictureArray<uint32_t> AllocBits(int width, int height) {
    const size_t count = PixelCount(width, height);
    auto bits = Platform::MakePictureArray<uint32_t>(count + 1);
    bits[count] = kMemoryImageSentinel;
    return bits;
}

template <typename T>
Platform::PictureArray<T> CopyArray(const T* from, size_t count) {
    if (!from) return nullptr;
    auto to = Platform::MakePictureArray<T>(count);
    std::memcpy(to.get(), from, count * sizeof(T));
    return to;
}

int ClampBits(int bits) { return bits < 0 ? 0 : (bits > 8 ? 8 : bits); }

uint32_t ToNative(uint32_t pixel, const NativeDisplay& format) {
    const uint32_t k = (pixel >> 24) + 1;
    auto channel = [k](uint32_t value, int bits, int shift, uint32_t mask) -> uint32_t {
        return ((((value * k) >> 8) >> (8 - ClampBits(bits))) << (shift & 31)) & mask;
    };
    return (pixel & 0xFF000000) | channel((pixel >> 16) & 0xFF, format.mRedBits, format.mRedShift, format.mRedMask) |
           channel((pixel >> 8) & 0xFF, format.mGreenBits, format.mGreenShift, format.mGreenMask) |
           channel(pixel & 0xFF, format.mBlueBits, format.mBlueShift, format.mBlueMask);
}

uint32_t FromNative(uint32_t word, const NativeDisplay& format) {
    const uint64_t k = (word >> 24) + 1;
    auto channel = [&](uint32_t mask, int bits, int shift) -> uint32_t {
        uint64_t value = ((uint64_t(word & mask) * 256) / k) & mask;
        const int down = shift + ClampBits(bits);
        value = (value * 256) >> (down < 63 ? down : 63);
        return uint32_t(value > 255 ? 255 : value);
    };
    return (word & 0xFF000000) | (channel(format.mRedMask, format.mRedBits, format.mRedShift) << 16) |
           (channel(format.mGreenMask, format.mGreenBits, format.mGreenShift) << 8) |
           channel(format.mBlueMask, format.mBlueBits, format.mBlueShift);
}

// Each byte: how many pixels, itself included, follow in the same class within
// the row, capped at 255.
template <typename ClassOf>
Platform::PictureArray<uint8_t> BuildRunTable(int width, int height, ClassOf classOf) {
    const size_t count = PixelCount(width, height);
    auto table = Platform::MakePictureArray<uint8_t>(count ? count : 1);
    for (int y = 0; y < height; ++y) {
        const size_t row = size_t(y) * size_t(width);
        int run = 0;
        int nextClass = -1;
        for (int x = width - 1; x >= 0; --x) {
            const int cls = classOf(row + size_t(x));
            run = cls == nextClass ? run + 1 : 1;
            nextClass = cls;
            table[row + size_t(x)] = uint8_t(run > 255 ? 255 : run);
        }
    }
    return table;
}

int AlphaClass(uint32_t pixel) {
    const uint32_t alpha = pixel >> 24;
    return alpha == 0 ? 0 : (alpha == 255 ? 1 : 2);
}

} // namespace

MemoryImage::MemoryImage() : MemoryImage(nullptr) {}

MemoryImage::MemoryImage(KivoAppBase* app) : mApp(app ? app : gKivoApp) {
    mPictureType = PictureType::Memory;
    if (mApp) mApp->AddMemoryImage(this);
}

MemoryImage::MemoryImage(const MemoryImage& other)
    : Image(other), mBitsChangedCount(other.mBitsChangedCount), mD3DFlags(other.mD3DFlags),
      mForcedAlphaFlags(other.mForcedAlphaFlags), mHasTrans(other.mHasTrans), mHasAlpha(other.mHasAlpha),
      mIsVolatile(other.mIsVolatile), mPurgeBits(other.mPurgeBits), mWantPal(other.mWantPal),
      mBitsChanged(other.mBitsChanged), mApp(other.mApp) {
    mPictureType = PictureType::Memory;
    MemoryImage& source = const_cast<MemoryImage&>(other);
    // A purged image is copied from pixels made for the purpose, freed again after.
    const bool madeBits = !source.mBits && !source.mColorTable;
    if (madeBits) source.GetBits();

    const size_t count = PixelCount(mWidth, mHeight);
    if (source.mBits) {
        mBits = AllocBits(mWidth, mHeight);
        std::memcpy(mBits.get(), source.mBits.get(), count * sizeof(uint32_t));
    }
    mColorTable = CopyArray(source.mColorTable.get(), 256);
    mColorIndices = CopyArray(source.mColorIndices.get(), count);
    mNativeAlphaData = CopyArray(source.mNativeAlphaData.get(), source.mColorTable ? 256 : count);
    mRLAlphaData = CopyArray(source.mRLAlphaData.get(), count);
    mRLAdditiveData = CopyArray(source.mRLAdditiveData.get(), count);
    if (source.mNativeFormat) mNativeFormat = std::make_unique<NativeDisplay>(*source.mNativeFormat);

    if (madeBits) source.mBits.reset();
    if (mApp) mApp->AddMemoryImage(this);
}

MemoryImage::~MemoryImage() {
    mPictureType = PictureType::Plain;
    if (mApp) mApp->RemoveMemoryImage(this);
}

uint32_t* MemoryImage::GetBits() {
    if (mBits) return mBits.get();

    const size_t count = PixelCount(mWidth, mHeight);
    mBits = AllocBits(mWidth, mHeight);
    uint32_t* bits = mBits.get();
    if (mColorTable && mColorIndices) {
        for (size_t i = 0; i < count; ++i) bits[i] = mColorTable[mColorIndices[i]];
        mColorIndices.reset();
        mColorTable.reset();
        mNativeAlphaData.reset(); // its 256-word form no longer fits
    } else if (BitsFromFile() && RereadBits(bits)) {
        mBitsReread = true;
    } else if (mNativeAlphaData && mNativeFormat) {
        for (size_t i = 0; i < count; ++i) bits[i] = FromNative(mNativeAlphaData[i], *mNativeFormat);
    } else if (mD3DData && mApp && mApp->mDDInterface && mApp->mDDInterface->mD3D) {
        // Purged into textures: the pixels come back from them, or stay transparent black.
        if (!mApp->mDDInterface->mD3D->RecoverBitsFromTexture(this)) std::memset(bits, 0, count * sizeof(uint32_t));
    }
    return bits;
}

bool MemoryImage::RereadBits(uint32_t* bits) {
    const std::unique_ptr<ImageLib::Image> file = ImageLib::GetImage(mFilePath, true, mFileAlphaColor);
    if (!file || file->GetWidth() != mWidth || file->GetHeight() != mHeight || !file->GetBits()) return false;
    std::memcpy(bits, file->GetBits(), PixelCount(mWidth, mHeight) * sizeof(uint32_t));
    return true;
}

bool MemoryImage::DropRereadableBits() {
    if (!mBits || mColorTable || mBitsReread || mIsVolatile || !BitsFromFile()) return false;
    ScanAlpha(); // the flags come from the pixels
    mBits.reset();
    return true;
}

bool MemoryImage::ReleaseRereadableCopy() {
    if (!mNativeAlphaData || mColorTable || mPurgeBits || mIsVolatile || !BitsFromFile()) return false;
    if (mBits && !DropRereadableBits()) return false; // pixels something reads stay with their copy
    mNativeAlphaData.reset();
    mRLAlphaData.reset();
    mStretchRowEnds.reset();
    mBlendPieces.reset();
    mRLAdditiveData.reset();
    return true;
}

void MemoryImage::SetBits(const uint32_t* bits, int width, int height, bool commitBits) {
    if (bits && bits == mBits.get()) return;
    mColorIndices.reset();
    mColorTable.reset();
    if (width != mWidth || height != mHeight || !mBits) {
        mBits.reset();
        mBits = AllocBits(width, height);
        mWidth = width;
        mHeight = height;
    }
    const size_t count = PixelCount(width, height);
    if (bits)
        std::memcpy(mBits.get(), bits, count * sizeof(uint32_t));
    else
        std::memset(mBits.get(), 0, count * sizeof(uint32_t));
    mBits[count] = kMemoryImageSentinel;
    BitsChanged();
    if (commitBits) ScanAlpha();
}

void MemoryImage::ResetToSize(int width, int height) {
    mBits.reset();
    if (width != mWidth || height != mHeight) {
        mColorIndices.reset();
        mColorTable.reset();
    }
    mWidth = width;
    mHeight = height;
}

void MemoryImage::Create(int width, int height) {
    ResetToSize(width, height);
    mHasTrans = true;
    mHasAlpha = true;
    BitsChanged();
}

void MemoryImage::Clear() {
    uint32_t* bits = GetBits();
    if (!bits) return;
    std::memset(bits, 0, PixelCount(mWidth, mHeight) * sizeof(uint32_t));
    BitsChanged();
}

void MemoryImage::BitsChanged() {
    mBitsChanged = true;
    ++mBitsChangedCount;
    mNativeAlphaData.reset();
    mRLAlphaData.reset();
    mStretchRowEnds.reset();
    mBlendPieces.reset();
    mRLAdditiveData.reset();
}

bool MemoryImage::DrawsOpaque() {
    ScanAlpha();
    return mWidth > 0 && mHeight > 0 && !mHasAlpha && !mHasTrans && !mIsVolatile;
}

void MemoryImage::ScanAlpha() {
    if (!mBitsChanged) return;
    if (mForcedAlphaFlags) return;
    mHasTrans = false;
    mHasAlpha = false;
    auto scan = [this](uint32_t pixel) {
        const uint32_t alpha = pixel >> 24;
        if (alpha == 0)
            mHasTrans = true;
        else if (alpha != 255)
            mHasAlpha = true;
    };
    const size_t count = PixelCount(mWidth, mHeight);
    if (mBits) {
        for (size_t i = 0; i < count && !(mHasTrans && mHasAlpha); ++i) scan(mBits[i]);
    } else if (mColorTable) {
        // Only the entries some pixel uses: the unused ones are zero and would
        // claim transparency the picture does not have.
        if (mColorIndices) {
            bool used[256] = {};
            for (size_t i = 0; i < count; ++i) used[mColorIndices[i]] = true;
            for (int i = 0; i < 256; ++i)
                if (used[i]) scan(mColorTable[i]);
        } else {
            for (int i = 0; i < 256; ++i) scan(mColorTable[i]);
        }
    } else {
        mHasTrans = true;
    }
    mBitsChanged = false;
}

void MemoryImage::ForceAlphaFlags(bool hasTrans, bool hasAlpha) {
    mForcedAlphaFlags = true;
    mHasTrans = hasTrans;
    mHasAlpha = hasAlpha;
}

void MemoryImage::SetVolatile(bool isVolatile) { mIsVolatile = isVolatile; }

uint32_t* MemoryImage::GetNativeAlphaData(NativeDisplay* display) {
    if (mNativeAlphaData) return mNativeAlphaData.get();
    if (!display && mApp) display = mApp->mDDInterface.get();
    if (!display) return nullptr;
    ScanAlpha();
    mNativeFormat = std::make_unique<NativeDisplay>(*display);
    if (mColorTable && mColorIndices) {
        mNativeAlphaData = Platform::MakePictureArray<uint32_t>(256);
        for (int i = 0; i < 256; ++i) mNativeAlphaData[i] = ToNative(mColorTable[i], *display);
    } else {
        // A file picture that let its pixels go reads them for the copy only.
        Platform::PictureArray<uint32_t> reread;
        if (!mBits && BitsFromFile()) {
            reread = AllocBits(mWidth, mHeight);
            if (!RereadBits(reread.get())) reread.reset();
        }
        const uint32_t* bits = reread ? reread.get() : GetBits();
        const size_t count = PixelCount(mWidth, mHeight);
        mNativeAlphaData = Platform::MakePictureArray<uint32_t>(count ? count : 1);
        for (size_t i = 0; i < count; ++i) mNativeAlphaData[i] = ToNative(bits[i], *display);
        // The copy stands in for a file's pixels from now on: they go at once, so that
        // a screen drawn for the first time never holds both forms of its pictures.
        DropRereadableBits();
    }
    return mNativeAlphaData.get();
}

uint8_t* MemoryImage::GetRLAlphaData() {
    ScanAlpha();
    if (mRLAlphaData) return mRLAlphaData.get();
    if (mColorTable && mColorIndices) {
        const uint32_t* table = mColorTable.get();
        const uint8_t* indices = mColorIndices.get();
        mRLAlphaData = BuildRunTable(mWidth, mHeight, [=](size_t i) { return AlphaClass(table[indices[i]]); });
    } else if (mNativeAlphaData && !mColorTable) {
        const uint32_t* native = mNativeAlphaData.get();
        mRLAlphaData = BuildRunTable(mWidth, mHeight, [=](size_t i) { return AlphaClass(native[i]); });
    } else {
        const uint32_t* bits = GetBits();
        mRLAlphaData = BuildRunTable(mWidth, mHeight, [=](size_t i) { return AlphaClass(bits[i]); });
    }
    return mRLAlphaData.get();
}

const BlendPieces* MemoryImage::GetBlendPieces() {
    if (mBlendPieces && mRLAlphaData) return mBlendPieces.get();
    if (!mBits && mColorTable && mColorIndices) return nullptr;
    const uint32_t* bits = GetBits();
    const uint8_t* runs = GetRLAlphaData();
    if (!bits || !runs) return nullptr;
    mBlendPieces = std::make_unique<BlendPieces>(bits, runs, mWidth, mHeight);
    return mBlendPieces.get();
}

uint8_t* MemoryImage::GetRLAdditiveData(NativeDisplay* display) {
    if (mRLAdditiveData) return mRLAdditiveData.get();
    const uint32_t* native = GetNativeAlphaData(display);
    if (!native) return nullptr;
    if (mColorTable && mColorIndices) {
        const uint8_t* indices = mColorIndices.get();
        mRLAdditiveData =
            BuildRunTable(mWidth, mHeight, [=](size_t i) { return (native[indices[i]] & 0xFFFFFF) != 0 ? 1 : 0; });
    } else {
        mRLAdditiveData = BuildRunTable(mWidth, mHeight, [=](size_t i) { return (native[i] & 0xFFFFFF) != 0 ? 1 : 0; });
    }
    return mRLAdditiveData.get();
}

const uint32_t* MemoryImage::GetStretchRowEnds(int x, int width) {
    const uint32_t* native = mNativeAlphaData.get();
    const uint8_t* runs = mRLAlphaData.get();
    if (!native || !runs || mColorTable || x < 0 || width <= 0 || int64_t(x) + width > mWidth || mWidth > 0xFFFF)
        return nullptr;
    if (!mStretchRowEnds || mStretchRowEnds->native != native || mStretchRowEnds->runs != runs ||
        mStretchRowEnds->changes != mBitsChangedCount) {
        mStretchRowEnds = std::make_unique<StretchRowEnds>();
        mStretchRowEnds->native = native;
        mStretchRowEnds->runs = runs;
        mStretchRowEnds->changes = mBitsChangedCount;
    }
    auto [entry, fresh] = mStretchRowEnds->byColumns.try_emplace(uint64_t(uint32_t(x)) << 32 | uint32_t(width));
    std::vector<uint32_t>& ends = entry->second;
    if (fresh) {
        ends.resize(size_t(mHeight));
        const int to = x + width;
        for (int y = 0; y < mHeight; ++y) {
            const size_t row = size_t(y) * size_t(mWidth);
            int left = to, right = x;
            // A run is of one class: its first word says whether it is clear.
            for (int p = x; p < to;) {
                const int run = std::min(std::max(int(runs[row + size_t(p)]), 1), to - p);
                if (native[row + size_t(p)] >> 24) {
                    if (left == to) left = p;
                    right = p + run;
                }
                p += run;
            }
            ends[size_t(y)] = uint32_t(left) | uint32_t(right) << 16;
        }
    }
    return ends.data();
}

void MemoryImage::PurgeBits() {
    mPurgeBits = true;
    if (mApp && mApp->Is3DAccelerated()) {
        if (!mD3DData) return;
        mBits.reset();
        mColorIndices.reset();
        mColorTable.reset();
        return;
    }
    if (!mBits && !mColorIndices) return;
    // The pixels can only go once the native form holds them, which needs a
    // display whose format is known.
    NativeDisplay* display = mApp ? mApp->mDDInterface.get() : nullptr;
    if (!display || !display->HasPixelFormat()) return;
    GetNativeAlphaData(display);
    if (mColorTable && mColorIndices && !mBits) return; // the palettised form stays
    mBits.reset();
}

void MemoryImage::DeleteSWBuffers() {
    if (!mBits && !mColorIndices) GetBits();
    mNativeAlphaData.reset();
    mRLAdditiveData.reset();
    mRLAlphaData.reset();
    mStretchRowEnds.reset();
    mBlendPieces.reset();
}

void MemoryImage::DeleteNativeData() {
    if (!mBits && !mColorIndices) GetBits();
    mNativeAlphaData.reset();
    mRLAdditiveData.reset();
}

void MemoryImage::Delete3DBuffers() {
    if (mApp) mApp->Remove3DData(this);
}

void MemoryImage::DeleteExtraBuffers() {
    DeleteSWBuffers();
    Delete3DBuffers();
}

void MemoryImage::CommitBits() {
    if (mWantPal) ConvertToPalette();
    if (mPurgeBits) PurgeBits();
}

bool MemoryImage::ConvertToPalette() {
    ScanAlpha();
    if (mColorTable) return true;
    const uint32_t* bits = GetBits();
    const size_t count = PixelCount(mWidth, mHeight);
    // An image without pixels has no palette.
    if (!bits || count == 0) return false;
    auto indices = Platform::MakePictureArray<uint8_t>(count);
    auto table = Platform::MakePictureArray<uint32_t>(256);
    if (!BuildExactPalette(bits, mWidth, mHeight, indices.get(), table.get())) {
        mWantPal = false;
        return false;
    }
    mColorIndices = std::move(indices);
    mColorTable = std::move(table);
    mBits.reset();
    mNativeAlphaData.reset();
    mWantPal = true;
    return true;
}

int MemoryImage::GetRasterFormat() const {
    return (mForcedAlphaFlags && !mHasTrans && !mHasAlpha) ? kRasterFormat888 : kRasterFormat8888;
}

const uint8_t* MemoryImage::GetAddClampTable() const {
    static const auto fallback = [] {
        struct Table {
            uint8_t values[512];
        } table;
        for (int i = 0; i < 512; ++i) table.values[i] = uint8_t(i < 256 ? i : 255);
        return table;
    }();
    return mApp ? mApp->mAddClampTable : fallback.values;
}

bool BuildExactPalette(const uint32_t* bits, int width, int height, uint8_t* indices, uint32_t* table) {
    const size_t count = PixelCount(width, height);
    if (count == 0) return false;
    struct Entry {
        uint32_t value;
        uint8_t index;
    };
    Entry sorted[256];
    int known = 1;
    sorted[0] = {bits[0], 0};
    table[0] = bits[0];
    indices[0] = 0;
    for (size_t i = 1; i < count; ++i) {
        const uint32_t value = bits[i];
        int low = 0;
        int high = known;
        while (low < high) {
            const int mid = (low + high) / 2;
            if (sorted[mid].value < value)
                low = mid + 1;
            else
                high = mid;
        }
        if (low < known && sorted[low].value == value) {
            indices[i] = sorted[low].index;
            continue;
        }
        if (known == 256) return false;
        std::memmove(&sorted[low + 1], &sorted[low], size_t(known - low) * sizeof(Entry));
        sorted[low] = {value, uint8_t(known)};
        table[known] = value;
        indices[i] = uint8_t(known);
        ++known;
    }
    return true;
}

} // namespace Kivo
