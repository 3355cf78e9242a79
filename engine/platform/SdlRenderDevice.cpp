#include "engine/platform/SdlRenderDevice.h"
#include "engine/platform/SharedLibrary.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstring>
#include <mutex>
#include <set>
#include <vector>

namespace Kivo::Platform {

namespace {

constexpr uint32_t kGlVendor = 0x1F00;
constexpr uint32_t kGlRenderer = 0x1F01;
constexpr uint32_t kGlVersion = 0x1F02;
constexpr uint32_t kGlExtensions = 0x1F03;
constexpr uint32_t kGlTotalMemoryNvx = 0x9048; // kilobytes

using GetStringFunc = const unsigned char* (*)(uint32_t);
using GetIntegerFunc = void (*)(uint32_t, int*);

const TexelFormat k8888{32, DDPF_RGB | DDPF_ALPHAPIXELS, 32, 0xff0000, 0xff00, 0xff, 0xff000000};
const TexelFormat k4444{32, DDPF_RGB | DDPF_ALPHAPIXELS, 16, 0xf00, 0xf0, 0xf, 0xf000};
const TexelFormat k565{32, DDPF_RGB, 16, 0xf800, 0x7e0, 0x1f, 0};

uint32_t SdlTextureFormat(const TexelFormat& format) {
    if (format == k8888) return SDL_PIXELFORMAT_ARGB8888;
    if (format == k4444) return SDL_PIXELFORMAT_ARGB4444;
    if (format == k565) return SDL_PIXELFORMAT_RGB565;
    return SDL_PIXELFORMAT_UNKNOWN;
}

uint32_t SdlSurfaceFormat(const PixelFormat& format) {
    if (format.bitCount == 32) return SDL_PIXELFORMAT_RGB888;
    if (format.bitCount == 16 && format.greenMask == 0x7e0) return SDL_PIXELFORMAT_RGB565;
    if (format.bitCount == 16) return SDL_PIXELFORMAT_RGB555;
    return SDL_PIXELFORMAT_UNKNOWN;
}

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// 64-bit FNV-1a; two offsets give the 16 bytes of the adapter GUID.
uint64_t Fnv1a(const std::string& text, uint64_t hash) {
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 0x100000001b3ull;
    }
    return hash;
}

// What the textures and the device share, so that a texture outliving the device
// (or released on another thread) never touches a destroyed renderer.
struct Shared {
    std::mutex mutex;
    SDL_threadID mainThread = 0;
    bool rendererAlive = true;
    std::vector<SDL_Texture*> graveyard; // released off the main thread
    std::set<class SdlTexture*> live;
    class SdlTexture* selected = nullptr; // the texture of stage 0; forgotten when it goes
    std::atomic<bool> reuploadAll{false};
};

class SdlTexture : public RenderTexture {
public:
    SdlTexture(std::shared_ptr<Shared> shared, SDL_Texture* texture, int width, int height, const TexelFormat& format)
        : mShared(std::move(shared)), mTexture(texture), mWidth(width), mHeight(height), mFormat(format),
          mPitch(width * static_cast<int>(format.bitCount / 8)), mShadow(static_cast<size_t>(mPitch) * height) {
        std::lock_guard<std::mutex> lock(mShared->mutex);
        mShared->live.insert(this);
    }
    ~SdlTexture() override {
        std::lock_guard<std::mutex> lock(mShared->mutex);
        mShared->live.erase(this);
        if (mShared->selected == this) mShared->selected = nullptr;
        if (!mShared->rendererAlive) return; // destroyed with its renderer
        if (SDL_ThreadID() == mShared->mainThread)
            SDL_DestroyTexture(mTexture);
        else
            mShared->graveyard.push_back(mTexture);
    }

