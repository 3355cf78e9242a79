#include "engine/graphics/Image.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdint>

namespace Kivo {

// ---- AnimInfo ----

void AnimInfo::SetPerFrameDelay(int index, int delay) {
    if (index < 0) return;
    if (int(mPerFrameDelay.size()) < index + 1) mPerFrameDelay.resize(size_t(index) + 1, 0);
    mPerFrameDelay[size_t(index)] = delay;
}

void AnimInfo::Compute(int numCels, int beginFrameTime, int endFrameTime) {
    mNumCels = numCels < 1 ? 1 : numCels;
    if (mFrameDelay < 1) mFrameDelay = 1;

    if (mAnimType == AnimType_PingPong && mNumCels > 1) {
        mFrameMap.clear();
        for (int i = 0; i < mNumCels; ++i) mFrameMap.push_back(i);
        for (int i = mNumCels - 2; i >= 1; --i) mFrameMap.push_back(i);
    }
    // A map given by the manifest overrides the cel count.
    if (!mFrameMap.empty()) mNumCels = int(mFrameMap.size());

    if (beginFrameTime > 0) SetPerFrameDelay(0, beginFrameTime);
    if (endFrameTime > 0) SetPerFrameDelay(mNumCels - 1, endFrameTime);

    // Manifest delays may be huge: the total stops at the largest int instead of wrapping.
    int64_t total = 0;
    if (mPerFrameDelay.empty()) {
        total = int64_t(mFrameDelay) * mNumCels;
    } else {
        mPerFrameDelay.resize(size_t(mNumCels), 0);
        for (int& delay : mPerFrameDelay) {
            if (delay < 1) delay = mFrameDelay;
            total = std::min<int64_t>(total + delay, INT_MAX);
        }
    }
    mTotalAnimTime = int(std::min<int64_t>(total, INT_MAX));
}

int AnimInfo::GetPerFrameCel(int time) const {
    for (int i = 0; i < mNumCels && i < int(mPerFrameDelay.size()); ++i) {
        time -= mPerFrameDelay[size_t(i)];
        if (time < 0) return i;
    }
    return mNumCels - 1;
}

int AnimInfo::GetCel(int time) const {
    // A negative time would index the frame map before its start.
    if (time < 0) time = 0;
    const int numCels = mNumCels < 1 ? 1 : mNumCels;
    if (mAnimType == AnimType_Once && time >= mTotalAnimTime) {
        if (!mFrameMap.empty()) return mFrameMap.back();
        return numCels - 1;
    }
    // Before Compute the total is 0; treat the record as a single still frame.
    if (mTotalAnimTime <= 0) return mFrameMap.empty() ? 0 : mFrameMap.front();
    const int t = time % mTotalAnimTime;
    int frame;
    if (mPerFrameDelay.empty())
        frame = (t / (mFrameDelay < 1 ? 1 : mFrameDelay)) % numCels;
    else
        frame = GetPerFrameCel(t);
    if (!mFrameMap.empty()) {
        if (frame < 0 || frame >= int(mFrameMap.size())) frame = int(mFrameMap.size()) - 1;
        return mFrameMap[size_t(frame)];
    }
    return frame;
}

// ---- Image ----

Image::Image(const Image& other)
    : mWidth(other.mWidth), mHeight(other.mHeight), mNumRows(other.mNumRows), mNumCols(other.mNumCols) {
    if (other.mAnimInfo) mAnimInfo = std::make_unique<AnimInfo>(*other.mAnimInfo);
}

namespace {
std::atomic<uint64_t> gDestroyed{0};
}

Image::~Image() { gDestroyed.fetch_add(1, std::memory_order_relaxed); }

uint64_t Image::DestroyedCount() { return gDestroyed.load(std::memory_order_relaxed); }

uint64_t Image::NextSerial() {
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

Rect Image::GetCelRect(int cel) const {
    const int columns = GetCelColumns();
    return GetCelRect(cel % columns, cel / columns);
}

Rect Image::GetCelRect(int column, int row) const {
    const int w = GetCelWidth();
    const int h = GetCelHeight();
    return Rect(column * w, row * h, w, h);
}

void Image::CopyAttributes(const Image& other) {
    mNumRows = other.mNumRows;
    mNumCols = other.mNumCols;
    if (other.mAnimInfo)
        mAnimInfo = std::make_unique<AnimInfo>(*other.mAnimInfo);
    else
        mAnimInfo.reset();
}

int Image::GetAnimCel(int time) const { return mAnimInfo ? mAnimInfo->GetCel(time) : 0; }

bool Image::PolyFill3D(const Point*, int, const Rect*, const Color&, int, int, int) { return false; }

void Image::FillRect(const Rect&, const Color&, int) {}

void Image::DrawRect(const Rect& rect, const Color& color, int drawMode) {
    FillRect(Rect(rect.mX, rect.mY, rect.mWidth + 1, 1), color, drawMode);
    FillRect(Rect(rect.mX, rect.mY + rect.mHeight, rect.mWidth + 1, 1), color, drawMode);
    FillRect(Rect(rect.mX, rect.mY + 1, 1, rect.mHeight - 1), color, drawMode);
    FillRect(Rect(rect.mX + rect.mWidth, rect.mY + 1, 1, rect.mHeight - 1), color, drawMode);
}

void Image::ClearRect(const Rect&) {}

void Image::DrawLine(double, double, double, double, const Color&, int) {}

void Image::DrawLineAA(double, double, double, double, const Color&, int) {}

void Image::FillScanLines(const ScanLineSpan* spans, int count, const Color& color, int drawMode) {
    for (int i = 0; i < count; ++i) FillRect(Rect(spans[i].mX, spans[i].mY, spans[i].mWidth, 1), color, drawMode);
}

void Image::FillScanLinesWithCoverage(const ScanLineSpan*, int, const Color&, int, const uint8_t*, int, int, int,
                                      bool) {}

void Image::Blt(Image*, int, int, const Rect&, const Color&, int) {}

void Image::BltF(Image*, float, float, const Rect&, const Rect&, const Color&, int) {}

void Image::BltRotated(Image*, float, float, const Rect&, const Rect&, const Color&, int, double, float, float) {}

void Image::StretchBlt(Image*, const Rect&, const Rect&, const Rect&, const Color&, int, bool) {}

void Image::BltMatrix(Image*, float, float, const Matrix3&, const Rect&, const Color&, int, const Rect&, bool) {}

void Image::BltTrianglesTex(Image*, const TriVertex*, int, const Rect&, const Color&, int, float, float, bool) {}

void Image::BltMirror(Image*, int, int, const Rect&, const Color&, int) {}

void Image::StretchBltMirror(Image*, const Rect&, const Rect&, const Rect&, const Color&, int, bool) {}

} // namespace Kivo
