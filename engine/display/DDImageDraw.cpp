// The drawing dispatch of surface images: per call, the Direct3D road for the
// screen image while Direct3D draws it, the display's own blitter, the software
// routines on the locked surface, or the memory image's body on the 32-bit pixels.

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/display/D3DInterface.h"
#include "engine/display/DDImage.h"
#include "engine/display/DDInterface.h"
#include "engine/display/SurfaceBlit.h"
#include "engine/display/SurfaceFill.h"
#include "engine/display/SurfaceRotate.h"
#include "engine/display/SurfaceStretch.h"

namespace Kivo {

using namespace Platform;

namespace {

inline constexpr int kRasterFormat565 = 0x565;
inline constexpr int kRasterFormat555 = 0x555;

Rect Bounds(const Image& image) { return Rect(0, 0, image.mWidth, image.mHeight); }

// The source of a software blit: the image's pixels in the display's format,
// through its palette when it has one.
BlitSource NativeSource(MemoryImage& src, DDInterface* display) {
    BlitSource source;
    source.native = src.GetNativeAlphaData(display);
    source.indices = src.mColorTable ? src.mColorIndices.get() : nullptr;
    source.width = src.mWidth;
    return source;
}

bool Inside(const Image& image, const Rect& r) {
    return r.mX >= 0 && r.mY >= 0 && r.mWidth >= 0 && r.mHeight >= 0 && int64_t(r.mX) + r.mWidth <= image.mWidth &&
           int64_t(r.mY) + r.mHeight <= image.mHeight;
}

bool LineInside(const Image& image, double x1, double y1, double x2, double y2) {
    auto in = [](double v, int size) { return v >= 0 && v < size; };
    return in(x1, image.mWidth) && in(x2, image.mWidth) && in(y1, image.mHeight) && in(y2, image.mHeight);
}

// A copy of the source rectangle flipped left to right: the memory road of the
// mirrored blits, which the memory image itself does not have.
std::unique_ptr<MemoryImage> FlippedCopy(KivoAppBase* app, Image* image, const Rect& srcRect) {
    MemoryImage* src = AsMemoryImage(image);
    if (!src || !Inside(*src, srcRect) || srcRect.mWidth <= 0 || srcRect.mHeight <= 0) return nullptr;
    const uint32_t* bits = src->GetBits();
    if (!bits) return nullptr;
    std::vector<uint32_t> flipped(size_t(srcRect.mWidth) * size_t(srcRect.mHeight));
    for (int y = 0; y < srcRect.mHeight; ++y)
        for (int x = 0; x < srcRect.mWidth; ++x)
            flipped[size_t(y) * size_t(srcRect.mWidth) + size_t(srcRect.mWidth - 1 - x)] =
                bits[size_t(srcRect.mY + y) * size_t(src->mWidth) + size_t(srcRect.mX + x)];
    auto copy = std::make_unique<MemoryImage>(app);
    copy->SetBits(flipped.data(), srcRect.mWidth, srcRect.mHeight, false);
    return copy;
}

} // namespace

// ---- the locked surface ----

SurfaceTarget DDImage::GetLockedTarget() const {
    SurfaceTarget t;
    if (mLockCount <= 0 || !mDDInterface) return t;
    t.pixels = static_cast<uint8_t*>(mLockDesc.pixels);
    t.pitch = mLockDesc.pitch;
    t.bitCount = mLockDesc.format.bitCount;
    t.width = std::min(mWidth, mLockDesc.width);
    t.height = std::min(mHeight, mLockDesc.height);
    t.redMask = mLockDesc.format.redMask;
    t.greenMask = mLockDesc.format.greenMask;
    t.blueMask = mLockDesc.format.blueMask;
    const DDInterface& d = *mDDInterface;
    t.redBits = d.mRedBits;
    t.greenBits = d.mGreenBits;
    t.blueBits = d.mBlueBits;
    t.redShift = d.mRedShift;
    t.greenShift = d.mGreenShift;
    t.blueShift = d.mBlueShift;
    t.redClamp = d.mRedClampTable.get();
    t.greenClamp = d.mGreenClampTable.get();
    t.blueClamp = d.mBlueClampTable.get();
    t.rgbOrder = gDisplayIsRGBOrder;
    return t;
}

int DDImage::GetSurfaceFormatTag() const {
    const PixelFormat& f = mLockDesc.format;
    if (f.bitCount == 32) return kRasterFormat888;
    if (f.bitCount == 16 && f.redMask == 0xF800 && f.greenMask == 0x7E0 && f.blueMask == 0x1F) return kRasterFormat565;
    if (f.bitCount == 16 && f.redMask == 0x7C00 && f.greenMask == 0x3E0 && f.blueMask == 0x1F) return kRasterFormat555;
    return 0;
}

D3DInterface& DDImage::Renderer() const { return *mDDInterface->mD3D; }

bool DDImage::DrawsInMemory(bool countIs3D) const {
    return mForceMemoryDraw || mHasAlpha || (mHasTrans && !mKeyFromFirstPixel) ||
           (countIs3D && mDDInterface && mDDInterface->mIs3D);
}

bool DDImage::IsCursorArea() const {
    return mDDInterface &&
           (this == mDDInterface->mOldCursorAreaImage.get() || this == mDDInterface->mNewCursorAreaImage.get());
}

bool DDImage::HardwareBlt(DDImage* source, const SurfaceRect& destRect, const SurfaceRect& srcRect) {
    Surface* dest = GetSurface();
    Surface* from = source->GetSurface();
    if (!dest || !from) return true;
    if (mLockCount > 0) dest->Unlock();
    // An outside surface whose memory copy is newer takes that copy first, or the
    // memory changes would be lost when the memory forms are dropped after the blit.
    SyncSurface();
    source->SyncSurface();
    mDDInterface->Sync3DPicture(dest);
    mDDInterface->Sync3DPicture(from);
    const uint32_t flags = DDBLT_WAIT | (source->mHasTrans ? DDBLT_KEYSRC : 0);
    // A refused blit draws nothing, as the display would.
    if (dest->Blt(&destRect, from, &srcRect, flags) == DD_OK) mDDInterface->Picture3DWritten(dest, &destRect);
    if (mLockCount > 0) return dest->Lock(mLockDesc, DDLOCK_WAIT) == DD_OK;
    return true;
}

// ---- fills and lines on the surface ----

void DDImage::NormalFillRect(const Rect& rect, const Color& color) {
    if (mNoSoftwareAccess || !GetSurface() || !LockSurface()) return;
    SurfaceFill::NormalFillRect(GetLockedTarget(), rect, color);
    UnlockSurface();
}

void DDImage::AdditiveFillRect(const Rect& rect, const Color& color) {
    if (mNoSoftwareAccess || !GetSurface() || !LockSurface()) return;
    SurfaceFill::AdditiveFillRect(GetLockedTarget(), rect, color);
    UnlockSurface();
}

void DDImage::NormalDrawLine(double startX, double startY, double endX, double endY, const Color& color) {
    if (mNoSoftwareAccess || !GetSurface() || !LockSurface()) return;
    SurfaceFill::NormalDrawLine(GetLockedTarget(), startX, startY, endX, endY, color);
    UnlockSurface();
}

void DDImage::AdditiveDrawLine(double startX, double startY, double endX, double endY, const Color& color) {
    if (mNoSoftwareAccess || !GetSurface() || !LockSurface()) return;
    SurfaceFill::AdditiveDrawLine(GetLockedTarget(), startX, startY, endX, endY, color);
    UnlockSurface();
}

void DDImage::NormalDrawLineAA(double startX, double startY, double endX, double endY, const Color& color) {
    if (!GetSurface() || !LockSurface()) return;
    SurfaceFill::NormalDrawLineAA(GetLockedTarget(), startX, startY, endX, endY, color);
    UnlockSurface();
}

void DDImage::AdditiveDrawLineAA(double, double, double, double, const Color&) {}

// ---- plain blits on the surface ----

void DDImage::NormalBlt(Image* image, int x, int y, const Rect& srcRect, const Color& color) {
    image->mDrawn = true;
    MemoryImage* src = AsMemoryImage(image);
    if (!src) return;
    src->ScanAlpha();
    DDImage* ddSrc = AsDDImage(src);
    const bool surfaceSource = ddSrc && ddSrc->mSurface;
    const bool white = color == Color::White;

    if (src->mIsVolatile && !surfaceSource && !mNoSoftwareAccess && white) {
        const uint32_t* argb = src->mColorTable && src->mColorIndices ? src->mColorTable.get() : src->GetBits();
        const uint8_t* indices = src->mColorTable && src->mColorIndices ? src->mColorIndices.get() : nullptr;
        if (!argb || !GetSurface() || !LockSurface()) return;
        SurfaceBlit::Direct(GetLockedTarget(), argb, indices, src->mWidth, x, y, srcRect);
        UnlockSurface();
        return;
    }
    if (!src->mHasAlpha && white) {
        if (surfaceSource && (mInVideoMemory || !ddSrc->mInVideoMemory)) {
            HardwareBlt(ddSrc, SurfaceRect{x, y, srcRect.mWidth, srcRect.mHeight},
                        SurfaceRect{srcRect.mX, srcRect.mY, srcRect.mWidth, srcRect.mHeight});
            return;
        }
        if (mNoSoftwareAccess || !GetSurface() || !LockSurface()) return;
        BlitSource source = NativeSource(*src, mDDInterface);
        source.hasTransparency = src->mHasTrans;
        SurfaceBlit::OpaqueCopy(GetLockedTarget(), source, x, y, srcRect);
        UnlockSurface();
        return;
    }
    if (mNoSoftwareAccess || !GetSurface() || !LockSurface()) return;
    BlitSource source = NativeSource(*src, mDDInterface);
    source.runs = src->GetRLAlphaData();
    SurfaceBlit::NormalRuns(GetLockedTarget(), source, x, y, srcRect, color, false);
    UnlockSurface();
}

void DDImage::NormalMirrorBlt(Image* image, int x, int y, const Rect& srcRect, const Color& color) {
    image->mDrawn = true;
    MemoryImage* src = AsMemoryImage(image);
    if (!src) return;
    src->ScanAlpha();
    if (mNoSoftwareAccess || !GetSurface() || !LockSurface()) return;
    BlitSource source = NativeSource(*src, mDDInterface);
    source.runs = src->GetRLAlphaData();
    SurfaceBlit::NormalRuns(GetLockedTarget(), source, x, y, srcRect, color, true);
    UnlockSurface();
}

void DDImage::AdditiveBlt(Image* image, int x, int y, const Rect& srcRect, const Color& color) {
    AdditiveBltOn(image, x, y, srcRect, color, false);
}

void DDImage::AdditiveMirrorBlt(Image* image, int x, int y, const Rect& srcRect, const Color& color) {
    AdditiveBltOn(image, x, y, srcRect, color, true);
}

void DDImage::AdditiveBltOn(Image* image, int x, int y, const Rect& srcRect, const Color& color, bool mirror) {
    image->mDrawn = true;
    if (mNoSoftwareAccess) return;
    MemoryImage* src = AsMemoryImage(image);
    if (!src || !GetSurface() || !LockSurface()) return;
    BlitSource source = NativeSource(*src, mDDInterface);
    src->ScanAlpha();
    source.runs = src->GetRLAdditiveData(mDDInterface);
    SurfaceBlit::AdditiveRuns(GetLockedTarget(), source, x, y, srcRect, color, mirror);
    UnlockSurface();
}

// ---- dispatch of fills and lines ----

bool DDImage::PolyFill3D(const Point* vertices, int numVertices, const Rect* clipRect, const Color& color,
                         int drawMode, int tx, int ty) {
    // Only the renderer fills polygons; elsewhere the caller fills by other means.
    if (!Check3D()) return false;
    Renderer().FillPoly(vertices, numVertices, clipRect, color, drawMode, tx, ty);
    return true;
}

void DDImage::FillRect(const Rect& rect, const Color& color, int drawMode) {
    if (Check3D()) {
        Renderer().FillRect(rect, color, drawMode);
        return;
    }
    ScanAlpha();
    const Rect r = rect.Intersection(Bounds(*this));
    if (r.mWidth <= 0 || r.mHeight <= 0) return;
    if (DrawsInMemory(true)) {
        if (MemoryRoadReady(nullptr)) MemoryImage::FillRect(r, color, drawMode);
        return;
    }
    if (drawMode == 0)
        NormalFillRect(r, color);
    else if (drawMode == 1)
        AdditiveFillRect(r, color);
    if (mSurface) DeleteMemoryBuffers();
}

void DDImage::DrawLine(double x1, double y1, double x2, double y2, const Color& color, int drawMode) {
    DispatchLine(x1, y1, x2, y2, color, drawMode, false);
}

void DDImage::DrawLineAA(double x1, double y1, double x2, double y2, const Color& color, int drawMode) {
    DispatchLine(x1, y1, x2, y2, color, drawMode, true);
}

void DDImage::DispatchLine(double x1, double y1, double x2, double y2, const Color& color, int drawMode,
                           bool antiAlias) {
    if (Check3D()) {
        Renderer().DrawLine(x1, y1, x2, y2, color, drawMode);
        return;
    }
    // Lines go to memory for any transparency, first-pixel key or not; the memory
    // road has no anti-aliased form of its own here.
    if (mForceMemoryDraw || mHasAlpha || mHasTrans || (mDDInterface && mDDInterface->mIs3D)) {
        if (MemoryRoadReady(nullptr)) MemoryImage::DrawLine(x1, y1, x2, y2, color, drawMode);
        return;
    }
    // The surface routines do not clip (the drawing context does).
    if (!LineInside(*this, x1, y1, x2, y2)) return;
    auto t = [](double v) { return int(v); };
    if (y2 == y1) {
        const int x = t(std::min(x1, x2));
        FillRect(Rect(x, t(y1), t(std::max(x1, x2)) - x + 1, t(y2 - y1 + 1.0)), color, drawMode);
        return;
    }
    if (x2 == x1) {
        const int y = t(std::min(y1, y2));
        FillRect(Rect(t(x1), y, t(x2 - x1 + 1.0), t(std::max(y1, y2)) - y + 1), color, drawMode);
        return;
    }
    ScanAlpha();
    if (drawMode == 0)
        antiAlias ? NormalDrawLineAA(x1, y1, x2, y2, color) : NormalDrawLine(x1, y1, x2, y2, color);
    else if (drawMode == 1)
        antiAlias ? AdditiveDrawLineAA(x1, y1, x2, y2, color) : AdditiveDrawLine(x1, y1, x2, y2, color);
    if (mSurface) DeleteMemoryBuffers();
}

void DDImage::FillScanLinesWithCoverage(const ScanLineSpan* spans, int count, const Color& color, int drawMode,
                                        const uint8_t* coverage, int coverX, int coverY, int coverPitch,
                                        bool flag) {
    if (count <= 0 || !spans || !coverage) return;
    for (int i = 0; i < count; ++i)
        if (!Inside(*this, Rect(spans[i].mX, spans[i].mY, spans[i].mWidth, 1))) return;
    if (!Check3D()) {
        if (!GetSurface()) {
            // No surface can be had (translucent pixels): the memory pixels take it.
            if (MemoryRoadReady(nullptr))
                MemoryImage::FillScanLinesWithCoverage(spans, count, color, drawMode, coverage, coverX, coverY,
                                                       coverPitch, flag);
            return;
        }
        if (!LockSurface()) return;
        SurfaceFill::CoverageFill(GetLockedTarget(), spans, count, color, coverage, coverX, coverY, coverPitch);
        UnlockSurface();
        DeleteMemoryBuffers();
        return;
    }
    // The Direct3D screen: the spans are filled into a temporary image that is then
    // blitted. The caller's spans are shifted on a copy and stay as they were.
    int minX = spans[0].mX, maxX = spans[0].mX + spans[0].mWidth - 1, minY = spans[0].mY, maxY = spans[0].mY;
    for (int i = 1; i < count; ++i) {
        minX = std::min(minX, spans[i].mX);
        maxX = std::max(maxX, spans[i].mX + spans[i].mWidth - 1);
        minY = std::min(minY, spans[i].mY);
        maxY = std::max(maxY, spans[i].mY);
    }
    std::vector<ScanLineSpan> shifted(spans, spans + count);
    for (ScanLineSpan& span : shifted) {
        span.mX -= minX;
        span.mY -= minY;
    }
    MemoryImage temporary(mApp);
    temporary.Create(maxX - minX + 1, maxY - minY + 1);
    temporary.MemoryImage::FillScanLinesWithCoverage(shifted.data(), count, color, drawMode, coverage, coverX - minX,
                                                     coverY - minY, coverPitch, flag);
    Blt(&temporary, minX, minY, Rect(0, 0, temporary.mWidth, temporary.mHeight), Color::White, drawMode);
}

// ---- matrix and triangle blits ----

void DDImage::BltMatrix(Image* image, float x, float y, const Matrix3& matrix, const Rect& clipRect,
                        const Color& color, int drawMode, const Rect& srcRect, bool blend) {
    if (!image) return;
    image->mDrawn = true;
    if (Check3D()) {
        if (MemoryImage* src = AsMemoryImage(image))
            Renderer().BltTransformed(src, &clipRect, color, drawMode, srcRect, matrix, blend, x, y, true);
        return;
    }
    const Rect clip = clipRect.Intersection(Bounds(*this));
    if (!GetSurface()) {
        if (MemoryRoadReady(image)) MemoryImage::BltMatrix(image, x, y, matrix, clip, color, drawMode, srcRect, blend);
        return;
    }
    if (!LockSurface()) return;
    if (const int format = GetSurfaceFormatTag())
        BltMatrixToBuffer(image, x, y, matrix, clip, color, drawMode, srcRect, mLockDesc.pixels, mLockDesc.pitch,
                          format, blend);
    UnlockSurface();
    DeleteMemoryBuffers();
}

void DDImage::BltTrianglesTex(Image* texture, const TriVertex* vertices, int numTriangles, const Rect& clipRect,
                              const Color& color, int drawMode, float tx, float ty, bool blend) {
    if (!texture) return;
    texture->mDrawn = true;
    if (Check3D()) {
        if (MemoryImage* src = AsMemoryImage(texture))
            Renderer().DrawTrianglesTex(vertices, numTriangles, color, drawMode, src, tx, ty, blend);
        return;
    }
    const Rect clip = clipRect.Intersection(Bounds(*this));
    if (!GetSurface()) {
        if (MemoryRoadReady(texture))
            MemoryImage::BltTrianglesTex(texture, vertices, numTriangles, clip, color, drawMode, tx, ty, blend);
        return;
    }
    if (!LockSurface()) return;
    if (const int format = GetSurfaceFormatTag())
        BltTrianglesTexToBuffer(texture, vertices, numTriangles, clip, color, drawMode, mLockDesc.pixels,
                                mLockDesc.pitch, format, tx, ty, blend);
    UnlockSurface();
    DeleteMemoryBuffers();
}

// ---- dispatch of the plain blits ----

void DDImage::Blt(Image* image, int x, int y, const Rect& srcRect, const Color& color, int drawMode) {
    if (!image) return;
    image->mDrawn = true;
    ScanAlpha();
    if (!Check3D() && DrawsInMemory(!IsCursorArea())) {
        if (MemoryRoadReady(image)) MemoryImage::Blt(image, x, y, srcRect, color, drawMode);
        return;
    }
    // The surface routines and the blitter take only rectangles inside both images.
    if (!Inside(*image, srcRect) || !Inside(*this, Rect(x, y, srcRect.mWidth, srcRect.mHeight))) return;
    if (!Check3D()) {
        if (drawMode == 0)
            NormalBlt(image, x, y, srcRect, color);
        else if (drawMode == 1)
            AdditiveBlt(image, x, y, srcRect, color);
        if (mSurface) DeleteMemoryBuffers();
        return;
    }
    DDImage* ddSrc = AsDDImage(image);
    if (ddSrc && ddSrc->mSurface && drawMode == 0 && color == Color::White && !ddSrc->mHasAlpha) {
        HardwareBlt(ddSrc, SurfaceRect{x, y, srcRect.mWidth, srcRect.mHeight},
                    SurfaceRect{srcRect.mX, srcRect.mY, srcRect.mWidth, srcRect.mHeight});
        return;
    }
    if (MemoryImage* src = AsMemoryImage(image))
        Renderer().Blt(src, float(x), float(y), srcRect, color, drawMode, false);
}

void DDImage::BltMirror(Image* image, int x, int y, const Rect& srcRect, const Color& color, int drawMode) {
    if (!image) return;
    ScanAlpha();
    if (Check3D()) {
        if (MemoryImage* src = AsMemoryImage(image))
            Renderer().BltMirror(src, float(x), float(y), srcRect, color, drawMode, false);
        return;
    }
    if (!Inside(*image, srcRect) || !Inside(*this, Rect(x, y, srcRect.mWidth, srcRect.mHeight))) return;
    if (!GetSurface()) {
        image->mDrawn = true;
        if (!MemoryRoadReady(image)) return;
        if (std::unique_ptr<MemoryImage> flipped = FlippedCopy(mApp, image, srcRect))
            MemoryImage::Blt(flipped.get(), x, y, Rect(0, 0, flipped->mWidth, flipped->mHeight), color, drawMode);
        return;
    }
    if (drawMode == 0)
        NormalMirrorBlt(image, x, y, srcRect, color);
    else if (drawMode == 1)
        AdditiveMirrorBlt(image, x, y, srcRect, color);
    if (mSurface) DeleteMemoryBuffers();
}

void DDImage::BltF(Image* image, float x, float y, const Rect& srcRect, const Rect& clipRect, const Color& color,
                   int drawMode) {
    if (!image) return;
    image->mDrawn = true;
    if (!Check3D()) {
        BltRotated(image, x, y, srcRect, clipRect, color, drawMode, 0.0, 0.0f, 0.0f);
        return;
    }
    // The renderer's road: a filtered quad, clipped when the clip cuts it.
    MemoryImage* src = AsMemoryImage(image);
    if (!src) return;
    const RectD cut = RectD(x, y, srcRect.mWidth, srcRect.mHeight)
                          .Intersection(RectD(clipRect.mX, clipRect.mY, clipRect.mWidth, clipRect.mHeight));
    if (cut.mWidth == double(srcRect.mWidth) && cut.mHeight == double(srcRect.mHeight))
        Renderer().Blt(src, x, y, srcRect, color, drawMode, true);
    else if (cut.mWidth != 0 && cut.mHeight != 0)
        Renderer().BltClipF(src, x, y, srcRect, &clipRect, color, drawMode);
}

void DDImage::BltRotated(Image* image, float x, float y, const Rect& srcRect, const Rect& clipRect,
                         const Color& color, int drawMode, double rot, float rotCenterX, float rotCenterY) {
    if (!image) return;
    image->mDrawn = true;
    if (mNoSoftwareAccess) return;
    ScanAlpha();
    if (Check3D()) {
        if (MemoryImage* src = AsMemoryImage(image))
            Renderer().BltRotated(src, x, y, &clipRect, color, drawMode, rot, rotCenterX, rotCenterY, srcRect);
        return;
    }
    if (DrawsInMemory(true)) {
        if (MemoryRoadReady(image))
            MemoryImage::BltRotated(image, x, y, srcRect, clipRect, color, drawMode, rot, rotCenterX, rotCenterY);
        return;
    }
    // A source rectangle reaching outside the source is cut, keeping the picture in
    // place, and the clip is held to the image: the walk writes and reads unchecked.
    Rect s = srcRect.Intersection(Bounds(*image));
    x += float(s.mX - srcRect.mX);
    y += float(s.mY - srcRect.mY);
    rotCenterX -= float(s.mX - srcRect.mX);
    rotCenterY -= float(s.mY - srcRect.mY);
    RectD box;
    if (!ComputeRotatedBounds(x, y, s, clipRect.Intersection(Bounds(*this)), rot, rotCenterX, rotCenterY, box))
        return;
    MemoryImage* src = AsMemoryImage(image);
    if (!src) {
        DeleteMemoryBuffers();
        return;
    }
    src->ScanAlpha();
    SurfaceRotate::Source source;
    source.width = src->mWidth;
    if (src->mColorTable && src->mColorIndices) {
        source.bits = src->mColorTable.get();
        source.indices = src->mColorIndices.get();
    } else {
        source.bits = src->GetBits();
    }
    if (!source.bits || !LockSurface()) return;
    SurfaceRotate::Draw(GetLockedTarget(), source, s, box, x, y, rot, rotCenterX, rotCenterY, color, drawMode);
    UnlockSurface();
    DeleteMemoryBuffers();
}

// ---- stretched blits ----

void DDImage::StretchBlt(Image* image, const Rect& destRect, const Rect& srcRect, const Rect& clipRect,
                         const Color& color, int drawMode, bool fastStretch) {
    Rect clip, c;
    RectD cs;
    if (!StretchSetUp(image, destRect, srcRect, clipRect, color, drawMode, fastStretch, false, clip, c, cs)) return;
    if (!fastStretch) {
        if (DrawsInMemory(true)) {
            if (MemoryRoadReady(image)) MemoryImage::StretchBlt(image, destRect, srcRect, clip, color, drawMode, false);
            return;
        }
        MemoryImage temporary(mApp);
        temporary.Create(c.mWidth, c.mHeight);
        temporary.StretchBltSmooth(image, Rect(0, 0, c.mWidth, c.mHeight), cs, Color::White, 0);
        temporary.UnpremultiplyTranslucent();
        Blt(&temporary, c.mX, c.mY, Rect(0, 0, c.mWidth, c.mHeight), color, drawMode);
    } else {
        if (!GetSurface()) {
            // No surface can be had (translucent pixels): the memory pixels take it.
            if (MemoryRoadReady(image)) MemoryImage::StretchBlt(image, destRect, srcRect, clip, color, drawMode, true);
            return;
        }
        DDImage* ddSrc = AsDDImage(image);
        if (ddSrc && color == Color::White && drawMode == 0 && !ddSrc->mHasAlpha && ddSrc->GetSurface()) {
            auto t = [](double v) { return int(v); };
            if (!HardwareBlt(ddSrc, SurfaceRect{c.mX, c.mY, c.mWidth, c.mHeight},
                             SurfaceRect{t(cs.mX), t(cs.mY), t(cs.mX + cs.mWidth) - t(cs.mX),
                                         t(cs.mY + cs.mHeight) - t(cs.mY)}))
                return; // the relock failed: the memory forms stay
        } else if (!SoftwareStretch(image, destRect, srcRect, c, color, drawMode, false)) {
            return;
        }
    }
    if (mSurface) DeleteMemoryBuffers();
}

void DDImage::StretchBltMirror(Image* image, const Rect& destRect, const Rect& srcRect, const Rect& clipRect,
                               const Color& color, int drawMode, bool fastStretch) {
    Rect clip, c;
    RectD cs;
    if (!StretchSetUp(image, destRect, srcRect, clipRect, color, drawMode, fastStretch, true, clip, c, cs)) return;
    if (!GetSurface()) {
        // No surface can be had: a flipped copy is stretched into the memory pixels.
        if (!MemoryRoadReady(image)) return;
        if (std::unique_ptr<MemoryImage> flipped = FlippedCopy(mApp, image, srcRect))
            MemoryImage::StretchBlt(flipped.get(), destRect, Rect(0, 0, flipped->mWidth, flipped->mHeight), clip,
                                    color, drawMode, true);
        return;
    }
    if (!SoftwareStretch(image, destRect, srcRect, c, color, drawMode, true)) return;
    if (mSurface) DeleteMemoryBuffers();
}

bool DDImage::StretchesExactly(const Image* image, const Color& color, int drawMode, bool fastStretch) {
    if (!fastStretch) return false;
    const auto* source = AsDDImage(image);
    if (!source || color != Color::White || drawMode != 0) return true;
    // Alpha known from an up-to-date scan keeps it off the blitter until its pixels change.
    return source->mHasAlpha && !source->mBitsChanged;
}

bool DDImage::StretchSetUp(Image* image, const Rect& destRect, const Rect& srcRect, const Rect& clipRect,
                           const Color& color, int drawMode, bool fastStretch, bool mirror, Rect& clip,
                           Rect& clippedDest, RectD& clippedSource) {
    if (!image) return false;
    image->mDrawn = true;
    ScanAlpha();
    if (Check3D()) {
        if (MemoryImage* src = AsMemoryImage(image))
            Renderer().StretchBlt(src, destRect, srcRect, &clipRect, color, drawMode, fastStretch, mirror);
        return false;
    }
    clip = clipRect.Intersection(Bounds(*this));
    if (!Inside(*image, srcRect)) return false;
    if (!(mirror ? ClipStretchRectsMirror : ClipStretchRects)(srcRect, clip, destRect, clippedDest, clippedSource))
        return false;
    return clippedDest.mWidth > 0 && clippedDest.mHeight > 0;
}

bool DDImage::SoftwareStretch(Image* image, const Rect& destRect, const Rect& srcRect, const Rect& c,
                              const Color& color, int drawMode, bool mirror) {
    MemoryImage* src = AsMemoryImage(image);
    if (!src) return true; // nothing drawn; the memory forms still go
    src->ScanAlpha();
    BlitSource source = NativeSource(*src, mDDInterface);
    // The run table lets a stretch pass over a row's clear ends; a palettised picture has none here.
    if (!source.indices && src->mHasTrans) {
        source.runs = src->GetRLAlphaData();
        source.rowEnds = src->GetStretchRowEnds(srcRect.mX, srcRect.mWidth);
    }
    if (!LockSurface()) return false;
    SurfaceStretch::Draw(GetLockedTarget(), source, destRect, srcRect, c, color, drawMode, mirror);
    UnlockSurface();
    return true;
}

} // namespace Kivo
