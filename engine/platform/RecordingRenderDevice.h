#pragma once

// A render device that draws nothing and remembers everything: every call with its
// arguments (vertices included), textures kept in memory in their own format so
// that uploads read back, and a render target whose picture a test scripts per
// finished scene. Caps, formats, identity and memory are the test's to set.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/RenderDevice.h"

namespace Kivo::Platform {

class RecordingRenderDevice : public RenderDevice {
public:
    struct Call {
        RenderCall kind;
        std::string name;
        std::vector<uint32_t> args;
        std::vector<TLVertex> vertices;
        const RenderTexture* texture = nullptr; // SetTexture, lock and unlock; may be gone since
        int textureWidth = 0;
        int textureHeight = 0;
    };

    // The test's settings.
    RenderCaps caps{1, 1, 1024, 1024, 0, D3DPTEXTURECAPS_ALPHAPALETTE};
    std::vector<TexelFormat> formats;
    std::optional<AdapterIdentity> probeIdentity; // none: the first road fails
    AdapterIdentity identity;
    std::optional<uint64_t> videoMemory = 32ull << 20; // none: the query fails
    PixelFormat targetFormat{32, 0xff0000, 0xff00, 0xff};
    int targetWidth = 100;
    int targetHeight = 100;

    RecordingRenderDevice();
    ~RecordingRenderDevice() override;

    // The target holds these pixels (raw values in targetFormat, row after row)
    // once `scene` scenes have ended; before the first script it reads as zero.
    void ScriptTarget(int scene, std::vector<uint32_t> pixels);
    // Every call so far, one line each (the demo's call log).
    std::string FormatLog() const;
    // The calls of this kind, in order.
    std::vector<Call> CallsOf(RenderCall kind) const;
    void ClearLog() { log.clear(); }
    int ScenesEnded() const { return mScenesEnded; }
    int LiveTextures() const { return mLiveTextures; }

    std::vector<Call> log;

    DDResult QueryTarget(Surface* drawSurface) override;
    DDResult QueryDirect3D() override;
    DDResult CreateTarget(int width, int height) override;
    DDResult CreateDevice() override;
    DDResult GetCaps(RenderCaps& out) override;
    DDResult EnumTextureFormats(const std::function<bool(const TexelFormat&)>& callback) override;
    DDResult ProbeAdapter(AdapterIdentity& out) override;
    DDResult GetAdapterIdentity(AdapterIdentity& out) override;
    DDResult GetAvailableVidMem(uint64_t& total, uint64_t& free) override;
    DDResult SetCooperativeLevel(uint32_t windowId) override;
    DDResult CreateTexture(int width, int height, const TexelFormat& format, uint32_t caps2,
                           std::unique_ptr<RenderTexture>& out) override;
    DDResult CreatePalette(uint32_t flags, const uint32_t* entries, std::unique_ptr<RenderPalette>& out) override;
    DDResult SetViewport(const Viewport& viewport) override;
    DDResult Clear(uint32_t flags, uint32_t color, float z, uint32_t stencil) override;
    DDResult SetRenderTarget() override;
    DDResult BeginScene() override;
    DDResult EndScene() override;
    DDResult SetRenderState(uint32_t state, uint32_t value) override;
    DDResult SetTextureStageState(uint32_t stage, uint32_t state, uint32_t value) override;
    DDResult SetTexture(uint32_t stage, RenderTexture* texture) override;
    DDResult DrawPrimitive(uint32_t type, uint32_t fvf, const TLVertex* vertices, int count,
                           uint32_t flags) override;
    DDResult LockTarget(SurfaceDesc& desc, uint32_t flags) override;
    DDResult UnlockTarget() override;
    DDResult ReadBackTarget() override;
    void TargetWritten(const SurfaceRect* rect) override;

private:
    class Texture;
    friend class Texture;
    DDResult Record(RenderCall kind, const char* name, std::vector<uint32_t> args = {},
                    const RenderTexture* texture = nullptr);

    std::map<int, std::vector<uint32_t>> mScript;
    std::vector<uint8_t> mTargetPixels;
    int mScenesEnded = 0;
    int mLiveTextures = 0;
};

} // namespace Kivo::Platform
