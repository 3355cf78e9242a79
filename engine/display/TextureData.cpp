#include "engine/display/TextureData.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/display/D3DInterface.h"
#include "engine/display/VertexList.h"
#include "engine/foundation/Matrix3.h"
#include "engine/graphics/MemoryImage.h"
#include "engine/graphics/raster/SWTri.h"

namespace Kivo {

using Platform::RenderDevice;
using Platform::RenderTexture;
using Platform::TLVertex;

namespace {

int NextPowerOfTwo(int n) {
    int p = 1;
    while (p < n) p *= 2;
    return p;
}

bool IsPowerOfTwo(int n) { return n > 0 && (n & (n - 1)) == 0; }

int BytesPerTexel(int format) {
    switch (format) {
    case TextureFormat_Palette8: return 1;
    case TextureFormat_A4R4G4B4:
    case TextureFormat_R5G6B5: return 2;
    default: return 4;
    }
}

uint32_t ToTexel(uint32_t c, int format) {
    switch (format) {
    case TextureFormat_A4R4G4B4:
        return ((c >> 16) & 0xf000) | ((c >> 12) & 0x0f00) | ((c >> 8) & 0x00f0) | ((c >> 4) & 0x000f);
    case TextureFormat_R5G6B5: return ((c >> 8) & 0xf800) | ((c >> 5) & 0x07e0) | ((c >> 3) & 0x001f);
    default: return c;
    }
}

} // namespace

uint32_t TexelToPixel(uint32_t t, int format) {
    switch (format) {
    case TextureFormat_A4R4G4B4:
        return ((t & 0xf000) << 16) | ((t & 0x0f00) << 12) | ((t & 0x00f0) << 8) | ((t & 0x000f) << 4);
    case TextureFormat_R5G6B5: return 0xff000000 | ((t & 0xf800) << 8) | ((t & 0x07e0) << 5) | ((t & 0x001f) << 3);
    default: return t;
    }
}

namespace {

void StoreTexel(uint8_t* row, int i, uint32_t texel, int bytes) {
    if (bytes == 1)
        row[i] = static_cast<uint8_t>(texel);
    else if (bytes == 2)
        reinterpret_cast<uint16_t*>(row)[i] = static_cast<uint16_t>(texel);
    else
        reinterpret_cast<uint32_t*>(row)[i] = texel;
}

uint32_t LoadTexel(const uint8_t* row, int i, int bytes) {
    if (bytes == 1) return row[i];
    if (bytes == 2) return reinterpret_cast<const uint16_t*>(row)[i];
    return reinterpret_cast<const uint32_t*>(row)[i];
}

// Palette entries carry red in the low byte; image words carry blue there.
uint32_t SwapRedBlue(uint32_t e) { return (e & 0xff00ff00) | ((e >> 16) & 0xff) | ((e << 16) & 0xff0000); }

TLVertex MakeVertex(float sx, float sy, uint32_t color, float tu, float tv) {
    TLVertex v;
    v.sx = sx;
    v.sy = sy;
    v.color = color;
    v.tu = tu;
    v.tv = tv;
    return v;
}

} // namespace

const int* PieceSizeTable() {
    static const auto table = [] {
        auto entries = std::make_unique<int[]>(1024);
        int p = 1;
        for (int i = 0; i < 1024; ++i) {
            if (i > p) p *= 2;
            if (p - i <= 64) {
                entries[i] = p;
                continue;
            }
            int d = p / 2;
            for (;;) {
                int r = i % d;
                if (r < 64 || IsPowerOfTwo(r)) break;
                d /= 2;
            }
            entries[i] = d;
        }
        return entries;
    }();
    return table.get();
}

void ChooseTextureSize(int& width, int& height, bool exact, uint32_t hints) {
    if (exact || (hints & TextureHint_MinSubdivide)) {
        width = width >= gMaxTextureWidth ? gMaxTextureWidth : NextPowerOfTwo(width);
        height = height >= gMaxTextureHeight ? gMaxTextureHeight : NextPowerOfTwo(height);
    } else {
        width = width >= gMaxTextureWidth ? gMaxTextureWidth : PieceSizeTable()[width];
        height = height >= gMaxTextureHeight ? gMaxTextureHeight : PieceSizeTable()[height];
    }
    width = std::max(width, gMinTextureWidth);
    height = std::max(height, gMinTextureHeight);
    if (width > height) {
        while (width > static_cast<long long>(height) * gMaxTextureAspectRatio) height *= 2;
    } else if (height > width) {
        while (height > static_cast<long long>(width) * gMaxTextureAspectRatio) width *= 2;
    }
}

std::unique_ptr<RenderTexture> CreateTexture(RenderDevice& device, int width, int height, int format) {
    if (D3DInterface::CheckDXError(device.SetTexture(0, nullptr), "SetTexture NULL")) return nullptr;
    Platform::TexelFormat texelFormat;
    MakeTexturePixelFormat(format, texelFormat);
    std::unique_ptr<RenderTexture> texture;
    if (Platform::Failed(
            device.CreateTexture(width, height, texelFormat, Platform::DDSCAPS2_D3DTEXTUREMANAGE, texture))) {
        return nullptr;
    }
    return texture;
}

bool UploadPiece(RenderTexture* texture, MemoryImage* image, int x, int y, int width, int height, int format) {
    if (!texture) return true;
    Platform::SurfaceDesc desc;
    if (D3DInterface::CheckDXError(texture->Lock(desc, Platform::DDLOCK_WAIT | Platform::DDLOCK_WRITEONLY),
                                   "Lock Texture")) {
        return false;
    }
    const int w = std::min(width, image->mWidth - x);
    const int h = std::min(height, image->mHeight - y);
    const bool padRight = w < width;
    const bool padBottom = h < height;
    const int bytes = BytesPerTexel(format);
    auto* texels = static_cast<uint8_t*>(desc.pixels);
    if (w > 0 && h > 0) {
        const uint32_t* bits = image->mColorTable ? nullptr : image->GetBits();
        for (int row = 0; row < h; ++row) {
            uint8_t* out = texels + static_cast<size_t>(row) * desc.pitch;
            const size_t start = static_cast<size_t>(y + row) * image->mWidth + x;
            for (int i = 0; i < w; ++i) {
                uint32_t texel;
                if (format == TextureFormat_Palette8)
                    texel = image->mColorIndices[start + i];
                else if (image->mColorTable)
                    texel = ToTexel(image->mColorTable[image->mColorIndices[start + i]], format);
                else
                    texel = ToTexel(bits[start + i], format);
                StoreTexel(out, i, texel, bytes);
            }
            if (padRight) StoreTexel(out, w, LoadTexel(out, w - 1, bytes), bytes);
        }
        if (padBottom) {
            std::memcpy(texels + static_cast<size_t>(h) * desc.pitch, texels + static_cast<size_t>(h - 1) * desc.pitch,
                        static_cast<size_t>(desc.pitch));
        }
    }
    D3DInterface::CheckDXError(texture->Unlock(), "Texture Unlock");
    return true;
}

TextureData::~TextureData() { ReleaseTextures(); }

void TextureData::ReleaseTextures() {
    mPieces.clear();
    mTextureMemory = 0;
    mPalette.reset();
}

void TextureData::Refresh(MemoryImage* image, RenderDevice& device) {
    if (mFormat == 0 || mWidth != image->mWidth || mHeight != image->mHeight ||
        mBitsChangedCount != image->mBitsChangedCount || mImageFlags != image->mD3DFlags) {
        CreateTextures(image, device);
    }
}

void TextureData::Layout(MemoryImage* image) {
    const int w = image->mWidth;
    const int h = image->mHeight;
    const uint32_t flags = image->mD3DFlags;
    mPieceWidth = w;
    mPieceHeight = h;
    ChooseTextureSize(mPieceWidth, mPieceHeight, false, flags);

    int lw = w % mPieceWidth;
    int lh = mPieceHeight;
    if (lw == 0)
        lw = mPieceWidth;
    else
        ChooseTextureSize(lw, lh, true, flags);
    int rw = mPieceWidth;
    int rh = h % mPieceHeight;
    if (rh == 0)
        rh = mPieceHeight;
    else
        ChooseTextureSize(rw, rh, true, flags);
    int cw = lw;
    int ch = rh;
    ChooseTextureSize(cw, ch, true, flags);

    mColumns = (w + mPieceWidth - 1) / mPieceWidth;
    mRows = (h + mPieceHeight - 1) / mPieceHeight;
    mPieces.clear();
    mPieces.resize(static_cast<size_t>(mColumns) * mRows);
    for (TexturePiece& piece : mPieces) {
        piece.mWidth = mPieceWidth;
        piece.mHeight = mPieceHeight;
    }
    for (int r = 0; r < mRows; ++r) {
        TexturePiece& piece = mPieces[static_cast<size_t>(r) * mColumns + mColumns - 1];
        piece.mWidth = lw;
        piece.mHeight = lh;
    }
    for (int c = 0; c < mColumns; ++c) {
        TexturePiece& piece = mPieces[static_cast<size_t>(mRows - 1) * mColumns + c];
        piece.mWidth = rw;
        piece.mHeight = rh;
    }
    if (!mPieces.empty()) {
        mPieces.back().mWidth = cw;
        mPieces.back().mHeight = ch;
    }
    mMaxU = static_cast<float>(w) / static_cast<float>(mPieceWidth);
    mMaxV = static_cast<float>(h) / static_cast<float>(mPieceHeight);
}

void TextureData::CreateTextures(MemoryImage* image, RenderDevice& device) {
    image->DeleteSWBuffers();
    image->ScanAlpha();

    int format = TextureFormat_A8R8G8B8;
    if (!image->mHasAlpha && !image->mHasTrans && (gSupportedTextureFormats & TextureFormat_R5G6B5) &&
        !(image->mD3DFlags & TextureHint_A8R8G8B8)) {
        format = TextureFormat_R5G6B5;
    }
    std::unique_ptr<Platform::RenderPalette> palette;
    if (image->mColorIndices && image->mColorTable && (gSupportedTextureFormats & TextureFormat_Palette8)) {
        uint32_t entries[256];
        for (int i = 0; i < 256; ++i) entries[i] = SwapRedBlue(image->mColorTable[i]);
        if (Platform::Failed(device.CreatePalette(Platform::DDPCAPS_8BIT_ALLOW256_ALPHA, entries, palette))) {
            palette.reset();
            gSupportedTextureFormats &= ~TextureFormat_Palette8;
        } else {
            format = TextureFormat_Palette8;
        }
    }
    if (format == TextureFormat_A8R8G8B8 && (image->mD3DFlags & TextureHint_A4R4G4B4) &&
        (gSupportedTextureFormats & TextureFormat_A4R4G4B4)) {
        format = TextureFormat_A4R4G4B4;
    }
    if (format == TextureFormat_A8R8G8B8 && !(gSupportedTextureFormats & TextureFormat_A8R8G8B8)) {
        format = TextureFormat_A4R4G4B4;
    }

    // A record whose texture making failed has format 0 and is laid out afresh.
    bool makeNew = false;
    if (mWidth != image->mWidth || mHeight != image->mHeight || format != mFormat ||
        image->mD3DFlags != mImageFlags || mPieces.empty() || !mPieces.front().mTexture) {
        ReleaseTextures();
        mFormat = format;
        mImageFlags = image->mD3DFlags;
        Layout(image);
        makeNew = true;
    }
    mPalette = std::move(palette);
    if (mPalette) mTextureMemory += 1024;

    const int bytes = BytesPerTexel(format);
    bool complete = true;
    size_t index = 0;
    for (int y = 0; y < image->mHeight; y += mPieceHeight) {
        for (int x = 0; x < image->mWidth; x += mPieceWidth, ++index) {
            TexturePiece& piece = mPieces[index];
            if (makeNew || !piece.mTexture) {
                piece.mTexture = CreateTexture(device, piece.mWidth, piece.mHeight, format);
                if (!piece.mTexture) {
                    mFormat = 0;
                    return;
                }
                if (mPalette) piece.mTexture->SetPalette(mPalette.get());
                mTextureMemory += piece.mWidth * piece.mHeight * bytes;
            } else if (mPalette) {
                piece.mTexture->SetPalette(mPalette.get());
            }
            if (!UploadPiece(piece.mTexture.get(), image, x, y, piece.mWidth, piece.mHeight, format)) {
                complete = false;
            }
        }
    }
    mWidth = image->mWidth;
    mHeight = image->mHeight;
    mFormat = format;
    // A piece that could not be filled leaves the count behind, so the next draw
    // fills the pieces again instead of showing stale texels.
    if (complete) mBitsChangedCount = image->mBitsChangedCount;
}

RenderTexture* TextureData::GetPiece(int x, int y, int& width, int& height, float& uLeft, float& vTop,
                                     float& uRight, float& vBottom) {
    TexturePiece& piece = mPieces[static_cast<size_t>(x / mPieceWidth + (y / mPieceHeight) * mColumns)];
    const int px = x % mPieceWidth;
    const int py = y % mPieceHeight;
    const int ex = std::min(px + width, piece.mWidth);
    const int ey = std::min(py + height, piece.mHeight);
    width = ex - px;
    height = ey - py;
    uLeft = static_cast<float>(px) / static_cast<float>(piece.mWidth);
    vTop = static_cast<float>(py) / static_cast<float>(piece.mHeight);
    uRight = static_cast<float>(ex) / static_cast<float>(piece.mWidth);
    vBottom = static_cast<float>(ey) / static_cast<float>(piece.mHeight);
    return piece.mTexture.get();
}

// Walks srcRect piece by piece: `each` gets the piece's texture, the part's size,
// its texture coordinates and its offset from srcRect's corner. Empty rectangles
// give nothing.
template <typename Each>
void TextureData::WalkPieces(const Rect& srcRect, Each&& each) {
    if (srcRect.mWidth <= 0 || srcRect.mHeight <= 0) return;
    const int right = srcRect.mX + srcRect.mWidth;
    const int bottom = srcRect.mY + srcRect.mHeight;
    for (int sy = srcRect.mY; sy < bottom;) {
        int h = 0;
        for (int sx = srcRect.mX; sx < right;) {
            int w = right - sx;
            h = bottom - sy;
            float u0, v0, u1, v1;
            RenderTexture* texture = GetPiece(sx, sy, w, h, u0, v0, u1, v1);
            each(texture, w, h, u0, v0, u1, v1, static_cast<float>(sx - srcRect.mX), static_cast<float>(sy - srcRect.mY));
            sx += w;
        }
        sy += h;
    }
}

void TextureData::BltPieces(RenderDevice& device, float x, float y, const Rect& srcRect, uint32_t color) {
    WalkPieces(srcRect, [&](RenderTexture* texture, int w, int h, float u0, float v0, float u1, float v1, float ox,
                            float oy) {
        const float x0 = x + ox - 0.5f;
        const float y0 = y + oy - 0.5f;
        TLVertex quad[4] = {MakeVertex(x0, y0, color, u0, v0), MakeVertex(x0, y0 + h, color, u0, v1),
                            MakeVertex(x0 + w, y0, color, u1, v0), MakeVertex(x0 + w, y0 + h, color, u1, v1)};
        D3DInterface::CheckDXError(device.SetTexture(0, texture), "SetTexture gTexture");
        D3DInterface::CheckDXError(
            device.DrawPrimitive(Platform::D3DPT_TRIANGLESTRIP, Platform::D3DFVF_TLVERTEX, quad, 4, 0),
            "DrawPrimitive (Tri) 1");
    });
}

void TextureData::BltPiecesTransformed(RenderDevice& device, const Matrix3& matrix, const Rect& srcRect,
                                       uint32_t color, const Rect* clipRect, float x, float y, bool centered) {
    // Centered: the rectangle lies around the origin, without the half-pixel shift.
    const float startX = centered ? -static_cast<float>(srcRect.mWidth) / 2 : 0.0f;
    const float startY = centered ? -static_cast<float>(srcRect.mHeight) / 2 : 0.0f;
    const float shift = centered ? 0.0f : 0.5f;
    auto place = [&](float lx, float ly, float u, float v) {
        float tx, ty;
        matrix.TransformPoint(lx, ly, tx, ty);
        return MakeVertex(tx + x - shift, ty + y - shift, color, u, v);
    };
    auto inside = [clipRect](const TLVertex& v) {
        return static_cast<float>(clipRect->mX) <= v.sx &&
               v.sx < static_cast<float>(clipRect->mX + clipRect->mWidth) &&
               static_cast<float>(clipRect->mY) <= v.sy &&
               v.sy < static_cast<float>(clipRect->mY + clipRect->mHeight);
    };
    WalkPieces(srcRect, [&](RenderTexture* texture, int w, int h, float u0, float v0, float u1, float v1, float ox,
                            float oy) {
        const float lx = startX + ox;
        const float ly = startY + oy;
        TLVertex quad[4] = {place(lx, ly, u0, v0), place(lx, ly + h, u0, v1), place(lx + w, ly, u1, v0),
                            place(lx + w, ly + h, u1, v1)};
        bool clipped = false;
        if (clipRect) {
            for (const TLVertex& v : quad) clipped = clipped || !inside(v);
        }
        D3DInterface::CheckDXError(device.SetTexture(0, texture), "SetTexture gTexture");
        if (!clipped) {
            D3DInterface::CheckDXError(
                device.DrawPrimitive(Platform::D3DPT_TRIANGLESTRIP, Platform::D3DFVF_TLVERTEX, quad, 4, 0),
                "DrawPrimitive (Tri) 3");
            return;
        }
        VertexList outline;
        outline.Add(quad[0]);
        outline.Add(quad[1]);
        outline.Add(quad[3]);
        outline.Add(quad[2]);
        ClipAndDrawPolygon(device, *clipRect, outline);
    });
}

void TextureData::DrawTrianglePieces(RenderDevice& device, const TriVertex* triangles, int count,
                                     uint32_t defaultColor, float x, float y) {
    auto convert = [&](const TriVertex& t) {
        return MakeVertex(x + t.x, y + t.y, t.color ? t.color : defaultColor, t.u * mMaxU, t.v * mMaxV);
    };
    if (mMaxU <= 1.0f && mMaxV <= 1.0f) {
        D3DInterface::CheckDXError(device.SetTexture(0, mPieces.front().mTexture.get()), "SetTexture gTexture");
        constexpr int kBatch = 100;
        TLVertex batch[kBatch * 3];
        int inBatch = 0;
        for (int i = 0; i < count; ++i) {
            for (int k = 0; k < 3; ++k) batch[inBatch * 3 + k] = convert(triangles[i * 3 + k]);
            ++inBatch;
            if (inBatch == kBatch || i == count - 1) {
                D3DInterface::CheckDXError(device.DrawPrimitive(Platform::D3DPT_TRIANGLELIST,
                                                                Platform::D3DFVF_TLVERTEX, batch, inBatch * 3, 0),
                                           "DrawPrimitive (TriList)");
                inBatch = 0;
            }
        }
        return;
    }
    const TexturePiece& first = mPieces.front();
    for (int i = 0; i < count; ++i) {
        TLVertex v[3] = {convert(triangles[i * 3]), convert(triangles[i * 3 + 1]), convert(triangles[i * 3 + 2])};
        const float minU = std::min({mMaxU, v[0].tu, v[1].tu, v[2].tu});
        const float minV = std::min({mMaxV, v[0].tv, v[1].tv, v[2].tv});
        const float maxU = std::max({0.0f, v[0].tu, v[1].tu, v[2].tu});
        const float maxV = std::max({0.0f, v[0].tv, v[1].tv, v[2].tv});
        const int firstColumn = std::max(0, static_cast<int>(std::floor(minU)));
        const int firstRow = std::max(0, static_cast<int>(std::floor(minV)));
        const int endColumn = std::min(mColumns, static_cast<int>(std::ceil(maxU)));
        const int endRow = std::min(mRows, static_cast<int>(std::ceil(maxV)));
        for (int r = firstRow; r < endRow; ++r) {
            for (int c = firstColumn; c < endColumn; ++c) {
                TexturePiece& piece = mPieces[static_cast<size_t>(r) * mColumns + c];
                VertexList list;
                for (TLVertex vertex : v) {
                    vertex.tu -= static_cast<float>(c);
                    vertex.tv -= static_cast<float>(r);
                    if (r == mRows - 1) vertex.tv *= static_cast<float>(first.mHeight) / static_cast<float>(piece.mHeight);
                    if (c == mColumns - 1) vertex.tu *= static_cast<float>(first.mWidth) / static_cast<float>(piece.mWidth);
                    list.Add(vertex);
                }
                ClipToUnitSquare(list);
                if (list.Count() >= 3) {
                    D3DInterface::CheckDXError(device.SetTexture(0, piece.mTexture.get()), "SetTexture gTexture");
                    D3DInterface::CheckDXError(device.DrawPrimitive(Platform::D3DPT_TRIANGLEFAN,
                                                                    Platform::D3DFVF_TLVERTEX, list.Data(),
                                                                    list.Count(), 0),
                                               "DrawPrimitive (Tri) 4");
                }
            }
        }
    }
}

} // namespace Kivo
