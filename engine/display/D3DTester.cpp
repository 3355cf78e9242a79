#include "engine/display/D3DTester.h"

#include "engine/platform/ExactFiles.h"

#include <cstring>
#include <ctime>

#include "engine/app/KivoAppBase.h"
#include "engine/display/D3DInterface.h"
#include "engine/display/DDInterface.h"
#include "engine/foundation/Common.h"
#include "engine/platform/SettingsStore.h"

namespace Kivo {

using namespace Platform;

bool gAcceptSoftwareRenderer = false;

namespace {

constexpr uint32_t kCacheVersion = 2;
constexpr size_t kTextBuffer = 4096;

// The calendar year (UTC) of the file's last write; 0 when it cannot be read.
int FileYear(const std::string& path) {
    Platform::FileStatus status;
    if (path.empty() || !Platform::GetFileStatus(path, &status)) return 0;
    // Whole seconds, rounded down also before 1970, as the system's own time stamps are.
    int64_t seconds = status.modifiedUnixNanos / 1000000000;
    if (status.modifiedUnixNanos % 1000000000 < 0) --seconds;
    const std::time_t stamp = static_cast<std::time_t>(seconds);
    std::tm parts{};
    if (!gmtime_r(&stamp, &parts)) return 0;
    return parts.tm_year + 1900;
}

bool ReadNumberValue(SettingsStore& store, const std::string& key, const char* name, uint32_t& out) {
    SettingsValue value;
    if (!store.ReadValue(key, name, &value) || value.type != SettingType::Number || value.data.size() != 4) return false;
    std::memcpy(&out, value.data.data(), 4);
    return true;
}

bool ReadTextValue(SettingsStore& store, const std::string& key, const char* name, std::string& out) {
    SettingsValue value;
    if (!store.ReadValue(key, name, &value) || value.type != SettingType::String || value.data.size() > kTextBuffer)
        return false;
    out = value.data.c_str(); // up to its terminating zero
    return true;
}

void WriteTextValue(SettingsStore& store, const std::string& key, const char* name, const std::string& text) {
    const std::string stored = text.substr(0, kTextBuffer - 1);
    store.WriteValue(key, name, SettingType::String, stored.c_str(), stored.size() + 1);
}

} // namespace

void ThrowIfDXFailed(DDResult result, const std::string& operation) {
    if (!Failed(result)) return;
    throw D3DTester::TestException("DXError - " + operation + ": " + GetDirectXErrorString(result));
}

D3DTester::D3DTester() = default;

D3DTester::~D3DTester() { Cleanup(); }

KivoAppBase* D3DTester::App() const { return mApp ? mApp : gKivoApp; }

void D3DTester::SetVidMemThresholds(uint32_t minimum, uint32_t recommended) {
    mMinVidMemory = minimum;
    mRecVidMemory = recommended;
}

std::string D3DTester::CacheKeyPath() const {
    KivoAppBase* app = App();
    return "SOFTWARE\\" + RemoveTrailingSlash(app ? app->mRegKey : std::string()) + "\\Test3D";
}

bool D3DTester::Fail(const std::string& message) {
    mFailureReason = message;
    return false;
}

bool D3DTester::Warn(const std::string& message) {
    mWarning = message;
    return true;
}

void D3DTester::RunTest(uint32_t window, RenderDevice* device) {
    KivoAppBase* app = App();
    if (!(app && app->mPlayingDemo)) {
        mCheckedCache = false;
        if (SetUp(window, device)) RunAllTests();
        if (!mCheckedCache) {
            SettingsValue value;
            mResultIsNew = !(mCacheKey && mCacheKey->ReadValue(CacheKeyPath(), "FailureReason", &value));
        }
        WriteCache();
        Cleanup();
    }
    if (app) {
        app->DemoSyncString(mFailureReason);
        app->DemoSyncString(mWarning);
        app->DemoSyncBool(mResultIsNew);
    }
}

bool D3DTester::SetUp(uint32_t window, RenderDevice* device) {
    Cleanup();
    mDriverYear = 0;
    mFailureReason.clear();
    mWarning.clear();
    KivoAppBase* app = App();
    mCacheKey = (app && !mCacheUnavailable) ? &app->GetSettingsStore() : nullptr;

    try {
        if (device) {
            mDevice = device;
        } else {
            mOwnedDevice = D3DInterface::MakeDevice(window);
            if (!mOwnedDevice) return Fail("No DirectDrawCreateEx");
            mDevice = mOwnedDevice.get();
        }

        AdapterIdentity identity;
        if (Failed(mDevice->ProbeAdapter(identity)))
            ThrowIfDXFailed(mDevice->GetAdapterIdentity(identity), "GetDeviceIdentifier");
        std::memcpy(mDisplayGUID, identity.guid, sizeof(mDisplayGUID));
        mDriverName = identity.driver;
        mDescription = identity.description;
        mSoftwareRenderer = identity.software;
        // Drawing without a GPU is slower than the software renderer it would replace.
        if (mSoftwareRenderer && !mAcceptSoftware) return Fail("No hardware renderer");

        uint64_t total = 0;
        uint64_t free = 0;
        if (!Failed(mDevice->GetAvailableVidMem(total, free))) {
            const DisplayDevice::Desktop desktop = DisplayDevice::GetDesktop();
            // In 64 bits: adapters of 4 GB and more would wrap to a small count.
            const uint64_t bytes =
                static_cast<uint64_t>(desktop.depth / 8) * static_cast<uint64_t>(desktop.width) * desktop.height +
                total;
            if ((bytes >> 20) < mMinVidMemory) return Fail("Not enough video memory.");
        }

        if (ReadCache()) return false;
        mCheckedCache = true;
        mFailureReason.clear();
        mWarning.clear();

        mDriverYear = FileYear(mDriverName);
        if (!IsCardAccepted(mDescription)) Warn(FormatToString("Unsupported video card: %s", mDescription.c_str()));

        ThrowIfDXFailed(mDevice->QueryDirect3D(), "QueryInterface IID_IDirect3D7");
        ThrowIfDXFailed(mDevice->SetCooperativeLevel(window), "SetCooperativeLevel");
        ThrowIfDXFailed(mDevice->CreateTarget(100, 100), "CreateSurface (Primary)");
        mTestImage.Resize(100, 100);
        ThrowIfDXFailed(mDevice->CreateDevice(), "CreateDevice");

        int formats = 0;
        ThrowIfDXFailed(mDevice->EnumTextureFormats([&formats](const TexelFormat& format) {
            formats |= GetTextureFormat(format);
            return true;
        }),
                        "EnumTextureFormats");
        if (formats & TextureFormat_A8R8G8B8) {
            gTestTexture8888 = true;
        } else {
            Warn("A8R8G8B8 texture format not supported.");
            if (!(formats & TextureFormat_A4R4G4B4))
                return Fail("A4R4G4B4 and A8R8G8B8 texture formats not supported.");
            gTestTexture8888 = false;
        }

        TexelFormat texel;
        MakeTexturePixelFormat(gTestTexture8888 ? TextureFormat_A8R8G8B8 : TextureFormat_A4R4G4B4, texel);
        ThrowIfDXFailed(mDevice->CreateTexture(64, 64, texel, DDSCAPS2_TEXTUREMANAGE, mTexture),
                        "CreateSurface (TextureSurface1)");
        ThrowIfDXFailed(mDevice->CreateTexture(64, 64, texel, DDSCAPS2_TEXTUREMANAGE, mTexture2),
                        "CreateSurface (TextureSurfacd2)");
        return true;
    } catch (const TestException& e) {
        return Fail(e.Message());
    }
}

bool D3DTester::ReadCache() {
    mResultIsNew = true;
    if (!mCacheKey) return false;
    const std::string key = CacheKeyPath();
    uint32_t number = 0;
    if (!ReadNumberValue(*mCacheKey, key, "Version", number) || number != kCacheVersion) return false;
    if (!ReadNumberValue(*mCacheKey, key, "MinVidMemory", number) || number != mMinVidMemory) return false;
    if (!ReadNumberValue(*mCacheKey, key, "RecVidMemory", number) || number != mRecVidMemory) return false;
    SettingsValue guid;
    if (!mCacheKey->ReadValue(key, "DisplayGUID", &guid) || guid.type != SettingType::Binary ||
        guid.data.size() != sizeof(mDisplayGUID) || std::memcmp(guid.data.data(), mDisplayGUID, sizeof(mDisplayGUID)))
        return false;
    if (!ReadTextValue(*mCacheKey, key, "FailureReason", mFailureReason)) return false;
    if (!ReadTextValue(*mCacheKey, key, "Warning", mWarning)) return false;
    mResultIsNew = false;
    return mFailureReason.empty();
}

void D3DTester::WriteCache() {
    if (!mCacheKey) return;
    const std::string key = CacheKeyPath();
    mCacheKey->WriteNumber(key, "Version", kCacheVersion);
    mCacheKey->WriteNumber(key, "MinVidMemory", mMinVidMemory);
    mCacheKey->WriteNumber(key, "RecVidMemory", mRecVidMemory);
    mCacheKey->WriteValue(key, "DisplayGUID", SettingType::Binary, mDisplayGUID, sizeof(mDisplayGUID));
    WriteTextValue(*mCacheKey, key, "FailureReason", mFailureReason);
    WriteTextValue(*mCacheKey, key, "Warning", mWarning);
}

bool D3DTester::IsCardListed(std::FILE* file, const std::string& description) {
    char line[4000]; // a longer line counts as several
    while (std::fgets(line, sizeof(line), file)) {
        const std::string fragment = Trim(line);
        if (!fragment.empty() && FindIgnoreCase(description.c_str(), fragment.c_str()) >= 0) return true;
    }
    return false;
}

bool D3DTester::IsCardAccepted(const std::string& description) {
    // A list that cannot be read (a folder of that name, a read error) counts as missing.
    if (std::FILE* refused = std::fopen("vhwb.dat", "r")) {
        const bool listed = IsCardListed(refused, description);
        std::fclose(refused);
        if (listed) return false;
    }
    if (std::FILE* accepted = std::fopen("vhw.dat", "r")) {
        const bool listed = IsCardListed(accepted, description);
        const bool readable = !std::ferror(accepted);
        std::fclose(accepted);
        if (readable) return listed;
    }
    return mDriverYear >= 2002 || FindIgnoreCase(description.c_str(), "nvidia") >= 0 ||
           FindIgnoreCase(description.c_str(), "radeon") >= 0 || FindIgnoreCase(description.c_str(), "ati ") >= 0;
}

void D3DTester::Cleanup() {
    mTexture.reset();
    mTexture2.reset();
    mOwnedDevice.reset();
    mDevice = nullptr;
    mCacheKey = nullptr;
}

bool D3DTester::RunAllTests() {
    return TestAlphaBlend() && TestAdditiveBlend() && TestAlphaAddBlend() && TestAlphaModulatedBlend() &&
           TestClipping();
}

bool D3DTester::DrawScene(const Scene& scene, bool stripes) {
    D3DTestImage image(64, 64);
    bool ended = false;
    try {
        ThrowIfDXFailed(mDevice->BeginScene(), "");
        ThrowIfDXFailed(mDevice->Clear(D3DCLEAR_TARGET, 0xff000000, 1.0f, 0), "Clear");
        ThrowIfDXFailed(mDevice->SetRenderState(D3DRENDERSTATE_ALPHABLENDENABLE, 1),
                        "D3DRENDERSTATE_ALPHABLENDENABLE, TRUE");
        ThrowIfDXFailed(mDevice->SetRenderState(D3DRENDERSTATE_SRCBLEND, scene.srcBlend),
                        scene.srcBlend == D3DBLEND_ONE ? "D3DRENDERSTATE_SRCBLEND, D3DBLEND_ONE"
                                                       : "D3DRENDERSTATE_SRCBLEND, D3DBLEND_SRCALPHA");
        ThrowIfDXFailed(mDevice->SetRenderState(D3DRENDERSTATE_DESTBLEND, scene.destBlend),
                        scene.destBlend == D3DBLEND_ONE ? "D3DRENDERSTATE_DESTBLEND, D3DBLEND_ONE"
                                                        : "D3DRENDERSTATE_DESTBLEND, D3DBLEND_INVSRCALPHA");
        ThrowIfDXFailed(mDevice->SetRenderState(D3DRENDERSTATE_CULLMODE, D3DCULL_NONE),
                        "D3DRENDERSTATE_CULLMODE, D3DCULL_NONE");
        if (scene.modulateAlpha) {
            ThrowIfDXFailed(mDevice->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE),
                            "D3DTSS_ALPHAOP, D3DTOP_MODULATE");
        }
        if (stripes) {
            image.FillStripes();
            image.Draw(*mDevice, mTexture.get(), -2, -2, 0xffffffff);
        } else {
            image.FillRect(0, 0, 64, 64, scene.firstFill);
            image.Draw(*mDevice, mTexture.get(), 0, 0, scene.firstColor);
            image.FillRect(0, 0, 64, 64, scene.secondFill);
            image.Draw(*mDevice, mTexture.get(), 0, 0, scene.secondColor);
        }
        mDevice->EndScene();
        ended = true;
        CopyPrimary();
    } catch (const TestException& e) {
        if (!ended) mDevice->EndScene();
        return Fail(e.Message());
    }
    return true;
}

