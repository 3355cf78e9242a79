#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/graphics/BlendPieces.h"
#include "engine/graphics/Image.h"
#include "engine/platform/LargePages.h"

namespace Kivo {

class KivoAppBase;
class NativeDisplay;
class SmoothStretchCache;
class TextureData; // the display layer's texture pieces of an image

// Written into the word after the last pixel whenever a pixel array is made:
// reads one word past the last pixel stay inside the allocation.
inline constexpr uint32_t kMemoryImageSentinel = 0x4BEEFADE;

// Destination format codes handed to the triangle rasteriser.
inline constexpr int kRasterFormat8888 = 0x8888; // 32-bit, alpha kept
inline constexpr int kRasterFormat888 = 0x888;   // 32-bit, destination alpha not kept

// An image whose pixels live in memory as 32-bit ARGB words (alpha in the top byte),
// with derived forms built on demand and dropped whenever the pixels change:
// palettised, premultiplied in the display format (native alpha), two run-length
// tables and the blend pieces, and the display layer's texture data.
class MemoryImage : public Image {
public:
    Platform::PictureArray<uint32_t> mBits; // width * height + 1 words, the last the sentinel
    int mBitsChangedCount = 0;
    TextureData* mD3DData = nullptr; // owned by the display layer
    uint32_t mD3DFlags = 0;          // 1 minsubdivide, 4 a4r4g4b4, 8 a8r8g8b8
    Platform::PictureArray<uint32_t> mColorTable;  // 256 entries while palettised
    Platform::PictureArray<uint8_t> mColorIndices; // width * height
    bool mForcedAlphaFlags = false;
    bool mHasTrans = false; // some pixel has alpha 0
    bool mHasAlpha = false; // some pixel has alpha 1 to 254
    bool mIsVolatile = false;
    bool mPurgeBits = false;      // the pixels may be freed once the derived forms exist
    bool mWantPal = false;        // keep the image palettised
    Platform::PictureArray<uint32_t> mNativeAlphaData; // width * height, or 256 while palettised
    Platform::PictureArray<uint8_t> mRLAlphaData;      // classes transparent / opaque / translucent
    Platform::PictureArray<uint8_t> mRLAdditiveData;   // classes black / not black
    // The rows' pieces for blits onto pictures that keep their alpha, found from the
    // run table and dropped with it (not copied with the image).
    std::unique_ptr<BlendPieces> mBlendPieces;
    bool mBitsChanged = false;    // pixels changed since the last alpha scan
    KivoAppBase* mApp = nullptr;
    // The change count at which the pixels were those read from mFilePath (with
    // mFileAlphaColor for a lone alpha file); -1 when they did not come from a file.
    // While the count stands, the 32-bit pixels can be read again exactly, so they
    // need not be kept beside the display-format copy the surface blits read.
    int mFileBitsCount = -1;
    uint32_t mFileAlphaColor = 0;
    bool mBitsReread = false; // read again once: something draws from them, they stay
    // What this image's smooth stretches filtered, made on the first stretch that reads
    // it (not copied with the image).
    std::unique_ptr<SmoothStretchCache> mSmoothStretches;
    // What GetStretchRowEnds found, for the copy and run table it was found from.
    struct StretchRowEnds {
        const uint32_t* native = nullptr;
        const uint8_t* runs = nullptr;
        int changes = 0;
        std::unordered_map<uint64_t, std::vector<uint32_t>> byColumns;
    };
    std::unique_ptr<StretchRowEnds> mStretchRowEnds;

    // Uses the global application object.
    MemoryImage();
    explicit MemoryImage(KivoAppBase* app);
    MemoryImage(const MemoryImage& other);
    MemoryImage& operator=(const MemoryImage&) = delete;
    ~MemoryImage() override;

    // Image drawing (fills, lines, plain blits). Arguments are trusted: the drawing
    // context clips before calling.
    void FillRect(const Rect& rect, const Color& color, int drawMode) override;
    void ClearRect(const Rect& rect) override;
    void DrawLine(double x1, double y1, double x2, double y2, const Color& color, int drawMode) override;
    void DrawLineAA(double x1, double y1, double x2, double y2, const Color& color, int drawMode) override;
    void FillScanLinesWithCoverage(const ScanLineSpan* spans, int count, const Color& color, int drawMode,
                                   const uint8_t* coverage, int coverX, int coverY, int coverPitch,
                                   bool flag) override;
    void Blt(Image* image, int x, int y, const Rect& srcRect, const Color& color, int drawMode) override;

    // Transformed blits; these clip against the clip rectangle themselves.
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

