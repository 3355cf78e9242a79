#include "engine/display/D3DInterface.h"

#include <algorithm>

#include "engine/app/KivoAppBase.h"
#include "engine/display/DDInterface.h"
#include "engine/display/TextureData.h"
#include "engine/display/VertexList.h"
#include "engine/foundation/Color.h"
#include "engine/foundation/CriticalSection.h"
#include "engine/foundation/Matrix3.h"
#include "engine/graphics/MemoryImage.h"
#include "engine/graphics/raster/SWTri.h"
#include "engine/platform/SdlRenderDevice.h"

namespace Kivo {

using namespace Platform;

int gMinTextureWidth = 64;
int gMinTextureHeight = 64;
int gMaxTextureWidth = 64;
int gMaxTextureHeight = 64;
int gMaxTextureAspectRatio = 1;
int gSupportedTextureFormats = 0;
bool gLinearFilter = false;
bool gD3DRenderTargetFailed = false;

namespace {

struct FormatRow {
    TextureFormat format;
    TexelFormat texel;
};

constexpr FormatRow kFormats[] = {
    {TextureFormat_A8R8G8B8, {32, 0x41, 32, 0xff0000, 0xff00, 0xff, 0xff000000}},
    {TextureFormat_A4R4G4B4, {32, 0x41, 16, 0xf00, 0xf0, 0xf, 0xf000}},
    {TextureFormat_R5G6B5, {32, 0x40, 16, 0xf800, 0x7e0, 0x1f, 0}},
    {TextureFormat_Palette8, {32, 0x60, 8, 0, 0, 0, 0}},
};

D3DInterface::DeviceFactory& Factory() {
    static D3DInterface::DeviceFactory factory;
    return factory;
}

// The text last written to the settings this run: a primitive failing every frame
// would otherwise rewrite the settings file every frame.
std::string& LastWrittenError() {
    static std::string text;
    return text;
}

} // namespace

uint32_t ColorToARGB(const Color& color) {
    return (static_cast<uint32_t>(color.mAlpha) << 24) | (static_cast<uint32_t>(color.mRed) << 16) |
           (static_cast<uint32_t>(color.mGreen) << 8) | static_cast<uint32_t>(color.mBlue);
}

TextureFormat GetTextureFormat(const TexelFormat& format) {
    for (const FormatRow& row : kFormats) {
        if (format.flags != row.texel.flags || format.bitCount != row.texel.bitCount) continue;
        if (row.format == TextureFormat_Palette8) return row.format;
        if (format.redMask == row.texel.redMask && format.greenMask == row.texel.greenMask &&
            format.blueMask == row.texel.blueMask && format.alphaMask == row.texel.alphaMask) {
            return row.format;
        }
    }
    return TextureFormat_None;
}

void MakeTexturePixelFormat(int format, TexelFormat& out) {
    out = TexelFormat{};
    out.size = 32;
    out.flags = 0;
    for (const FormatRow& row : kFormats) {
        if (row.format == format) out = row.texel;
    }
}

D3DInterface::D3DInterface() {
    gMinTextureWidth = 64;
    gMinTextureHeight = 64;
    gMaxTextureWidth = 64;
    gMaxTextureHeight = 64;
    gMaxTextureAspectRatio = 1;
}

D3DInterface::~D3DInterface() { Cleanup(); }

void D3DInterface::SetDeviceFactory(DeviceFactory factory) { Factory() = std::move(factory); }

std::unique_ptr<RenderDevice> D3DInterface::MakeDevice(uint32_t window) {
    if (Factory()) return Factory()(window);
    SdlRenderOptions options;
    options.windowId = window;
    return CreateSdlRenderDevice(options);
}

bool D3DInterface::CheckDXError(DDResult result, const char* operation) {
    if (!Failed(result)) return false;
    std::string text = std::string(operation) + ": " + GetDirectXErrorString(result);
    gDirect3DErrorText = text;
    if (text != LastWrittenError() && gKivoApp) {
        LastWrittenError() = text;
        gKivoApp->RegistryWriteString("Test3D\\RuntimeError", text);
    }
    return true;
}

bool D3DInterface::InitD3D(DDInterface& display) {
    gDirect3DErrorText.clear();
    mDisplay = &display;
    mWindow = display.mWindow;
    if (!mDevice) {
        mDevice = MakeDevice(mWindow);
        if (!mDevice) {
            gDirect3DErrorText = "no render device";
            return false;
        }
    }
    mDrawSurface = display.mDrawSurface.get();
    if (CheckDXError(mDevice->QueryTarget(mDrawSurface), "Query DrawSurface")) return false;
    if (CheckDXError(mDevice->QueryDirect3D(), "QueryInterface IID_IDirect3D7")) return false;
    if (CheckDXError(mDevice->CreateDevice(), "CreateDevice IID_IDirect3DHALDevice")) return false;
    RenderCaps caps;
    if (CheckDXError(mDevice->GetCaps(caps), "")) return false;

    gMinTextureWidth = static_cast<int>(caps.minTextureWidth);
    gMinTextureHeight = static_cast<int>(caps.minTextureHeight);
    gMaxTextureWidth = static_cast<int>(caps.maxTextureWidth);
    gMaxTextureHeight = static_cast<int>(caps.maxTextureHeight);
    gMaxTextureAspectRatio = static_cast<int>(caps.maxTextureAspectRatio);
    gLinearFilter = false;
    if (gMaxTextureWidth == 0) {
        gMinTextureWidth = gMinTextureHeight = gMaxTextureWidth = gMaxTextureHeight = 64;
        gMaxTextureAspectRatio = 1;
    }
    if (gMaxTextureWidth > 1024) gMaxTextureWidth = 1024;
    if (gMaxTextureHeight > 1024) gMaxTextureHeight = 1024;
    if (gMinTextureWidth < 1) gMinTextureWidth = 1;
    if (gMinTextureHeight < 1) gMinTextureHeight = 1;
    if (gMaxTextureAspectRatio == 0) gMaxTextureAspectRatio = 0x10000;

    gSupportedTextureFormats = 0;
    mDevice->EnumTextureFormats([](const TexelFormat& format) {
        gSupportedTextureFormats |= GetTextureFormat(format);
        return true;
    });
    if (!(caps.textureCaps & D3DPTEXTURECAPS_ALPHAPALETTE)) gSupportedTextureFormats &= ~TextureFormat_Palette8;

    // The draw buffer is the window's client area.
    mViewport = Viewport{0, 0, display.mWidth, display.mHeight, 0.0f, 1.0f};
    mDevice->SetViewport(mViewport);
    mDevice->Clear(D3DCLEAR_TARGET, 0xff000000, 1.0f, 0);
    return true;
}

bool D3DInterface::PreDraw() {
    if (!mDevice) return false;
    KivoAppBase* app = mDisplay ? mDisplay->mApp : nullptr;
    if (app && app->mMinimized) return false;
    if (mSceneBegun) return true;
    if (Failed(mDevice->SetRenderTarget())) {
        gD3DRenderTargetFailed = true;
        return false;
    }
    gD3DRenderTargetFailed = false;
    mDevice->BeginScene();
    mDevice->SetRenderState(D3DRENDERSTATE_ALPHABLENDENABLE, 1);
    mDevice->SetRenderState(D3DRENDERSTATE_SRCBLEND, D3DBLEND_SRCALPHA);
    mDevice->SetRenderState(D3DRENDERSTATE_DESTBLEND, D3DBLEND_INVSRCALPHA);
    mDevice->SetRenderState(D3DRENDERSTATE_LIGHTING, 0);
    mDevice->SetTextureStageState(0, D3DTSS_MINFILTER, D3DFILTER_POINT);
    mDevice->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DFILTER_POINT);
    mDevice->SetTextureStageState(0, D3DTSS_MIPFILTER, D3DFILTER_POINT);
    mDevice->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    mDevice->SetTextureStageState(0, D3DTSS_ADDRESSU, D3DTADDRESS_CLAMP);
    mDevice->SetTextureStageState(0, D3DTSS_ADDRESSV, D3DTADDRESS_CLAMP);
    mDevice->SetRenderState(D3DRENDERSTATE_DITHERENABLE, 0);
    mDevice->SetRenderState(D3DRENDERSTATE_SPECULARENABLE, 0);
    mDevice->SetRenderState(D3DRENDERSTATE_ZWRITEENABLE, 0);
    mDevice->SetRenderState(D3DRENDERSTATE_ZENABLE, 0);
    mDevice->SetRenderState(D3DRENDERSTATE_CULLMODE, D3DCULL_NONE);
    mSceneBegun = true;
    gLinearFilter = false;
    return true;
}

