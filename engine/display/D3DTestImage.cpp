#include "engine/display/D3DTestImage.h"

#include <algorithm>
#include <cstring>

#include "engine/display/D3DTester.h"

namespace Kivo {

using namespace Platform;

bool gTestTexture8888 = true;

void D3DTestImage::Resize(int width, int height) {
    FreePixels();
    if (width < 1 || height < 1) return;
    mPixels = std::make_unique<uint32_t[]>(static_cast<size_t>(width) * height);
    mWidth = width;
    mHeight = height;
}

void D3DTestImage::FreePixels() {
    mPixels.reset();
    mWidth = 0;
    mHeight = 0;
}

void D3DTestImage::FillRect(int x, int y, int width, int height, uint32_t color) {
    for (int row = y; row < y + height; ++row)
        std::fill_n(mPixels.get() + static_cast<size_t>(row) * mWidth + x, width, color);
}

void D3DTestImage::FillStripes() {
    for (int y = 0; y < mHeight; ++y)
        for (int x = 0; x < mWidth; ++x) mPixels[static_cast<size_t>(y) * mWidth + x] = (x & 1) ? 0xffffffff : 0xff000000;
}

void D3DTestImage::Draw(RenderDevice& device, RenderTexture* texture, int x, int y, uint32_t color) {
    for (int ty = 0; ty < mHeight; ty += 64)
        for (int tx = 0; tx < mWidth; tx += 64)
            DrawPiece(device, texture, static_cast<float>(x + tx), static_cast<float>(y + ty), tx, ty, 64, 64, color);
}

void D3DTestImage::DrawPiece(RenderDevice& device, RenderTexture* texture, float x, float y, int srcX, int srcY,
                             int width, int height, uint32_t color) {
    if (gTestTexture8888)
        CopyToTexture8888(texture, srcX, srcY, width, height);
    else
        CopyToTexture4444(texture, srcX, srcY, width, height);
    const float x0 = x - 0.5f;
    const float y0 = y - 0.5f;
    const float x1 = x0 + static_cast<float>(width);
    const float y1 = y0 + static_cast<float>(height);
    const float u1 = static_cast<float>(width) / 64;
    const float v1 = static_cast<float>(height) / 64;
    TLVertex v[4];
    const float corners[4][4] = {{x0, y0, 0, 0}, {x0, y1, 0, v1}, {x1, y0, u1, 0}, {x1, y1, u1, v1}};
    for (int i = 0; i < 4; ++i) {
        v[i].sx = corners[i][0];
        v[i].sy = corners[i][1];
        v[i].tu = corners[i][2];
        v[i].tv = corners[i][3];
        v[i].color = color;
    }
    ThrowIfDXFailed(device.SetTexture(0, texture), "SetTexture theTexture");
    ThrowIfDXFailed(device.DrawPrimitive(D3DPT_TRIANGLESTRIP, D3DFVF_TLVERTEX, v, 4, D3DDP_WAIT), "DrawPrimitive");
    ThrowIfDXFailed(device.SetTexture(0, nullptr), "SetTexture NULL");
}

namespace {

template <typename Texel, typename Pack>
void CopyToTexture(const D3DTestImage& image, RenderTexture* texture, int srcX, int srcY, int width, int height,
                   Pack pack) {
    SurfaceDesc desc;
    ThrowIfDXFailed(texture->Lock(desc, DDLOCK_WAIT | DDLOCK_WRITEONLY), "Lock Texture");
    const int w = std::min(width, image.mWidth - srcX);
    const int h = std::min(height, image.mHeight - srcY);
    auto* texels = static_cast<uint8_t*>(desc.pixels);
    if (w < width || h < height) std::memset(texels, 0, static_cast<size_t>(desc.pitch) * desc.height);
    if (w > 0 && h > 0) {
        for (int row = 0; row < h; ++row) {
            auto* out = reinterpret_cast<Texel*>(texels + static_cast<size_t>(row) * desc.pitch);
            const uint32_t* in = image.mPixels.get() + static_cast<size_t>(srcY + row) * image.mWidth + srcX;
            for (int i = 0; i < w; ++i) out[i] = pack(in[i]);
        }
    }
    ThrowIfDXFailed(texture->Unlock(), "Texture Unlock");
}

} // namespace

void D3DTestImage::CopyToTexture8888(RenderTexture* texture, int srcX, int srcY, int width, int height) {
    CopyToTexture<uint32_t>(*this, texture, srcX, srcY, width, height, [](uint32_t p) { return p; });
}

void D3DTestImage::CopyToTexture4444(RenderTexture* texture, int srcX, int srcY, int width, int height) {
    CopyToTexture<uint16_t>(*this, texture, srcX, srcY, width, height, [](uint32_t p) {
        return static_cast<uint16_t>((p >> 16 & 0xf000) | (p >> 12 & 0xf00) | (p >> 8 & 0xf0) | (p >> 4 & 0xf));
    });
}

int ColorDistanceSquared(uint32_t a, uint32_t b) {
    int sum = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        int d = static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff);
        sum += d * d;
    }
    return sum;
}

bool D3DTestImage::CompareBlock(uint32_t expected, int& differing, int width, int height) const {
    differing = 0;
    bool uniform = true;
    const uint32_t first = mPixels[0];
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint32_t pixel = mPixels[static_cast<size_t>(y) * mWidth + x];
            if (ColorDistanceSquared(pixel, expected) > 768) ++differing;
            if (pixel != first) uniform = false;
        }
    }
    return uniform;
}

int D3DTestImage::CountStripeMismatches(int width, int height, int x, int y) const {
    int count = 0;
    for (int row = y; row < y + height; ++row) {
        for (int j = 0; j < width; ++j) {
            uint32_t expected = (j & 1) ? 0xffffff : 0;
            if (ColorDistanceSquared(mPixels[static_cast<size_t>(row) * mWidth + x + j], expected) > 768) ++count;
        }
    }
    return count;
}

int HighestSetBit(uint32_t mask) {
    for (int bit = 31; bit >= 1; --bit)
        if (mask & (1u << bit)) return bit;
    return 0;
}

namespace {

uint32_t Channel(uint32_t s, uint32_t mask, int target) {
    const int high = HighestSetBit(mask);
    const uint32_t bits = s & mask;
    return high < target ? bits << (target - high) : bits >> (high - target);
}

template <typename Pixel>
void ConvertSurface(D3DTestImage& image, const SurfaceDesc& desc) {
    for (int row = 0; row < image.mHeight; ++row) {
        const auto* in = reinterpret_cast<const Pixel*>(static_cast<const uint8_t*>(desc.pixels) +
                                                        static_cast<size_t>(row) * desc.pitch);
        uint32_t* out = image.mPixels.get() + static_cast<size_t>(row) * image.mWidth;
        for (int x = 0; x < image.mWidth; ++x) {
            const uint32_t s = in[x];
            out[x] = 0xff000000 | (Channel(s, desc.format.redMask, 23) & 0xff0000) |
                     (Channel(s, desc.format.greenMask, 15) & 0xff00) | (Channel(s, desc.format.blueMask, 7) & 0xff);
        }
    }
}

} // namespace

void ConvertSurface32ToARGB(D3DTestImage& image, const SurfaceDesc& desc) { ConvertSurface<uint32_t>(image, desc); }

void ConvertSurface16ToARGB(D3DTestImage& image, const SurfaceDesc& desc) { ConvertSurface<uint16_t>(image, desc); }

} // namespace Kivo
