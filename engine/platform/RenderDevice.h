#pragma once

// A Direct3D-7-shaped render device of our own: capabilities and texture formats
// as pixel-format records, managed textures with locks, palettes, a device on a
// 3-D surface, scenes, the render-state subset the display sets, and pre-
// transformed vertices. The numbers are those the display code was written for,
// so its error texts and logs read the same on every implementation.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/DisplayDevice.h"

namespace Kivo::Platform {

// Results (DirectDraw's numbering; see DisplayDevice.h for the common ones).
inline constexpr DDResult D3DERR_INVALIDPRIMITIVETYPE = 0x887602E0;
inline constexpr DDResult D3DERR_INVALIDVERTEXTYPE = 0x887602E1;
inline constexpr DDResult D3DERR_TEXTURE_LOCKED = 0x887602D7;
inline constexpr DDResult D3DERR_TEXTURE_NOT_LOCKED = 0x887602D8;
inline constexpr DDResult D3DERR_SCENE_IN_SCENE = 0x887602F8;
inline constexpr DDResult D3DERR_SCENE_NOT_IN_SCENE = 0x887602F9;
inline constexpr DDResult D3DERR_UNSUPPORTEDFACTORVALUE = 0x8876081F;

// Render states and their values.
inline constexpr uint32_t D3DRENDERSTATE_ZENABLE = 7;
inline constexpr uint32_t D3DRENDERSTATE_ZWRITEENABLE = 14;
inline constexpr uint32_t D3DRENDERSTATE_SRCBLEND = 19;
inline constexpr uint32_t D3DRENDERSTATE_DESTBLEND = 20;
inline constexpr uint32_t D3DRENDERSTATE_CULLMODE = 22;
inline constexpr uint32_t D3DRENDERSTATE_DITHERENABLE = 26;
inline constexpr uint32_t D3DRENDERSTATE_ALPHABLENDENABLE = 27;
inline constexpr uint32_t D3DRENDERSTATE_SPECULARENABLE = 29;
inline constexpr uint32_t D3DRENDERSTATE_LIGHTING = 137;
inline constexpr uint32_t D3DBLEND_ONE = 2;
inline constexpr uint32_t D3DBLEND_SRCALPHA = 5;
inline constexpr uint32_t D3DBLEND_INVSRCALPHA = 6;
inline constexpr uint32_t D3DCULL_NONE = 1;

// Texture stage states and their values.
inline constexpr uint32_t D3DTSS_ALPHAOP = 4;
inline constexpr uint32_t D3DTSS_ADDRESSU = 13;
inline constexpr uint32_t D3DTSS_ADDRESSV = 14;
inline constexpr uint32_t D3DTSS_MAGFILTER = 16;
inline constexpr uint32_t D3DTSS_MINFILTER = 17;
inline constexpr uint32_t D3DTSS_MIPFILTER = 18;
inline constexpr uint32_t D3DTOP_MODULATE = 4;
inline constexpr uint32_t D3DTADDRESS_CLAMP = 3;
inline constexpr uint32_t D3DFILTER_POINT = 1;  // min and mag point; mip none
inline constexpr uint32_t D3DFILTER_LINEAR = 2; // min and mag linear; mip point

// Primitives, vertex format, clear and draw flags.
inline constexpr uint32_t D3DPT_LINESTRIP = 3;
inline constexpr uint32_t D3DPT_TRIANGLELIST = 4;
inline constexpr uint32_t D3DPT_TRIANGLESTRIP = 5;
inline constexpr uint32_t D3DPT_TRIANGLEFAN = 6;
inline constexpr uint32_t D3DFVF_TLVERTEX = 0x1C4;
inline constexpr uint32_t D3DCLEAR_TARGET = 1;
inline constexpr uint32_t D3DDP_WAIT = 1;

// Pixel-format flags, capability bits, texture caps, palette caps.
inline constexpr uint32_t DDPF_ALPHAPIXELS = 0x1;
inline constexpr uint32_t DDPF_PALETTEINDEXED8 = 0x20;
inline constexpr uint32_t DDPF_RGB = 0x40;
inline constexpr uint32_t D3DPTEXTURECAPS_ALPHAPALETTE = 0x80;
inline constexpr uint32_t DDSCAPS_TEXTURE = 0x1000;
inline constexpr uint32_t DDSCAPS2_TEXTUREMANAGE = 0x10;
inline constexpr uint32_t DDSCAPS2_D3DTEXTUREMANAGE = 0x20000;
inline constexpr uint32_t DDPCAPS_8BIT_ALLOW256_ALPHA = 0x444;

// A texel layout (32 bytes wide where it once was a structure of that size).
struct TexelFormat {
    uint32_t size = 32;
    uint32_t flags = 0;
    uint32_t bitCount = 0;
    uint32_t redMask = 0;
    uint32_t greenMask = 0;
    uint32_t blueMask = 0;
    uint32_t alphaMask = 0;

    bool operator==(const TexelFormat&) const = default;
};

// What a texture lock hands out: the whole texture at `pixels`.
inline SurfaceDesc TextureLockDesc(int width, int height, int pitch, const TexelFormat& format, void* pixels) {
    SurfaceDesc desc;
    desc.width = width;
    desc.height = height;
    desc.pitch = pitch;
    desc.format = {static_cast<int>(format.bitCount), format.redMask, format.greenMask, format.blueMask};
    desc.pixels = pixels;
    return desc;
}

// What the device reports of itself.
struct RenderCaps {
    uint32_t minTextureWidth = 0;
    uint32_t minTextureHeight = 0;
    uint32_t maxTextureWidth = 0;
    uint32_t maxTextureHeight = 0;
    uint32_t maxTextureAspectRatio = 0;
    uint32_t textureCaps = 0; // D3DPTEXTURECAPS_*
};

// A pre-transformed, pre-lit vertex (format D3DFVF_TLVERTEX, 32 bytes).
struct TLVertex {
    float sx = 0.0f;
    float sy = 0.0f;
    float sz = 0.0f;
    float rhw = 1.0f;
    uint32_t color = 0;
    uint32_t specular = 0;
    float tu = 0.0f;
    float tv = 0.0f;

