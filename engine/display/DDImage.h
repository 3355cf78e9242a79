#pragma once

#include <memory>

#include "engine/graphics/MemoryImage.h"
#include "engine/platform/DisplayDevice.h"

namespace Kivo {

class D3DInterface;
class DDInterface;
struct SurfaceTarget;

// The engine's image: a memory image whose picture can also live on a display
// surface in the display's pixel format, with a colour key standing for its
// transparent pixels. At most one side is newer: drawing in memory drops the
// surface (BitsChanged), drawing on the surface drops the memory forms
// (DeleteMemoryBuffers), and a surface dropped while nothing is left in memory
// is read back first.
//
// Its drawing operations choose a road per call (DDImageDraw.cpp).
class DDImage : public MemoryImage {
public:
    DDInterface* mDDInterface; // not owned
    std::shared_ptr<Platform::Surface> mSurface;
    bool mOutsideSurface = false;   // bound by SetSurface: the screen, the cursor areas
    bool mNoSoftwareAccess = false; // GetBits does not read the surface back
    bool mInVideoMemory = false;
    bool mKeyFromFirstPixel = false; // never set in this engine
    bool mWantsSurface = false;
    bool mForceMemoryDraw = false; // never set in this engine
    int mLockCount = 0;
    uint32_t mSurfaceWrites = 0; // locks and copies onto the surface: its picture may have changed
    Platform::SurfaceDesc mLockDesc; // valid while mLockCount > 0
    // An outside surface is never dropped: when memory drawing changes the pixels
    // the surface falls behind and is brought up to date before its next use.
    bool mSurfaceBehind = false;

    // Registers with the display and with the application's image registry.
    explicit DDImage(DDInterface* ddInterface);
    DDImage(const DDImage&) = delete;
    DDImage& operator=(const DDImage&) = delete;
    ~DDImage() override;

    // True only for the display's screen image while the display draws with Direct3D.
    static bool Check3D(const Image* image);
    bool Check3D() const { return Check3D(this); }

    void ClearRect(const Rect& rect) override;

    // ---- drawing on surfaces (bodies in DDImageDraw.cpp) ----
    // Dispatch: the renderer's road for the Direct3D screen, the display's blitter,
    // software on the locked surface, or the memory image's body.
    bool PolyFill3D(const Point* vertices, int numVertices, const Rect* clipRect, const Color& color, int drawMode,
                    int tx, int ty) override;
    void FillRect(const Rect& rect, const Color& color, int drawMode) override;
    void DrawLine(double x1, double y1, double x2, double y2, const Color& color, int drawMode) override;
    void DrawLineAA(double x1, double y1, double x2, double y2, const Color& color, int drawMode) override;
    void FillScanLinesWithCoverage(const ScanLineSpan* spans, int count, const Color& color, int drawMode,
                                   const uint8_t* coverage, int coverX, int coverY, int coverPitch,
                                   bool flag) override;
    void Blt(Image* image, int x, int y, const Rect& srcRect, const Color& color, int drawMode) override;
    void BltF(Image* image, float x, float y, const Rect& srcRect, const Rect& clipRect, const Color& color,
              int drawMode) override;
    void BltRotated(Image* image, float x, float y, const Rect& srcRect, const Rect& clipRect, const Color& color,
                    int drawMode, double rot, float rotCenterX, float rotCenterY) override;
    void StretchBlt(Image* image, const Rect& destRect, const Rect& srcRect, const Rect& clipRect,
                    const Color& color, int drawMode, bool fastStretch) override;
    void BltMatrix(Image* image, float x, float y, const Matrix3& matrix, const Rect& clipRect, const Color& color,
                   int drawMode, const Rect& srcRect, bool blend) override;
    void BltTrianglesTex(Image* texture, const TriVertex* vertices, int numTriangles, const Rect& clipRect,
                         const Color& color, int drawMode, float tx, float ty, bool blend) override;
    void BltMirror(Image* image, int x, int y, const Rect& srcRect, const Color& color, int drawMode) override;
    void StretchBltMirror(Image* image, const Rect& destRect, const Rect& srcRect, const Rect& clipRect,
                          const Color& color, int drawMode, bool fastStretch) override;
    // Whether a stretch of the picture drawn through any clip lays down exactly the pixels
    // the unclipped stretch lays down there. The nearest-neighbour roads step from the whole
    // rectangles; the smooth one and the display's blitter (a picture without alpha that may
    // take it) do not.
    static bool StretchesExactly(const Image* image, const Color& color, int drawMode, bool fastStretch);

