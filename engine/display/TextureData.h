#pragma once

// The textures of one image for the renderer: the image cut into a grid of
// power-of-two pieces within the device's limits, each piece a texture with its
// part of the image in the top-left corner.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/graphics/Rect.h"
#include "engine/platform/RenderDevice.h"

namespace Kivo {

class Matrix3;
class MemoryImage;
struct TriVertex;

// Hints of an image's D3DFlags.
inline constexpr uint32_t TextureHint_MinSubdivide = 1;
inline constexpr uint32_t TextureHint_A4R4G4B4 = 4;
inline constexpr uint32_t TextureHint_A8R8G8B8 = 8;

struct TexturePiece {
    std::unique_ptr<Platform::RenderTexture> mTexture;
    int mWidth = 0;
    int mHeight = 0;
};

class TextureData {
public:
    std::vector<TexturePiece> mPieces; // row by row
    std::unique_ptr<Platform::RenderPalette> mPalette;
    int mWidth = 0;
    int mHeight = 0;
    int mColumns = 0;
    int mRows = 0;
    int mPieceWidth = 64;
    int mPieceHeight = 64;
    int mBitsChangedCount = 0;
    int mTextureMemory = 0;
    float mMaxU = 0.0f;
    float mMaxV = 0.0f;
    int mFormat = 0;
    uint32_t mImageFlags = 0;
    // The image asked to keep no pixels of its own; done after the first complete upload.
    bool mPurgePending = false;

    TextureData() = default;
    TextureData(const TextureData&) = delete;
    TextureData& operator=(const TextureData&) = delete;
    ~TextureData();

    void ReleaseTextures();
    void Refresh(MemoryImage* image, Platform::RenderDevice& device);
    void CreateTextures(MemoryImage* image, Platform::RenderDevice& device);
    void Layout(MemoryImage* image);
    // The piece holding source pixel (x, y); width and height are cut to it.
    Platform::RenderTexture* GetPiece(int x, int y, int& width, int& height, float& uLeft, float& vTop,
                                      float& uRight, float& vBottom);

    void BltPieces(Platform::RenderDevice& device, float x, float y, const Rect& srcRect, uint32_t color);
    void BltPiecesTransformed(Platform::RenderDevice& device, const Matrix3& matrix, const Rect& srcRect,
                              uint32_t color, const Rect* clipRect, float x, float y, bool centered);
    void DrawTrianglePieces(Platform::RenderDevice& device, const TriVertex* triangles, int count,
                            uint32_t defaultColor, float x, float y);

private:
    template <typename Each>
    void WalkPieces(const Rect& srcRect, Each&& each);
};

// The image pixel of a direct-colour texel.
uint32_t TexelToPixel(uint32_t texel, int format);

// The process-wide table of piece sizes (entry i for a side of i pixels).
const int* PieceSizeTable();
void ChooseTextureSize(int& width, int& height, bool exact, uint32_t hints);
std::unique_ptr<Platform::RenderTexture> CreateTexture(Platform::RenderDevice& device, int width, int height,
                                                       int format);
// False when the texture could not be locked (recorded).
bool UploadPiece(Platform::RenderTexture* texture, MemoryImage* image, int x, int y, int width, int height,
                 int format);

} // namespace Kivo