    DDResult Lock(SurfaceDesc& desc, uint32_t flags) override {
        if (mLocked) return D3DERR_TEXTURE_LOCKED;
        mLocked = true;
        mWriting = !(flags & DDLOCK_READONLY);
        desc = TextureLockDesc(mWidth, mHeight, mPitch, mFormat, mShadow.data());
        return DD_OK;
    }
    DDResult Unlock() override {
        if (!mLocked) return D3DERR_TEXTURE_NOT_LOCKED;
        mLocked = false;
        if (mWriting) return Upload();
        return DD_OK;
    }
    void SetPalette(RenderPalette*) override {}
    int GetWidth() const override { return mWidth; }
    int GetHeight() const override { return mHeight; }
    const TexelFormat& GetFormat() const override { return mFormat; }

    DDResult Upload() {
        return SDL_UpdateTexture(mTexture, nullptr, mShadow.data(), mPitch) == 0 ? DD_OK : DDERR_GENERIC;
    }
    SDL_Texture* Handle() const { return mTexture; }

private:
    std::shared_ptr<Shared> mShared;
    SDL_Texture* mTexture;
    int mWidth;
    int mHeight;
    TexelFormat mFormat;
    int mPitch;
    std::vector<uint8_t> mShadow;
    bool mLocked = false;
    bool mWriting = false;
};

int SDLCALL WatchResets(void* data, SDL_Event* event) {
    if (event->type == SDL_RENDER_TARGETS_RESET || event->type == SDL_RENDER_DEVICE_RESET)
        static_cast<Shared*>(data)->reuploadAll = true;
    return 0;
}

class SdlRenderDevice : public RenderDevice {
public:
    ~SdlRenderDevice() override {
        SDL_DelEventWatch(WatchResets, mShared.get());
        DestroyReleased();
        if (mTarget) SDL_DestroyTexture(mTarget);
        {
            std::lock_guard<std::mutex> lock(mShared->mutex);
            // Textures still alive are destroyed with a renderer of our own; a
            // borrowed renderer gets them back now.
            if (!mOwnRenderer) {
                for (SdlTexture* texture : mShared->live) SDL_DestroyTexture(texture->Handle());
            }
            mShared->rendererAlive = false;
        }
        if (mOwnRenderer && mRenderer) SDL_DestroyRenderer(mRenderer);
        if (mWindow) SDL_DestroyWindow(mWindow);
        if (mVideoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    bool Open(const SdlRenderOptions& options, std::string* error) {
        mShared = std::make_shared<Shared>();
        mShared->mainThread = SDL_ThreadID();
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return Error(error);
        mVideoStarted = true;
        if (options.windowId != 0) {
            if (SDL_Window* window = SDL_GetWindowFromID(options.windowId)) mRenderer = SDL_GetRenderer(window);
        }
        if (!mRenderer) {
            // SDL's software renderer needs no OpenGL window; asking for one loads the GL
            // driver (tens of megabytes under Mesa) for nothing.
            const char* hint = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
            const bool software = options.rendererName == "software" ||
                                  (options.rendererName.empty() && hint && SDL_strcasecmp(hint, "software") == 0);
            mWindow = SDL_CreateWindow("", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 16, 16,
                                       SDL_WINDOW_HIDDEN | (software ? 0 : SDL_WINDOW_OPENGL));
            if (!mWindow) mWindow = SDL_CreateWindow("", 0, 0, 16, 16, SDL_WINDOW_HIDDEN);
            if (!mWindow) return Error(error);
            int index = -1;
            if (!options.rendererName.empty()) {
                for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
                    SDL_RendererInfo info;
                    if (SDL_GetRenderDriverInfo(i, &info) == 0 && options.rendererName == info.name) index = i;
                }
                if (index < 0) {
                    if (error) *error = "no renderer \"" + options.rendererName + "\"";
                    return false;
                }
            }
            mRenderer = SDL_CreateRenderer(mWindow, index, SDL_RENDERER_TARGETTEXTURE);
            if (!mRenderer) return Error(error);
            mOwnRenderer = true;
        }
        SDL_RendererInfo info;
        if (SDL_GetRendererInfo(mRenderer, &info) != 0) return Error(error);
        mInfo = info;
        mName = info.name;
        SDL_AddEventWatch(WatchResets, mShared.get());
        return true;
    }

    const std::string& Name() const { return mName; }

    DDResult QueryTarget(Surface* drawSurface) override {
        if (DDResult r = CheckFault(RenderCall::QueryTarget); Failed(r)) return r;
        if (!drawSurface) return DDERR_INVALIDPARAMS;
        mDrawSurface = drawSurface;
        mTargetWidth = drawSurface->GetWidth();
        mTargetHeight = drawSurface->GetHeight();
        mTargetFormat = drawSurface->GetFormat();
        return DD_OK;
    }
    DDResult QueryDirect3D() override { return CheckFault(RenderCall::QueryDirect3D); }
    DDResult CreateTarget(int width, int height) override {
        if (DDResult r = CheckFault(RenderCall::CreateTarget); Failed(r)) return r;
        mDrawSurface = nullptr;
        mTargetWidth = width;
        mTargetHeight = height;
        mTargetFormat = FormatForDepth(32);
        return DD_OK;
    }
    DDResult CreateDevice() override {
        if (DDResult r = CheckFault(RenderCall::CreateDevice); Failed(r)) return r;
        if (mTarget) SDL_DestroyTexture(mTarget);
        const uint32_t format = SdlSurfaceFormat(mTargetFormat);
        if (format == SDL_PIXELFORMAT_UNKNOWN) return DDERR_INVALIDPIXELFORMAT;
        mTarget = SDL_CreateTexture(mRenderer, format, SDL_TEXTUREACCESS_TARGET, mTargetWidth, mTargetHeight);
        if (!mTarget) return DDERR_OUTOFVIDEOMEMORY;
        mDirty = false;
        // The target starts with what the draw surface holds.
        mUploadAll = mDrawSurface != nullptr;
        mUploads.clear();
        return DD_OK;
    }
    DDResult GetCaps(RenderCaps& caps) override {
        if (DDResult r = CheckFault(RenderCall::GetCaps); Failed(r)) return r;
        caps = RenderCaps{};
        caps.minTextureWidth = 1;
        caps.minTextureHeight = 1;
        // SDL's software renderer says 0, which would cut every image into 64-pixel pieces.
        caps.maxTextureWidth = mInfo.max_texture_width > 0 ? static_cast<uint32_t>(mInfo.max_texture_width) : 4096;
        caps.maxTextureHeight = mInfo.max_texture_height > 0 ? static_cast<uint32_t>(mInfo.max_texture_height) : 4096;
        caps.maxTextureAspectRatio = 0;
        caps.textureCaps = 0; // no alpha palettes
        return DD_OK;
    }
    DDResult EnumTextureFormats(const std::function<bool(const TexelFormat&)>& callback) override {
        if (DDResult r = CheckFault(RenderCall::EnumTextureFormats); Failed(r)) return r;
        for (const TexelFormat* format : {&k8888, &k4444, &k565}) {
            if (!callback(*format)) break;
        }
        return DD_OK;
    }
    DDResult ProbeAdapter(AdapterIdentity& identity) override {
        if (DDResult r = CheckFault(RenderCall::ProbeAdapter); Failed(r)) return r;
        Identify(identity);
        return DD_OK;
    }
    DDResult GetAdapterIdentity(AdapterIdentity& identity) override {
        if (DDResult r = CheckFault(RenderCall::GetAdapterIdentity); Failed(r)) return r;
        Identify(identity);
        return DD_OK;
    }
    DDResult GetAvailableVidMem(uint64_t& total, uint64_t& free) override {
        if (DDResult r = CheckFault(RenderCall::GetVidMem); Failed(r)) return r;
        if (!IsOpenGL()) return DDERR_UNSUPPORTED;
        SDL_RenderFlush(mRenderer); // makes the renderer's context current
        auto getString = reinterpret_cast<GetStringFunc>(SDL_GL_GetProcAddress("glGetString"));
        auto getInteger = reinterpret_cast<GetIntegerFunc>(SDL_GL_GetProcAddress("glGetIntegerv"));
        if (!getString || !getInteger) return DDERR_UNSUPPORTED;
        const char* extensions = reinterpret_cast<const char*>(getString(kGlExtensions));
        if (!extensions || !std::strstr(extensions, "GL_NVX_gpu_memory_info")) return DDERR_UNSUPPORTED;
        int kilobytes = 0;
        getInteger(kGlTotalMemoryNvx, &kilobytes);
        total = free = static_cast<uint64_t>(kilobytes) * 1024;
        return DD_OK;
    }
    DDResult SetCooperativeLevel(uint32_t) override { return CheckFault(RenderCall::SetCooperativeLevel); }

    DDResult CreateTexture(int width, int height, const TexelFormat& format, uint32_t,
                           std::unique_ptr<RenderTexture>& out) override {
        if (DDResult r = CheckFault(RenderCall::CreateTexture); Failed(r)) return r;
        const uint32_t sdlFormat = SdlTextureFormat(format);
        if (sdlFormat == SDL_PIXELFORMAT_UNKNOWN) return DDERR_INVALIDPIXELFORMAT;
        if (width <= 0 || height <= 0) return DDERR_INVALIDPARAMS;
        SDL_Texture* texture = SDL_CreateTexture(mRenderer, sdlFormat, SDL_TEXTUREACCESS_STREAMING, width, height);
        if (!texture) return DDERR_OUTOFVIDEOMEMORY;
        out = std::make_unique<SdlTexture>(mShared, texture, width, height, format);
        return DD_OK;
    }
    DDResult CreatePalette(uint32_t, const uint32_t*, std::unique_ptr<RenderPalette>&) override {
        if (DDResult r = CheckFault(RenderCall::CreatePalette); Failed(r)) return r;
        return DDERR_UNSUPPORTED;
    }

    DDResult SetViewport(const Viewport&) override { return DD_OK; }
    DDResult Clear(uint32_t flags, uint32_t color, float, uint32_t) override {
        if (DDResult r = CheckFault(RenderCall::Clear); Failed(r)) return r;
        if (!(flags & D3DCLEAR_TARGET)) return DD_OK;
        TargetScope scope(*this);
        mUploadAll = false; // cleared over
        mUploads.clear();
        SDL_SetRenderDrawColor(mRenderer, (color >> 16) & 0xff, (color >> 8) & 0xff, color & 0xff, color >> 24);
        SDL_RenderClear(mRenderer);
        mDirty = true;
        return DD_OK;
    }
    DDResult SetRenderTarget() override {
        if (DDResult r = CheckFault(RenderCall::SetRenderTarget); Failed(r)) return r;
        return mTarget ? DD_OK : DDERR_SURFACELOST;
    }
    DDResult BeginScene() override {
        if (DDResult r = CheckFault(RenderCall::BeginScene); Failed(r)) return r;
        DestroyReleased();
        return DD_OK;
    }
    DDResult EndScene() override {
        DestroyReleased();
        return DD_OK;
    }
    DDResult SetRenderState(uint32_t state, uint32_t value) override {
        if (DDResult r = CheckFault(RenderCall::SetRenderState); Failed(r)) return r;
        if (state == D3DRENDERSTATE_ALPHABLENDENABLE) mAlphaBlend = value != 0;
        if (state == D3DRENDERSTATE_SRCBLEND) mSrcBlend = value;
        if (state == D3DRENDERSTATE_DESTBLEND) mDestBlend = value;
        return DD_OK;
    }
    DDResult SetTextureStageState(uint32_t stage, uint32_t state, uint32_t value) override {
        if (DDResult r = CheckFault(RenderCall::SetTextureStageState); Failed(r)) return r;
        if (stage == 0 && state == D3DTSS_MAGFILTER) mLinear = value == D3DFILTER_LINEAR;
        return DD_OK;
    }
    DDResult SetTexture(uint32_t, RenderTexture* texture) override {
        if (DDResult r = CheckFault(RenderCall::SetTexture); Failed(r)) return r;
        std::lock_guard<std::mutex> lock(mShared->mutex);
        mShared->selected = static_cast<SdlTexture*>(texture);
        return DD_OK;
    }
    DDResult DrawPrimitive(uint32_t type, uint32_t fvf, const TLVertex* vertices, int count, uint32_t) override {
        if (DDResult r = CheckFault(RenderCall::DrawPrimitive); Failed(r)) return r;
        if (fvf != D3DFVF_TLVERTEX) return D3DERR_INVALIDVERTEXTYPE;
        SDL_BlendMode mode;
        if (!BlendMode(mode)) return D3DERR_UNSUPPORTEDFACTORVALUE;
        TargetScope scope(*this);
        ReuploadIfReset();
        FlushUploads();
        mDirty = true;
        if (type == D3DPT_LINESTRIP) {
            std::vector<SDL_FPoint> points(static_cast<size_t>(count));
            for (int i = 0; i < count; ++i) points[i] = {vertices[i].sx + 0.5f, vertices[i].sy + 0.5f};
            const uint32_t c = count > 0 ? vertices[0].color : 0;
            SDL_SetRenderDrawBlendMode(mRenderer, mode);
            SDL_SetRenderDrawColor(mRenderer, (c >> 16) & 0xff, (c >> 8) & 0xff, c & 0xff, c >> 24);
            return SDL_RenderDrawLinesF(mRenderer, points.data(), count) == 0 ? DD_OK : DDERR_GENERIC;
        }
        std::vector<SDL_Vertex> out(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            const TLVertex& v = vertices[i];
            // Direct3D samples pixel (X, Y) at (X, Y), SDL at (X + 0.5, Y + 0.5): the one shift.
            out[i].position = {v.sx + 0.5f, v.sy + 0.5f};
            out[i].color = {static_cast<Uint8>(v.color >> 16), static_cast<Uint8>(v.color >> 8),
                            static_cast<Uint8>(v.color), static_cast<Uint8>(v.color >> 24)};
            out[i].tex_coord = {v.tu, v.tv};
        }
        std::vector<int> indices;
        if (type == D3DPT_TRIANGLESTRIP) {
            for (int i = 0; i + 2 < count; ++i) indices.insert(indices.end(), {i, i + 1, i + 2});
        } else if (type == D3DPT_TRIANGLEFAN) {
            for (int i = 1; i + 1 < count; ++i) indices.insert(indices.end(), {0, i, i + 1});
        } else if (type != D3DPT_TRIANGLELIST) {
            return D3DERR_INVALIDPRIMITIVETYPE;
        }
        SDL_Texture* texture = nullptr;
        {
            std::lock_guard<std::mutex> lock(mShared->mutex);
            if (mShared->selected) texture = mShared->selected->Handle();
        }
        if (texture) {
            SDL_SetTextureBlendMode(texture, mode);
            SDL_SetTextureScaleMode(texture, mLinear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        } else {
            SDL_SetRenderDrawBlendMode(mRenderer, mode);
        }
        const int result = SDL_RenderGeometry(mRenderer, texture, out.data(), count,
                                              indices.empty() ? nullptr : indices.data(),
                                              static_cast<int>(indices.size()));
        return result == 0 ? DD_OK : DDERR_GENERIC;
    }

    DDResult LockTarget(SurfaceDesc& desc, uint32_t) override {
        if (DDResult r = CheckFault(RenderCall::LockTarget); Failed(r)) return r;
        if (!mTarget) return DDERR_SURFACELOST;
        const int bytes = mTargetFormat.bitCount == 32 ? 4 : 2;
        mReadBuffer.assign(static_cast<size_t>(mTargetWidth) * mTargetHeight * bytes, 0);
        {
            TargetScope scope(*this);
            FlushUploads();
            if (SDL_RenderReadPixels(mRenderer, nullptr, SdlSurfaceFormat(mTargetFormat), mReadBuffer.data(),
                                     mTargetWidth * bytes) != 0)
                return DDERR_GENERIC;
        }
        desc = SurfaceDesc{};
        desc.width = mTargetWidth;
        desc.height = mTargetHeight;
        desc.pitch = mTargetWidth * bytes;
        desc.format = mTargetFormat;
        desc.pixels = mReadBuffer.data();
        return DD_OK;
    }
    DDResult UnlockTarget() override { return DD_OK; }

    DDResult ReadBackTarget() override {
        if (DDResult r = CheckFault(RenderCall::ReadBackTarget); Failed(r)) return r;
        if (!mDirty || !mTarget || !mDrawSurface) return DD_OK;
        TargetScope scope(*this);
        mDirty = false;
        return SDL_RenderReadPixels(mRenderer, nullptr, SdlSurfaceFormat(mTargetFormat), mDrawSurface->GetPixels(),
                                    mDrawSurface->GetPitch()) == 0
                   ? DD_OK
                   : DDERR_GENERIC;
    }
    void TargetWritten(const SurfaceRect* rect) override {
        if (!mDrawSurface) return;
        if (!rect) {
            mUploadAll = true;
            mUploads.clear();
        } else if (!mUploadAll) {
            mUploads.push_back(*rect);
        }
    }

private:
    // Our target for the scope of one use; the window's drawing target comes back after it.
    struct TargetScope {
        explicit TargetScope(SdlRenderDevice& device) : mDevice(device), mPrevious(SDL_GetRenderTarget(device.mRenderer)) {
            SDL_SetRenderTarget(device.mRenderer, device.mTarget);
        }
        ~TargetScope() { SDL_SetRenderTarget(mDevice.mRenderer, mPrevious); }
        SdlRenderDevice& mDevice;
        SDL_Texture* mPrevious;
    };

    static bool Error(std::string* error) {
        if (error) *error = SDL_GetError();
        return false;
    }

    bool IsOpenGL() const { return mName.rfind("opengl", 0) == 0; }

    bool BlendMode(SDL_BlendMode& mode) {
        if (!mAlphaBlend) {
            mode = SDL_BLENDMODE_NONE;
        } else if (mSrcBlend == D3DBLEND_SRCALPHA && mDestBlend == D3DBLEND_INVSRCALPHA) {
            mode = SDL_BLENDMODE_BLEND;
        } else if (mSrcBlend == D3DBLEND_SRCALPHA && mDestBlend == D3DBLEND_ONE) {
            mode = SDL_BLENDMODE_ADD;
        } else if (mSrcBlend == D3DBLEND_ONE && mDestBlend == D3DBLEND_ONE) {
            // A custom mode where the renderer takes one; ADD is the same for opaque texels.
            mode = SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD,
                                              SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
            if (SDL_SetRenderDrawBlendMode(mRenderer, mode) != 0) mode = SDL_BLENDMODE_ADD;
        } else {
            return false;
        }
        return true;
    }

    void Identify(AdapterIdentity& identity) {
        identity = AdapterIdentity{};
        std::string vendor, renderer, version;
        void* entry = reinterpret_cast<void*>(&SDL_RenderGeometry);
        if (IsOpenGL()) {
            SDL_RenderFlush(mRenderer); // makes the renderer's context current
            if (auto getString = reinterpret_cast<GetStringFunc>(SDL_GL_GetProcAddress("glGetString"))) {
                auto text = [&](uint32_t name) {
                    const char* s = reinterpret_cast<const char*>(getString(name));
                    return std::string(s ? s : "");
                };
                vendor = text(kGlVendor);
                renderer = text(kGlRenderer);
                version = text(kGlVersion);
                entry = reinterpret_cast<void*>(getString);
            }
        }
        identity.driver = SharedLibraryFileOf(entry);
        identity.description = renderer.empty() ? mName : renderer;
        const std::string lower = Lower(renderer);
        identity.software = mName == "software" || (mInfo.flags & SDL_RENDERER_SOFTWARE) ||
                            lower.find("llvmpipe") != std::string::npos ||
                            lower.find("softpipe") != std::string::npos || lower.find("swrast") != std::string::npos ||
                            lower.find("software rasterizer") != std::string::npos;
        const std::string key = mName + "\n" + vendor + "\n" + renderer + "\n" + version + "\n" + identity.driver;
        const uint64_t a = Fnv1a(key, 0xcbf29ce484222325ull);
        const uint64_t b = Fnv1a(key, 0x84222325cbf29ce4ull);
        for (int i = 0; i < 8; ++i) {
            identity.guid[i] = static_cast<uint8_t>(a >> (8 * i));
            identity.guid[8 + i] = static_cast<uint8_t>(b >> (8 * i));
        }
    }

    void DestroyReleased() {
        std::vector<SDL_Texture*> released;
        {
            std::lock_guard<std::mutex> lock(mShared->mutex);
            released.swap(mShared->graveyard);
        }
        for (SDL_Texture* texture : released) SDL_DestroyTexture(texture);
    }

    void ReuploadIfReset() {
        if (!mShared->reuploadAll.exchange(false)) return;
        std::lock_guard<std::mutex> lock(mShared->mutex);
        for (SdlTexture* texture : mShared->live) texture->Upload();
        if (mDrawSurface) mUploadAll = true;
    }

    // Called with our target selected.
    void FlushUploads() {
        if (!mDrawSurface) return;
        const int bytes = mTargetFormat.bitCount == 32 ? 4 : 2;
        auto upload = [&](const SDL_Rect& r) {
            const uint8_t* pixels = mDrawSurface->GetPixels() + static_cast<size_t>(r.y) * mDrawSurface->GetPitch() +
                                    static_cast<size_t>(r.x) * bytes;
            SDL_UpdateTexture(mTarget, &r, pixels, mDrawSurface->GetPitch());
        };
        if (mUploadAll) {
            upload({0, 0, mTargetWidth, mTargetHeight});
        } else {
            for (const SurfaceRect& rect : mUploads) {
                SDL_Rect r{rect.x, rect.y, rect.width, rect.height};
                SDL_Rect bounds{0, 0, mTargetWidth, mTargetHeight};
                SDL_Rect clipped;
                if (SDL_IntersectRect(&r, &bounds, &clipped)) upload(clipped);
            }
        }
        mUploadAll = false;
        mUploads.clear();
    }

    std::shared_ptr<Shared> mShared;
    SDL_Window* mWindow = nullptr;
    SDL_Renderer* mRenderer = nullptr;
    bool mOwnRenderer = false;
    bool mVideoStarted = false;
    SDL_RendererInfo mInfo{};
    std::string mName;
    SDL_Texture* mTarget = nullptr;
    int mTargetWidth = 0;
    int mTargetHeight = 0;
    PixelFormat mTargetFormat = FormatForDepth(32);
    Surface* mDrawSurface = nullptr;
    bool mDirty = false;
    bool mUploadAll = false;
    std::vector<SurfaceRect> mUploads;
    std::vector<uint8_t> mReadBuffer;
    bool mAlphaBlend = true;
    uint32_t mSrcBlend = D3DBLEND_SRCALPHA;
    uint32_t mDestBlend = D3DBLEND_INVSRCALPHA;
    bool mLinear = false;
};

} // namespace

std::unique_ptr<RenderDevice> CreateSdlRenderDevice(const SdlRenderOptions& options, std::string* error) {
    auto device = std::make_unique<SdlRenderDevice>();
    if (!device->Open(options, error)) return nullptr;
    return device;
}

std::string GetSdlRendererName(RenderDevice& device) {
    auto* sdl = dynamic_cast<SdlRenderDevice*>(&device);
    return sdl ? sdl->Name() : std::string();
}

} // namespace Kivo::Platform
