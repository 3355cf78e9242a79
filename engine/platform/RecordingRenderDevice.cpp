#include "engine/platform/RecordingRenderDevice.h"

#include <cstdio>
#include <algorithm>
#include <cstring>

namespace Kivo::Platform {

namespace {

class RecordingPalette : public RenderPalette {
public:
    explicit RecordingPalette(const uint32_t* entries) { std::memcpy(mEntries, entries, sizeof(mEntries)); }
    DDResult GetEntries(uint32_t* entries) const override {
        std::memcpy(entries, mEntries, sizeof(mEntries));
        return DD_OK;
    }

private:
    uint32_t mEntries[256];
};

} // namespace

// Texels in memory, in the texture's own format; a lock hands out the memory itself.
class RecordingRenderDevice::Texture : public RenderTexture {
public:
    Texture(RecordingRenderDevice& device, int width, int height, const TexelFormat& format)
        : mDevice(device), mWidth(width), mHeight(height), mFormat(format),
          mPitch(width * static_cast<int>(format.bitCount / 8)),
          mTexels(static_cast<size_t>(mPitch) * height) {
        ++mDevice.mLiveTextures;
    }
    ~Texture() override { --mDevice.mLiveTextures; }

    DDResult Lock(SurfaceDesc& desc, uint32_t flags) override {
        DDResult result = mDevice.Record(RenderCall::LockTexture, "Lock", {flags}, this);
        if (Failed(result)) return result;
        if (mLocked) return D3DERR_TEXTURE_LOCKED;
        mLocked = true;
        desc = TextureLockDesc(mWidth, mHeight, mPitch, mFormat, mTexels.data());
        return DD_OK;
    }
    DDResult Unlock() override {
        DDResult result = mDevice.Record(RenderCall::UnlockTexture, "Unlock", {}, this);
        if (Failed(result)) return result;
        if (!mLocked) return D3DERR_TEXTURE_NOT_LOCKED;
        mLocked = false;
        return DD_OK;
    }
    void SetPalette(RenderPalette* palette) override { mPalette = palette; }
    int GetWidth() const override { return mWidth; }
    int GetHeight() const override { return mHeight; }
    const TexelFormat& GetFormat() const override { return mFormat; }

private:
    RecordingRenderDevice& mDevice;
    int mWidth;
    int mHeight;
    TexelFormat mFormat;
    int mPitch;
    std::vector<uint8_t> mTexels;
    bool mLocked = false;
    RenderPalette* mPalette = nullptr;
};

RecordingRenderDevice::RecordingRenderDevice() = default;
RecordingRenderDevice::~RecordingRenderDevice() = default;

DDResult RecordingRenderDevice::Record(RenderCall kind, const char* name, std::vector<uint32_t> args,
                                       const RenderTexture* texture) {
    log.push_back({kind, name, std::move(args), {}, texture, texture ? texture->GetWidth() : 0,
                   texture ? texture->GetHeight() : 0});
    return CheckFault(kind);
}

void RecordingRenderDevice::ScriptTarget(int scene, std::vector<uint32_t> pixels) {
    mScript[scene] = std::move(pixels);
}

std::vector<RecordingRenderDevice::Call> RecordingRenderDevice::CallsOf(RenderCall kind) const {
    std::vector<Call> calls;
    for (const Call& call : log) {
        if (call.kind == kind) calls.push_back(call);
    }
    return calls;
}

std::string RecordingRenderDevice::FormatLog() const {
    std::string text;
    char buffer[128];
    for (const Call& call : log) {
        text += call.name;
        for (uint32_t arg : call.args) {
            std::snprintf(buffer, sizeof(buffer), " %u", arg);
            text += buffer;
        }
        if (call.texture) {
            std::snprintf(buffer, sizeof(buffer), " texture %dx%d", call.textureWidth, call.textureHeight);
            text += buffer;
        }
        for (const TLVertex& v : call.vertices) {
            std::snprintf(buffer, sizeof(buffer), " (%g %g #%08x %g %g)", v.sx, v.sy, v.color, v.tu, v.tv);
            text += buffer;
        }
        text += '\n';
    }
    return text;
}

DDResult RecordingRenderDevice::QueryTarget(Surface* drawSurface) {
    if (drawSurface) {
        targetWidth = drawSurface->GetWidth();
        targetHeight = drawSurface->GetHeight();
        targetFormat = drawSurface->GetFormat();
    }
    return Record(RenderCall::QueryTarget, "QueryTarget");
}

DDResult RecordingRenderDevice::QueryDirect3D() { return Record(RenderCall::QueryDirect3D, "QueryDirect3D"); }

DDResult RecordingRenderDevice::CreateTarget(int width, int height) {
    DDResult result = Record(RenderCall::CreateTarget, "CreateTarget",
                             {static_cast<uint32_t>(width), static_cast<uint32_t>(height)});
    if (!Failed(result)) {
        targetWidth = width;
        targetHeight = height;
    }
    return result;
}

DDResult RecordingRenderDevice::CreateDevice() { return Record(RenderCall::CreateDevice, "CreateDevice"); }

DDResult RecordingRenderDevice::GetCaps(RenderCaps& out) {
    DDResult result = Record(RenderCall::GetCaps, "GetCaps");
    if (!Failed(result)) out = caps;
    return result;
}

DDResult RecordingRenderDevice::EnumTextureFormats(const std::function<bool(const TexelFormat&)>& callback) {
    DDResult result = Record(RenderCall::EnumTextureFormats, "EnumTextureFormats");
    if (Failed(result)) return result;
    for (const TexelFormat& format : formats) {
        if (!callback(format)) break;
    }
    return DD_OK;
}

DDResult RecordingRenderDevice::ProbeAdapter(AdapterIdentity& out) {
    DDResult result = Record(RenderCall::ProbeAdapter, "ProbeAdapter");
    if (Failed(result)) return result;
    if (!probeIdentity) return DDERR_UNSUPPORTED;
    out = *probeIdentity;
    return DD_OK;
}

DDResult RecordingRenderDevice::GetAdapterIdentity(AdapterIdentity& out) {
    DDResult result = Record(RenderCall::GetAdapterIdentity, "GetAdapterIdentity");
    if (!Failed(result)) out = identity;
    return result;
}

DDResult RecordingRenderDevice::GetAvailableVidMem(uint64_t& total, uint64_t& free) {
    DDResult result = Record(RenderCall::GetVidMem, "GetAvailableVidMem");
    if (Failed(result)) return result;
    if (!videoMemory) return DDERR_UNSUPPORTED;
    total = free = *videoMemory;
    return DD_OK;
}

DDResult RecordingRenderDevice::SetCooperativeLevel(uint32_t windowId) {
    return Record(RenderCall::SetCooperativeLevel, "SetCooperativeLevel", {windowId});
}

DDResult RecordingRenderDevice::CreateTexture(int width, int height, const TexelFormat& format, uint32_t caps2,
                                              std::unique_ptr<RenderTexture>& out) {
    DDResult result = Record(RenderCall::CreateTexture, "CreateTexture",
                             {static_cast<uint32_t>(width), static_cast<uint32_t>(height), format.flags,
                              format.bitCount, caps2});
    if (Failed(result)) return result;
    if (width <= 0 || height <= 0 || (format.bitCount != 8 && format.bitCount != 16 && format.bitCount != 32)) {
        return DDERR_INVALIDPARAMS;
    }
    out = std::make_unique<Texture>(*this, width, height, format);
    return DD_OK;
}

DDResult RecordingRenderDevice::CreatePalette(uint32_t flags, const uint32_t* entries,
                                              std::unique_ptr<RenderPalette>& out) {
    DDResult result = Record(RenderCall::CreatePalette, "CreatePalette", {flags});
    if (!Failed(result)) out = std::make_unique<RecordingPalette>(entries);
    return result;
}

DDResult RecordingRenderDevice::SetViewport(const Viewport& v) {
    return Record(RenderCall::Count, "SetViewport",
                  {static_cast<uint32_t>(v.x), static_cast<uint32_t>(v.y), static_cast<uint32_t>(v.width),
                   static_cast<uint32_t>(v.height)});
}

DDResult RecordingRenderDevice::Clear(uint32_t flags, uint32_t color, float, uint32_t) {
    return Record(RenderCall::Clear, "Clear", {flags, color});
}

DDResult RecordingRenderDevice::SetRenderTarget() { return Record(RenderCall::SetRenderTarget, "SetRenderTarget"); }

DDResult RecordingRenderDevice::BeginScene() { return Record(RenderCall::BeginScene, "BeginScene"); }

DDResult RecordingRenderDevice::EndScene() {
    ++mScenesEnded;
    return Record(RenderCall::Count, "EndScene");
}

DDResult RecordingRenderDevice::SetRenderState(uint32_t state, uint32_t value) {
    return Record(RenderCall::SetRenderState, "SetRenderState", {state, value});
}

DDResult RecordingRenderDevice::SetTextureStageState(uint32_t stage, uint32_t state, uint32_t value) {
    return Record(RenderCall::SetTextureStageState, "SetTextureStageState", {stage, state, value});
}

DDResult RecordingRenderDevice::SetTexture(uint32_t stage, RenderTexture* texture) {
    return Record(RenderCall::SetTexture, "SetTexture", {stage}, texture);
}

DDResult RecordingRenderDevice::DrawPrimitive(uint32_t type, uint32_t fvf, const TLVertex* vertices, int count,
                                              uint32_t flags) {
    log.push_back({RenderCall::DrawPrimitive, "DrawPrimitive", {type, fvf, static_cast<uint32_t>(count), flags},
                   std::vector<TLVertex>(vertices, vertices + count), nullptr, 0, 0});
    return CheckFault(RenderCall::DrawPrimitive);
}

DDResult RecordingRenderDevice::LockTarget(SurfaceDesc& desc, uint32_t flags) {
    DDResult result = Record(RenderCall::LockTarget, "LockTarget", {flags});
    if (Failed(result)) return result;
    int bytes = (targetFormat.bitCount + 7) / 8;
    int pitch = targetWidth * bytes;
    mTargetPixels.assign(static_cast<size_t>(pitch) * targetHeight, 0);
    // The picture of the latest scripted scene not after the scenes ended.
    const std::vector<uint32_t>* picture = nullptr;
    for (const auto& [scene, pixels] : mScript) {
        if (scene <= mScenesEnded) picture = &pixels;
    }
    if (picture) {
        size_t count = std::min(picture->size(), static_cast<size_t>(targetWidth) * targetHeight);
        for (size_t i = 0; i < count; ++i) {
            uint32_t value = (*picture)[i];
            std::memcpy(mTargetPixels.data() + i * bytes, &value, static_cast<size_t>(bytes));
        }
    }
    desc = SurfaceDesc{};
    desc.width = targetWidth;
    desc.height = targetHeight;
    desc.pitch = pitch;
    desc.format = targetFormat;
    desc.pixels = mTargetPixels.data();
    return DD_OK;
}

DDResult RecordingRenderDevice::UnlockTarget() { return Record(RenderCall::Count, "UnlockTarget"); }

DDResult RecordingRenderDevice::ReadBackTarget() { return Record(RenderCall::ReadBackTarget, "ReadBackTarget"); }

void RecordingRenderDevice::TargetWritten(const SurfaceRect* rect) {
    if (rect) {
        Record(RenderCall::Count, "TargetWritten",
               {static_cast<uint32_t>(rect->x), static_cast<uint32_t>(rect->y), static_cast<uint32_t>(rect->width),
                static_cast<uint32_t>(rect->height)});
    } else {
        Record(RenderCall::Count, "TargetWritten");
    }
}

} // namespace Kivo::Platform