    // Pixel store and derived forms.
    virtual uint32_t* GetNativeAlphaData(NativeDisplay* display);
    virtual uint8_t* GetRLAlphaData();
    // Built from the 32-bit pixels and the run table; none for a palettised picture.
    const BlendPieces* GetBlendPieces();
    // For each row of the picture, the columns of [x, x + width) from its first pixel that is
    // not clear to the end of its last, as left | right << 16 (left >= right: none), so that a
    // stretch of those columns need not walk each row's runs every time it is drawn. Found
    // from the display-format copy and the run table (both made), kept while they stand;
    // null for a palettised picture.
    const uint32_t* GetStretchRowEnds(int x, int width);
    virtual uint8_t* GetRLAdditiveData(NativeDisplay* display);
    virtual void PurgeBits();
    virtual void DeleteSWBuffers();
    virtual void Delete3DBuffers();
    virtual void DeleteExtraBuffers();
    virtual void CommitBits();
    virtual void BitsChanged();
    virtual void ScanAlpha();
    // Every pixel is opaque and a plain blit copies them: drawn without a colour
    // at whole pixels it hides whatever lay beneath.
    bool DrawsOpaque();
    virtual void DeleteNativeData();
    // The pixels are still those of the file they were read from.
    bool BitsFromFile() const { return mFileBitsCount >= 0 && mFileBitsCount == mBitsChangedCount && !mFilePath.empty(); }
    // Frees the 32-bit pixels of a file picture: the file gives them back exactly when
    // they are asked for (GetBits), and the display-format copy the surface blits read
    // is made from the file when there is none. False when they stay.
    virtual bool DropRereadableBits();
    // The same for the display-format copy and the run tables made from it; false when they stay.
    virtual bool ReleaseRereadableCopy();
    virtual void Clear();
    virtual void SetBits(const uint32_t* bits, int width, int height, bool commitBits = true);
    virtual void Create(int width, int height);
    // Never none for an image with a size: with no other source the pixels are 0.
    virtual uint32_t* GetBits();
    virtual void ForceAlphaFlags(bool hasTrans, bool hasAlpha);
    virtual void SetVolatile(bool isVolatile);
    // False, keeping the 32-bit pixels, past 256 distinct values or without pixels.
    virtual bool ConvertToPalette();

    // Helpers shared with the surface image's software paths.
    static bool ComputeRotatedBounds(float x, float y, const Rect& srcRect, const Rect& clipRect, double rot,
                                     float rotCenterX, float rotCenterY, RectD& outBounds);
    static bool ClipStretchRects(const Rect& srcRect, const Rect& clipRect, const Rect& destRect, Rect& outDest,
                                 RectD& outSrc);
    static bool ClipStretchRectsMirror(const Rect& srcRect, const Rect& clipRect, const Rect& destRect,
                                       Rect& outDest, RectD& outSrc);
    // Nearest-neighbour, stepped from the whole rectangles: only the clipped destination is drawn.
    void StretchBltFast(Image* image, const Rect& destRect, const Rect& srcRect, const Rect& clippedDest,
                        const Color& color, int drawMode);
    void StretchBltSmooth(Image* image, const Rect& destRect, const RectD& srcRect, const Color& color,
                          int drawMode);
    // Forgets what the smooth stretches filtered from this image: for a picture changed
    // where the change count does not see it (drawing on a display surface).
    void DropSmoothStretches();
    // Divides the alpha out of translucent pixels that the smooth stretch left premultiplied
    // by blending over transparent black.
    void UnpremultiplyTranslucent();
    static void BltMatrixToBuffer(Image* image, float x, float y, const Matrix3& matrix, const Rect& clipRect,
                                  const Color& color, int drawMode, const Rect& srcRect, void* bits, int pitch,
                                  int format, bool blend);
    static void BltTrianglesTexToBuffer(Image* texture, const TriVertex* vertices, int numTriangles,
                                        const Rect& clipRect, const Color& color, int drawMode, void* bits,
                                        int pitch, int format, float tx, float ty, bool blend);

    // The rasteriser's format code for this image as a destination.
    int GetRasterFormat() const;
    // The application's AddClampTable (a table of our own when there is no application).
    const uint8_t* GetAddClampTable() const;

protected:
    // The start of Create: the pixels go, and so does a palettised form of another size
    // (it could not be expanded into the new pixels); the size is taken.
    void ResetToSize(int width, int height);

private:
    void NormalBlt(MemoryImage* src, int x, int y, const Rect& srcRect, const Color& color);
    void AdditiveBlt(MemoryImage* src, int x, int y, const Rect& srcRect, const Color& color);
    void NormalDrawLine(double x1, double y1, double x2, double y2, const Color& color);
    void AdditiveDrawLine(double x1, double y1, double x2, double y2, const Color& color);
    void NormalDrawLineAA(double x1, double y1, double x2, double y2, const Color& color);
    void BltRotatedHelper(MemoryImage* src, float x, float y, const Rect& srcRect, const RectD& bounds,
                          const Color& color, int drawMode, double rot, float rotCenterX, float rotCenterY);

    // The file's pixels into bits; false when the file no longer reads as it did.
    bool RereadBits(uint32_t* bits);

    // The format the native alpha form was built for, kept so that reading it back
    // uses the same layout.
    std::unique_ptr<NativeDisplay> mNativeFormat;
};

// The picture as a memory image, or null: its tag read instead of a cast.
inline MemoryImage* AsMemoryImage(Image* image) {
    return image && image->mPictureType != Image::PictureType::Plain ? static_cast<MemoryImage*>(image) : nullptr;
}
inline const MemoryImage* AsMemoryImage(const Image* image) {
    return image && image->mPictureType != Image::PictureType::Plain ? static_cast<const MemoryImage*>(image) : nullptr;
}

// An exact palette, not a quantiser: false once a 257th distinct value appears.
bool BuildExactPalette(const uint32_t* bits, int width, int height, uint8_t* indices, uint32_t* table);

} // namespace Kivo
