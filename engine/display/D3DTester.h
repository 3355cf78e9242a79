#pragma once

// The 3-D capability test: identifies the adapter, counts its video memory,
// consults a cache in the settings, checks the adapter against two optional card
// lists or a driver-date rule, makes a device on a small off-screen target with
// two textures, and draws five scenes whose read-back pixels must show the right
// blends and clipping. The outcome is a failure reason, a warning and whether the
// outcome is new.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/display/D3DTestImage.h"
#include "engine/platform/RenderDevice.h"

namespace Kivo {

class KivoAppBase;

namespace Platform {
class SettingsStore;
}

// A software renderer may pass the test (tests, the test program); new testers take it.
extern bool gAcceptSoftwareRenderer;

// Throws D3DTester::TestException "DXError - operation: name" for a failure.
void ThrowIfDXFailed(Platform::DDResult result, const std::string& operation);

class D3DTester {
public:
    class TestException : public std::exception {
    public:
        explicit TestException(std::string message) : mMessage(std::move(message)) {}
        const char* what() const noexcept override { return mMessage.c_str(); }
        const std::string& Message() const { return mMessage; }

    private:
        std::string mMessage;
    };

    std::unique_ptr<Platform::RenderDevice> mOwnedDevice;
    Platform::RenderDevice* mDevice = nullptr;
    std::unique_ptr<Platform::RenderTexture> mTexture;
    std::unique_ptr<Platform::RenderTexture> mTexture2;
    Platform::SettingsStore* mCacheKey = nullptr; // open while the test runs
    uint8_t mDisplayGUID[16] = {};
    std::string mDriverName;
    std::string mDescription;
    bool mSoftwareRenderer = false;
    D3DTestImage mTestImage;
    std::string mFailureReason;
    std::string mWarning;
    uint32_t mMinVidMemory = 0;
    uint32_t mRecVidMemory = 0;
    bool mCheckedCache = false; // the set-up went past the cache decision
    bool mResultIsNew = false;
    int mDriverYear = 0;

    // The application whose settings, demo and key the test uses (the global one by default).
    KivoAppBase* mApp = nullptr;
    // A software renderer may reach the scenes (tests, the test program).
    bool mAcceptSoftware = gAcceptSoftwareRenderer;
    // Tests: the cache store cannot be opened.
    bool mCacheUnavailable = false;

    D3DTester();
    D3DTester(const D3DTester&) = delete;
    D3DTester& operator=(const D3DTester&) = delete;
    virtual ~D3DTester();

    void SetVidMemThresholds(uint32_t minimum, uint32_t recommended);
    // device: one to share, or none to make one of the renderer's factory.
    void RunTest(uint32_t window, Platform::RenderDevice* device);
    bool IsSupported() const { return mFailureReason.empty(); }
    bool IsRecommended() const { return mFailureReason.empty() && mWarning.empty(); }

    bool SetUp(uint32_t window, Platform::RenderDevice* device);
    bool ReadCache();
    void WriteCache();
    bool IsCardAccepted(const std::string& description);
    static bool IsCardListed(std::FILE* file, const std::string& description);
    void Cleanup();
    bool Fail(const std::string& message);
    bool Warn(const std::string& message);

    bool RunAllTests();
    bool TestAlphaBlend();
    bool TestAdditiveBlend();
    bool TestAlphaAddBlend();
    bool TestAlphaModulatedBlend();
    bool TestClipping();
    void CopyPrimary();

    // The cache's key path: "SOFTWARE\" + the application's key + "\Test3D".
    std::string CacheKeyPath() const;

private:
    struct Scene {
        uint32_t srcBlend;
        uint32_t destBlend;
        uint32_t firstFill, firstColor;
        uint32_t secondFill, secondColor; // secondFill 0: one draw
        bool modulateAlpha;
    };
    // Runs one scene; false after recording a failure.
    bool DrawScene(const Scene& scene, bool stripes);
    bool JudgeBlend(uint32_t expected, const char* failure, const char* warning);
    KivoAppBase* App() const;
};

} // namespace Kivo
