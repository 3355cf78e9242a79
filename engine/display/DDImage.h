#pragma once

#include <memory>

#include "engine/graphics/MemoryImage.h"
#include "engine/platform/DisplayDevice.h"

namespace Kivo {

class DDInterface;

// The engine's image: a memory image whose picture can also live on a display
// surface in the display's pixel format, with a colour key standing for its
// transparent pixels. At most one side is newer: drawing in memory drops the
// surface (BitsChanged), drawing on the surface drops the memory forms
// (DeleteMemoryBuffers), and a surface dropped while nothing is left in memory
// is read back first.
//
// Its drawing operations choose a road per call. Until the surface routines
// exist, every road but Direct3D's is the memory one.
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

    // Drawing dispatch.
    void FillRect(const Rect& rect, const Color& color, int drawMode) override;
    void ClearRect(const Rect& rect) override;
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

    // Buffer overrides.
    void PurgeBits() override;
    void DeleteExtraBuffers() override;
    void CommitBits() override;
    void BitsChanged() override;
    void ScanAlpha() override;
    void DeleteNativeData() override;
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
    uint32_t ReadBackPixel(uint32_t value, bool keyed, uint32_t key) const;
};

} // namespace Kivo
