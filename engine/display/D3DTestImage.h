#pragma once

// The small pixel buffer of the 3-D capability test: its scenes draw from 64 x 64
// test images through a test texture, and the render target is read back into a
// 100 x 100 one.

#include <cstdint>
#include <memory>

#include "engine/platform/RenderDevice.h"

namespace Kivo {

// True when the test textures are A8R8G8B8, false for A4R4G4B4 (set by the test's set-up).
extern bool gTestTexture8888;

class D3DTestImage {
public:
    std::unique_ptr<uint32_t[]> mPixels; // 0xAARRGGBB, row after row
    int mWidth = 0;
    int mHeight = 0;

    D3DTestImage() = default;
    D3DTestImage(int width, int height) { Resize(width, height); }
    virtual ~D3DTestImage() = default;

    void Resize(int width, int height);
    void FreePixels();
    // No clipping: the rectangle lies inside the image.
    void FillRect(int x, int y, int width, int height, uint32_t color);
    // Odd columns opaque white, even ones opaque black.
    void FillStripes();
    // Throws D3DTester::TestException on a failed checked call.
    void Draw(Platform::RenderDevice& device, Platform::RenderTexture* texture, int x, int y, uint32_t color);
    void DrawPiece(Platform::RenderDevice& device, Platform::RenderTexture* texture, float x, float y, int srcX,
                   int srcY, int width, int height, uint32_t color);
    void CopyToTexture8888(Platform::RenderTexture* texture, int srcX, int srcY, int width, int height);
    void CopyToTexture4444(Platform::RenderTexture* texture, int srcX, int srcY, int width, int height);
    // Whether the top-left block is uniform; `differing` counts pixels farther than 768 from `expected`.
    bool CompareBlock(uint32_t expected, int& differing, int width, int height) const;
    int CountStripeMismatches(int width, int height, int x, int y) const;
};

int ColorDistanceSquared(uint32_t a, uint32_t b);
// The highest set bit among bits 31 to 1; 0 when none is set.
int HighestSetBit(uint32_t mask);
void ConvertSurface32ToARGB(D3DTestImage& image, const Platform::SurfaceDesc& desc);
void ConvertSurface16ToARGB(D3DTestImage& image, const Platform::SurfaceDesc& desc);

} // namespace Kivo
