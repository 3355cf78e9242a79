#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/foundation/Color.h"
#include "engine/foundation/Matrix3.h"
#include "engine/graphics/Rect.h"

namespace Kivo {

struct TriVertex; // the rasteriser's vertex (engine/graphics/raster/SWTri.h)

// One horizontal run of pixels for the scan-line fills.
struct ScanLineSpan {
    int mY = 0;
    int mX = 0;
    int mWidth = 0;
};

// How an image's cels animate: maps a time (in the caller's units) to a cel index.
class AnimInfo {
public:
    enum Type { AnimType_None = 0, AnimType_Once = 1, AnimType_PingPong = 2, AnimType_Loop = 3 };

    int mAnimType = AnimType_None;
    int mFrameDelay = 1;
    int mNumCels = 1; // frames in one cycle
    std::vector<int> mPerFrameDelay; // entries below 1 take the frame delay
    std::vector<int> mFrameMap;      // cel shown by each frame; empty: frame i shows cel i
    int mTotalAnimTime = 0;          // set by Compute

    AnimInfo() = default;
    void CopyFrom(const AnimInfo& other) { *this = other; }

    void SetPerFrameDelay(int index, int delay);
    // Finishes the record after its fields were filled.
    void Compute(int numCels, int beginFrameTime = 0, int endFrameTime = 0);
    int GetPerFrameCel(int time) const;
    int GetCel(int time) const;
};

// The root of every drawable picture. Its drawing operations do nothing; the
// memory and surface images override them, so any other image is inert.
class Image {
public:
    bool mDrawn = false; // set by every blit that reads this image as its source
    std::string mFilePath;
    int mWidth = 0;
    int mHeight = 0;
    int mNumRows = 1; // cel grid
    int mNumCols = 1;
    std::unique_ptr<AnimInfo> mAnimInfo;
    // Unique to this picture for the run (a copy gets its own): an address can be reused.
    const uint64_t mSerial = NextSerial();
    // Drawing contexts made on it: a follower of its drawing sees drawing outside its own.
    uint32_t mGraphicsMade = 0;
    // Which of the engine's picture classes this is, set by their constructors: the drawing's
    // hot paths read it where a cast per call would cost more than the call's own work.
    enum class PictureType : uint8_t { Plain, Memory, Surface };
    PictureType mPictureType = PictureType::Plain;

    Image() = default;
    // Copies size, grid and animation; the copy has no file path and is not drawn.
    Image(const Image& other);
    Image& operator=(const Image&) = delete;
    virtual ~Image();

    static uint64_t NextSerial();
    // How many pictures have gone so far: an address kept since may not hold one any more.
    static uint64_t DestroyedCount();

    int GetWidth() const { return mWidth; }
    int GetHeight() const { return mHeight; }
    // A grid of 0 rows or columns counts as 1, so a bad manifest entry cannot divide by zero.
    int GetCelColumns() const { return mNumCols > 0 ? mNumCols : 1; }
    int GetCelRows() const { return mNumRows > 0 ? mNumRows : 1; }
    int GetCelWidth() const { return mWidth / GetCelColumns(); }
    int GetCelHeight() const { return mHeight / GetCelRows(); }
    Rect GetCelRect(int cel) const;
    Rect GetCelRect(int column, int row) const;

    // Takes the other's grid and animation; size and path stay.
    void CopyAttributes(const Image& other);
    int GetAnimCel(int time) const;

    virtual bool PolyFill3D(const Point* vertices, int numVertices, const Rect* clipRect, const Color& color,
                            int drawMode, int tx, int ty);
    virtual void FillRect(const Rect& rect, const Color& color, int drawMode);
    // The outline covering width + 1 by height + 1 pixels, as four fills.
    virtual void DrawRect(const Rect& rect, const Color& color, int drawMode);
    virtual void ClearRect(const Rect& rect);
    virtual void DrawLine(double x1, double y1, double x2, double y2, const Color& color, int drawMode);
    virtual void DrawLineAA(double x1, double y1, double x2, double y2, const Color& color, int drawMode);
    // One FillRect per span.
    virtual void FillScanLines(const ScanLineSpan* spans, int count, const Color& color, int drawMode);
    virtual void FillScanLinesWithCoverage(const ScanLineSpan* spans, int count, const Color& color, int drawMode,
                                           const uint8_t* coverage, int coverX, int coverY, int coverPitch,
                                           bool flag);
    virtual void Blt(Image* image, int x, int y, const Rect& srcRect, const Color& color, int drawMode);
    virtual void BltF(Image* image, float x, float y, const Rect& srcRect, const Rect& clipRect, const Color& color,
                      int drawMode);
    virtual void BltRotated(Image* image, float x, float y, const Rect& srcRect, const Rect& clipRect,
                            const Color& color, int drawMode, double rot, float rotCenterX, float rotCenterY);
    virtual void StretchBlt(Image* image, const Rect& destRect, const Rect& srcRect, const Rect& clipRect,
                            const Color& color, int drawMode, bool fastStretch);
    virtual void BltMatrix(Image* image, float x, float y, const Matrix3& matrix, const Rect& clipRect,
                           const Color& color, int drawMode, const Rect& srcRect, bool blend);
    // vertices: three per triangle.
    virtual void BltTrianglesTex(Image* texture, const TriVertex* vertices, int numTriangles, const Rect& clipRect,
                                 const Color& color, int drawMode, float tx, float ty, bool blend);
    virtual void BltMirror(Image* image, int x, int y, const Rect& srcRect, const Color& color, int drawMode);
    virtual void StretchBltMirror(Image* image, const Rect& destRect, const Rect& srcRect, const Rect& clipRect,
                                  const Color& color, int drawMode, bool fastStretch);
};

} // namespace Kivo