void D3DInterface::SetDrawMode(int drawMode) {
    mDevice->SetRenderState(D3DRENDERSTATE_SRCBLEND, D3DBLEND_SRCALPHA);
    mDevice->SetRenderState(D3DRENDERSTATE_DESTBLEND, drawMode == 0 ? D3DBLEND_INVSRCALPHA : D3DBLEND_ONE);
}

void D3DInterface::SetLinearFilter(bool linear) {
    if (linear == gLinearFilter) return;
    const uint32_t value = linear ? D3DFILTER_LINEAR : D3DFILTER_POINT;
    const char* operation = linear ? "SetTextureStageState LINEAR" : "SetTextureStageState Point";
    CheckDXError(mDevice->SetTextureStageState(0, D3DTSS_MINFILTER, value), operation);
    CheckDXError(mDevice->SetTextureStageState(0, D3DTSS_MAGFILTER, value), operation);
    CheckDXError(mDevice->SetTextureStageState(0, D3DTSS_MIPFILTER, value), operation);
    gLinearFilter = linear;
}

void D3DInterface::Flush() {
    // The error text stays: a flush in the middle of a frame (text drawing) must
    // not hide a failure from the presentation that reads it.
    if (!mSceneBegun) return;
    mDevice->EndScene();
    mSceneBegun = false;
}