bool D3DTester::JudgeBlend(uint32_t expected, const char* failure, const char* warning) {
    int differing = 0;
    const bool uniform = mTestImage.CompareBlock(expected, differing, 10, 10);
    if (differing > 0) return Fail(failure);
    if (uniform) return true;
    return Warn(warning);
}

bool D3DTester::TestAlphaBlend() {
    if (!DrawScene({D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, 0xff0000ff, 0xffffffff, 0x80ff0000, 0xffffffff, false},
                   false))
        return false;
    return JudgeBlend(0x7f007f, "Alpha blend Not Supported", "Alpha blend test not uniform.");
}

bool D3DTester::TestAdditiveBlend() {
    if (!DrawScene({D3DBLEND_ONE, D3DBLEND_ONE, 0xff404040, 0xffffffff, 0xff404040, 0xffffffff, false}, false))
        return false;
    return JudgeBlend(0x808080, "Additive blend not supported.", "Additive blend test not uniform.");
}

bool D3DTester::TestAlphaAddBlend() {
    if (!DrawScene({D3DBLEND_SRCALPHA, D3DBLEND_ONE, 0xff404040, 0xffffffff, 0x80808080, 0xffffffff, false}, false))
        return false;
    return JudgeBlend(0x808080, "AlphaAdd blend not supported.", "AlphaAdd blend test not uniform.");
}

bool D3DTester::TestAlphaModulatedBlend() {
    if (!DrawScene({D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, 0xff0000ff, 0xffffffff, 0xffff0000, 0x80ffffff, true},
                   false))
        return false;
    return JudgeBlend(0x7f007f, "AlphaModulated blend not supported.", "AlphaModulated blend test not uniform.");
}

bool D3DTester::TestClipping() {
    if (!DrawScene({D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, 0, 0, 0, 0, false}, true)) return false;
    if (mTestImage.CountStripeMismatches(62, 62, 0, 0) > 0) Warn("Clip problem detected.");
    return true;
}

void D3DTester::CopyPrimary() {
    SurfaceDesc desc;
    ThrowIfDXFailed(mDevice->LockTarget(desc, DDLOCK_WAIT), "CopyPrimary Lock");
    switch (desc.format.bitCount) {
    case 32: ConvertSurface32ToARGB(mTestImage, desc); break;
    case 16: ConvertSurface16ToARGB(mTestImage, desc); break;
    case 24: mDevice->UnlockTarget(); throw TestException("Can't test 24-bit mode.");
    default: mDevice->UnlockTarget(); throw TestException("Invalid Color Depth");
    }
    mDevice->UnlockTarget();
}

} // namespace Kivo