    bool operator==(const TLVertex&) const = default;
};
static_assert(sizeof(TLVertex) == 32);

struct Viewport {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    float minZ = 0.0f;
    float maxZ = 1.0f;
};

// Who the adapter is. The GUID changes with the driver, so a new driver re-runs
// the capability test.
struct AdapterIdentity {
    uint8_t guid[16] = {};
    std::string driver;      // the file that holds the driver
    std::string description; // what the driver calls the adapter
    bool software = false;   // a renderer that draws without a GPU
};

// Calls a test can make fail, one kind per checked call of the display code.
enum class RenderCall {
    QueryTarget,
    QueryDirect3D,
    CreateDevice,
    GetCaps,
    EnumTextureFormats,
    ProbeAdapter,       // the first identification road
    GetAdapterIdentity, // the second identification road
    GetVidMem,
    SetCooperativeLevel,
    CreateTarget,
    CreateTexture,
    CreatePalette,
    LockTexture,
    UnlockTexture,
    SetRenderTarget,
    BeginScene,
    Clear,
    SetRenderState,
    SetTextureStageState,
    SetTexture,
    DrawPrimitive,
    LockTarget,
    ReadBackTarget,
    Count
};

class RenderPalette {
public:
    virtual ~RenderPalette() = default;
    // 256 entries, each with the bytes red, green, blue, alpha from the low end.
    virtual DDResult GetEntries(uint32_t* entries) const = 0;
};

class RenderTexture {
public:
    virtual ~RenderTexture() = default;
    // Locks the whole texture; desc gets the size, pitch, pixels and format.
    virtual DDResult Lock(SurfaceDesc& desc, uint32_t flags) = 0;
    virtual DDResult Unlock() = 0;
    virtual void SetPalette(RenderPalette* palette) = 0;
    virtual int GetWidth() const = 0;
    virtual int GetHeight() const = 0;
    virtual const TexelFormat& GetFormat() const = 0;
};

// The device. Its set-up follows the order the display code checks: bind the
// target surface, reach the 3-D interface, make the device on it.
class RenderDevice {
public:
    RenderDevice() = default;
    RenderDevice(const RenderDevice&) = delete;
    RenderDevice& operator=(const RenderDevice&) = delete;
    virtual ~RenderDevice() = default;

    // Set-up and identity.
    virtual DDResult QueryTarget(Surface* drawSurface) = 0;
    virtual DDResult QueryDirect3D() = 0;
    // Off-screen target of its own (the capability test's), in the display's format.
    virtual DDResult CreateTarget(int width, int height) = 0;
    virtual DDResult CreateDevice() = 0;
    virtual DDResult GetCaps(RenderCaps& caps) = 0;
    // The callback is called per offered format; false from it stops the walk.
    virtual DDResult EnumTextureFormats(const std::function<bool(const TexelFormat&)>& callback) = 0;
    virtual DDResult ProbeAdapter(AdapterIdentity& identity) = 0;
    virtual DDResult GetAdapterIdentity(AdapterIdentity& identity) = 0;
    virtual DDResult GetAvailableVidMem(uint64_t& total, uint64_t& free) = 0;
    virtual DDResult SetCooperativeLevel(uint32_t windowId) = 0;

    // Textures and palettes.
    virtual DDResult CreateTexture(int width, int height, const TexelFormat& format, uint32_t caps2,
                                   std::unique_ptr<RenderTexture>& out) = 0;
    virtual DDResult CreatePalette(uint32_t flags, const uint32_t* entries, std::unique_ptr<RenderPalette>& out) = 0;

    // Scenes and state.
    virtual DDResult SetViewport(const Viewport& viewport) = 0;
    virtual DDResult Clear(uint32_t flags, uint32_t color, float z, uint32_t stencil) = 0;
    virtual DDResult SetRenderTarget() = 0;
    virtual DDResult BeginScene() = 0;
    virtual DDResult EndScene() = 0;
    virtual DDResult SetRenderState(uint32_t state, uint32_t value) = 0;
    virtual DDResult SetTextureStageState(uint32_t stage, uint32_t state, uint32_t value) = 0;
    virtual DDResult SetTexture(uint32_t stage, RenderTexture* texture) = 0;
    virtual DDResult DrawPrimitive(uint32_t type, uint32_t fvf, const TLVertex* vertices, int count,
                                   uint32_t flags) = 0;

    // The target's picture for the memory side.
    virtual DDResult LockTarget(SurfaceDesc& desc, uint32_t flags) = 0;
    virtual DDResult UnlockTarget() = 0;
    // One picture in call order: before the memory side reads or writes the draw
    // surface, the device's picture is copied into it; what the memory side wrote
    // (a rectangle, or all of it for null) is taken up before the device draws again.
    virtual DDResult ReadBackTarget() = 0;
    virtual void TargetWritten(const SurfaceRect* rect) = 0;

    // Tests: the next `count` calls of that kind, after `skip` that succeed, return `result`.
    void InjectFault(RenderCall call, DDResult result, int count = 1, int skip = 0);
    void ClearFaults() { mFaults.clear(); }

protected:
    // DD_OK, or the injected failure for this call.
    DDResult CheckFault(RenderCall call);

private:
    struct Fault {
        RenderCall call;
        DDResult result;
        int count;
        int skip;
    };
    std::vector<Fault> mFaults;
};

} // namespace Kivo::Platform