void D3DInterface::Cleanup() {
    if (mDevice) Flush();
    for (MemoryImage* image : mTexturedImages) {
        delete image->mD3DData;
        image->mD3DData = nullptr;
    }
    mTexturedImages.clear();
    mDevice.reset();
    mDrawSurface = nullptr;
}

bool D3DInterface::CreateImageTexture(MemoryImage* image) {
    if (!image->mD3DData) {
        image->mD3DData = new TextureData();
        image->mD3DData->mPurgePending = image->mPurgeBits;
        ScopedLock lock(mDisplay ? &mDisplay->mDisplayLock : nullptr);
        mTexturedImages.insert(image);
    }
    TextureData* data = image->mD3DData;
    data->Refresh(image, *mDevice);
    // The pixels go only once the textures hold all of them.
    if (data->mPurgePending && data->mFormat != 0 && data->mBitsChangedCount == image->mBitsChangedCount) {
        data->mPurgePending = false;
        image->PurgeBits();
    }
    return data->mFormat != 0;
}

void D3DInterface::RemoveImageTexture(MemoryImage* image) {
    if (!image->mD3DData) return;
    delete image->mD3DData;
    image->mD3DData = nullptr;
    ScopedLock lock(mDisplay ? &mDisplay->mDisplayLock : nullptr);
    mTexturedImages.erase(image);
}