    // Software routines on the surface; each locks and unlocks it (counted) and
    // draws nothing when the lock fails. The rectangle fills, plain lines and plain
    // blits also draw nothing while mNoSoftwareAccess is set.
    virtual void NormalFillRect(const Rect& rect, const Color& color);
    virtual void AdditiveFillRect(const Rect& rect, const Color& color);
    virtual void NormalBlt(Image* image, int x, int y, const Rect& srcRect, const Color& color);
    virtual void AdditiveBlt(Image* image, int x, int y, const Rect& srcRect, const Color& color);
    virtual void NormalDrawLine(double startX, double startY, double endX, double endY, const Color& color);
    virtual void AdditiveDrawLine(double startX, double startY, double endX, double endY, const Color& color);
    virtual void NormalDrawLineAA(double startX, double startY, double endX, double endY, const Color& color);
    virtual void AdditiveDrawLineAA(double startX, double startY, double endX, double endY, const Color& color);
    virtual void NormalMirrorBlt(Image* image, int x, int y, const Rect& srcRect, const Color& color);
    virtual void AdditiveMirrorBlt(Image* image, int x, int y, const Rect& srcRect, const Color& color);

    // The locked surface as the routines see it; empty while unlocked.
    SurfaceTarget GetLockedTarget() const;
    // The rasteriser's code for the locked surface: 0x888, 0x565, 0x555; 0 for others.
    int GetSurfaceFormatTag() const;
    // ---- end of drawing on surfaces ----

    // Buffer overrides.
    void PurgeBits() override;
    void DeleteExtraBuffers() override;
    void CommitBits() override;
    void BitsChanged() override;
    void ScanAlpha() override;
    void DeleteNativeData() override;
    // Not for a picture a surface holds or will hold: it is made from the pixels and read back into them.
    bool DropRereadableBits() override;
    bool ReleaseRereadableCopy() override;
    void Create(int width, int height) override;
    // None when the pixels are only on a surface that may not be read or locked.
    uint32_t* GetBits() override;
    bool ConvertToPalette() override;

    virtual void SetVideoMemory(bool videoMemory);
    virtual void GenerateSurfaceAndKey();
    // Counted: only the first lock locks the surface, only the last unlock unlocks it.
    virtual bool LockSurface();
    virtual bool UnlockSurface();
    // Binds a surface made elsewhere to this fresh image; its size becomes the image's.
    virtual void SetSurface(std::shared_ptr<Platform::Surface> surface);

    // Makes sure the surface exists and holds the pixels; false for images with
    // translucent pixels and when the display cannot make or lock one.
    bool GenerateSurface();
    Platform::Surface* GetSurface();
    // Drops the surface, reading the pixels back first when nothing else holds them.
    void DeleteSurface();
    // Frees the memory-side forms after something drew straight into the surface.
    void DeleteMemoryBuffers();

    // Writes the memory pixels onto an outside surface that fell behind.
    void SyncSurface();
    // The surface was written directly inside rect: memory pixels there are read back.
    void SurfaceRectWritten(const Rect& rect);

private:
    // The memory road can draw: this image and a surface-image source have pixels.
    bool MemoryRoadReady(Image* source);
    // ---- drawing on surfaces, helpers ----
    // The display's renderer, for the roads of the 3-D screen image.
    D3DInterface& Renderer() const;
    bool DrawsInMemory(bool countIs3D) const;
    bool IsCursorArea() const;
    // The display's blitter, unlocking and relocking around it; false: the relock failed.
    bool HardwareBlt(DDImage* source, const Platform::SurfaceRect& destRect, const Platform::SurfaceRect& srcRect);
    void AdditiveBltOn(Image* image, int x, int y, const Rect& srcRect, const Color& color, bool mirror);
    void DispatchLine(double x1, double y1, double x2, double y2, const Color& color, int drawMode, bool antiAlias);
    // The start both stretched blits share: marks the source drawn, hands the 3-D screen image's
    // blit to the renderer and clips the rectangles; false when nothing is left to draw here.
    bool StretchSetUp(Image* image, const Rect& destRect, const Rect& srcRect, const Rect& clipRect, const Color& color,
                      int drawMode, bool fastStretch, bool mirror, Rect& clip, Rect& clippedDest, RectD& clippedSource);
    // False: the lock failed and nothing may be freed.
    bool SoftwareStretch(Image* image, const Rect& destRect, const Rect& srcRect, const Rect& clippedDest,
                         const Color& color, int drawMode, bool mirror);
    // ---- end of drawing on surfaces, helpers ----
    uint32_t ReadBackPixel(uint32_t value, bool keyed, uint32_t key) const;
};

// The picture as a surface image, or null: its tag read instead of a cast.
inline DDImage* AsDDImage(Image* image) {
    return image && image->mPictureType == Image::PictureType::Surface ? static_cast<DDImage*>(image) : nullptr;
}
inline const DDImage* AsDDImage(const Image* image) {
    return image && image->mPictureType == Image::PictureType::Surface ? static_cast<const DDImage*>(image) : nullptr;
}

} // namespace Kivo