bool D3DInterface::RecoverBitsFromTexture(MemoryImage* image) {
    TextureData* data = image->mD3DData;
    if (!data || data->mFormat == 0 || data->mBitsChangedCount != image->mBitsChangedCount) return false;
    uint32_t* bits = image->mBits.get();
    if (!bits) return false;
    for (int r = 0; r < data->mRows; ++r) {
        for (int c = 0; c < data->mColumns; ++c) {
            TexturePiece& piece = data->mPieces[static_cast<size_t>(r) * data->mColumns + c];
            if (!piece.mTexture) return false;
            SurfaceDesc desc;
            if (CheckDXError(piece.mTexture->Lock(desc, DDLOCK_WAIT | DDLOCK_READONLY), "Lock Texture")) return false;
            uint32_t palette[256] = {};
            if (data->mFormat == TextureFormat_Palette8 && data->mPalette) {
                data->mPalette->GetEntries(palette);
                for (uint32_t& e : palette) e = (e & 0xff00ff00) | ((e >> 16) & 0xff) | ((e << 16) & 0xff0000);
            }
            const int x = c * data->mPieceWidth;
            const int y = r * data->mPieceHeight;
            const int w = std::min(image->mWidth - x, piece.mWidth);
            const int h = std::min(image->mHeight - y, piece.mHeight);
            const auto* texels = static_cast<const uint8_t*>(desc.pixels);
            for (int row = 0; row < h; ++row) {
                const uint8_t* in = texels + static_cast<size_t>(row) * desc.pitch;
                uint32_t* out = bits + static_cast<size_t>(y + row) * image->mWidth + x;
                for (int i = 0; i < w; ++i) {
                    if (data->mFormat == TextureFormat_Palette8)
                        out[i] = palette[in[i]];
                    else if (data->mFormat == TextureFormat_A8R8G8B8)
                        out[i] = reinterpret_cast<const uint32_t*>(in)[i];
                    else
                        out[i] = TexelToPixel(reinterpret_cast<const uint16_t*>(in)[i], data->mFormat);
                }
            }
            CheckDXError(piece.mTexture->Unlock(), "Texture Unlock");
        }
    }
    return true;
}

bool D3DInterface::TexturedPrologue(MemoryImage* image, int drawMode, bool linearFilter) {
    if (!PreDraw()) return false;
    if (!CreateImageTexture(image)) return false;
    SetDrawMode(drawMode);
    SetLinearFilter(linearFilter);
    return true;
}

void D3DInterface::Blt(MemoryImage* image, float x, float y, const Rect& srcRect, const Color& color, int drawMode,
                       bool linearFilter) {
    if (!TexturedPrologue(image, drawMode, linearFilter)) return;
    image->mD3DData->BltPieces(*mDevice, x, y, srcRect, ColorToARGB(color));
}

void D3DInterface::BltMirror(MemoryImage* image, float x, float y, const Rect& srcRect, const Color& color,
                             int drawMode, bool linearFilter) {
    Matrix3 matrix;
    matrix.Translate(-static_cast<float>(srcRect.mWidth), 0.0f);
    matrix.Scale(-1.0f, 1.0f);
    matrix.Translate(x, y);
    BltTransformed(image, nullptr, color, drawMode, srcRect, matrix, linearFilter, 0.0f, 0.0f, false);
}

void D3DInterface::BltClipF(MemoryImage* image, float x, float y, const Rect& srcRect, const Rect* clipRect,
                            const Color& color, int drawMode) {
    Matrix3 matrix;
    matrix.Translate(x, y);
    BltTransformed(image, clipRect, color, drawMode, srcRect, matrix, true, 0.0f, 0.0f, false);
}

void D3DInterface::StretchBlt(MemoryImage* image, const Rect& destRect, const Rect& srcRect, const Rect* clipRect,
                              const Color& color, int drawMode, bool fastStretch, bool mirror) {
    const float sx = static_cast<float>(destRect.mWidth) / static_cast<float>(srcRect.mWidth);
    const float sy = static_cast<float>(destRect.mHeight) / static_cast<float>(srcRect.mHeight);
    Matrix3 matrix;
    if (mirror) {
        matrix.Translate(-static_cast<float>(srcRect.mWidth), 0.0f);
        matrix.Scale(-sx, sy);
    } else {
        matrix.Scale(sx, sy);
    }
    matrix.Translate(static_cast<float>(destRect.mX), static_cast<float>(destRect.mY));
    BltTransformed(image, clipRect, color, drawMode, srcRect, matrix, !fastStretch, 0.0f, 0.0f, false);
}

void D3DInterface::BltRotated(MemoryImage* image, float x, float y, const Rect* clipRect, const Color& color,
                              int drawMode, double angle, float centerX, float centerY, const Rect& srcRect) {
    Matrix3 matrix;
    matrix.Translate(-centerX, -centerY);
    matrix.Rotate(static_cast<float>(angle));
    matrix.Translate(x + centerX, y + centerY);
    BltTransformed(image, clipRect, color, drawMode, srcRect, matrix, true, 0.0f, 0.0f, false);
}

void D3DInterface::BltTransformed(MemoryImage* image, const Rect* clipRect, const Color& color, int drawMode,
                                  const Rect& srcRect, const Matrix3& matrix, bool linearFilter, float x, float y,
                                  bool centered) {
    if (!TexturedPrologue(image, drawMode, linearFilter)) return;
    image->mD3DData->BltPiecesTransformed(*mDevice, matrix, srcRect, ColorToARGB(color), clipRect, x, y, centered);
}

void D3DInterface::DrawLine(double x1, double y1, double x2, double y2, const Color& color, int drawMode) {
    if (!PreDraw()) return;
    SetDrawMode(drawMode);
    const uint32_t argb = ColorToARGB(color);
    TLVertex v[3];
    v[0].sx = static_cast<float>(x1);
    v[0].sy = static_cast<float>(y1);
    v[1].sx = static_cast<float>(x2);
    v[1].sy = static_cast<float>(y2);
    v[2].sx = static_cast<float>(x2 + 0.5);
    v[2].sy = static_cast<float>(y2 + 0.5);
    for (TLVertex& vertex : v) vertex.color = argb;
    CheckDXError(mDevice->SetTexture(0, nullptr), "SetTexture NULL");
    CheckDXError(mDevice->DrawPrimitive(D3DPT_LINESTRIP, D3DFVF_TLVERTEX, v, 3, 0), "DrawPrimitive (Line)");
}

void D3DInterface::FillRect(const Rect& rect, const Color& color, int drawMode) {
    if (!PreDraw()) return;
    SetDrawMode(drawMode);
    const uint32_t argb = ColorToARGB(color);
    const float x0 = static_cast<float>(rect.mX) - 0.5f;
    const float y0 = static_cast<float>(rect.mY) - 0.5f;
    const float w = static_cast<float>(rect.mWidth);
    const float h = static_cast<float>(rect.mHeight);
    TLVertex v[4];
    v[0].sx = x0;
    v[0].sy = y0;
    v[1].sx = x0;
    v[1].sy = y0 + h;
    v[2].sx = x0 + w;
    v[2].sy = y0;
    v[3].sx = x0 + w;
    v[3].sy = y0 + h;
    for (TLVertex& vertex : v) vertex.color = argb;
    CheckDXError(mDevice->SetTexture(0, nullptr), "SetTexture NULL");
    CheckDXError(mDevice->DrawPrimitive(D3DPT_TRIANGLESTRIP, D3DFVF_TLVERTEX, v, 4, 0), "DrawPrimitive (Rect)");
}

void D3DInterface::FillPoly(const Point* points, int count, const Rect* clipRect, const Color& color, int drawMode,
                            int offsetX, int offsetY) {
    if (count < 3) return;
    if (!PreDraw()) return;
    SetDrawMode(drawMode);
    CheckDXError(mDevice->SetTexture(0, nullptr), "SetTexture NULL");
    const uint32_t argb = ColorToARGB(color);
    VertexList list;
    for (int i = 0; i < count; ++i) {
        TLVertex v;
        v.sx = static_cast<float>(points[i].mX + offsetX);
        v.sy = static_cast<float>(points[i].mY + offsetY);
        v.color = argb;
        list.Add(v);
    }
    if (clipRect) {
        ClipAndDrawPolygon(*mDevice, *clipRect, list);
    } else {
        CheckDXError(mDevice->DrawPrimitive(D3DPT_TRIANGLEFAN, D3DFVF_TLVERTEX, list.Data(), list.Count(), 0),
                     "DrawPrimitive (FillPoly)");
    }
}

void D3DInterface::DrawTrianglesTex(const TriVertex* triangles, int triangleCount, const Color& color, int drawMode,
                                    MemoryImage* image, float x, float y, bool linearFilter) {
    if (!TexturedPrologue(image, drawMode, linearFilter)) return;
    image->mD3DData->DrawTrianglePieces(*mDevice, triangles, triangleCount, ColorToARGB(color), x, y);
}

} // namespace Kivo
