// test3d [-settings=DIR] [-renderer=NAME] [-accept-software]: runs the 3-D
// capability test on this machine and prints each step: the renderer's identity,
// the video-memory count, the cache decision, the card rule and each scene's
// read-back, then the outcome. Exits 0 when 3-D drawing is supported.
//   -settings=DIR     a settings folder of its own instead of the user's cache
//   -renderer=NAME    SDL's render driver (opengl, opengles2, software, ...)
//   -accept-software  let a renderer without a GPU reach the scenes

#include <cstdio>
#include <memory>
#include <string>

#include "engine/app/KivoAppBase.h"
#include "engine/display/D3DInterface.h"
#include "engine/display/D3DTester.h"
#include "engine/platform/DisplayDevice.h"
#include "engine/platform/SdlRenderDevice.h"
#include "engine/platform/SettingsStore.h"
#include "tools/support/ToolOptions.h"

namespace {

using namespace Kivo;

int Usage() {
    std::fprintf(stderr, "usage: test3d [-settings=DIR] [-renderer=NAME] [-accept-software]\n");
    return 2;
}

void PrintScene(int number, const char* name, D3DTester& tester, uint32_t expected, bool stripes) {
    const D3DTestImage& image = tester.mTestImage;
    if (!image.mPixels) return;
    int differing = 0;
    if (stripes) {
        differing = image.CountStripeMismatches(62, 62, 0, 0);
        std::printf("scene %d %s: first pixel %06x, %d pixels off the stripes\n", number, name,
                    image.mPixels[0] & 0xffffff, differing);
        return;
    }
    const bool uniform = image.CompareBlock(expected, differing, 10, 10);
    std::printf("scene %d %s: first pixel %06x, expected %06x, %d differing, %s\n", number, name,
                image.mPixels[0] & 0xffffff, expected, differing, uniform ? "uniform" : "not uniform");
}

} // namespace

const ToolOptions::Spec kOptions{"test3d",
                                 "usage: test3d [-settings=DIR] [-renderer=NAME] [-accept-software]\n",
                                 {{"-settings", ToolOptions::Option::Text}, {"-renderer", ToolOptions::Option::Text}, {"-accept-software"}},
                                 0, 0};

int main(int argc, char** argv) {
    ToolOptions::Check(argc, argv, kOptions);
    std::string settings;
    std::string renderer;
    bool acceptSoftware = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("-settings=", 0) == 0 && arg.size() > 10)
            settings = arg.substr(10);
        else if (arg.rfind("-renderer=", 0) == 0 && arg.size() > 10)
            renderer = arg.substr(10);
        else if (arg == "-accept-software")
            acceptSoftware = true;
        else
            return Usage();
    }

    KivoAppBase app;
    app.mRegKey = "OrvanGames\\Zumbrel\\Ver 1.1";
    std::unique_ptr<Platform::SettingsStore> store;
    if (!settings.empty()) {
        store = std::make_unique<Platform::SettingsStore>(settings);
        app.mSettingsStore = store.get();
    }

    Platform::SdlRenderOptions options;
    options.rendererName = renderer;
    std::string error;
    std::unique_ptr<Platform::RenderDevice> device = Platform::CreateSdlRenderDevice(options, &error);
    if (!device) {
        std::printf("no renderer: %s\n", error.c_str());
        return 1;
    }
    std::printf("renderer: %s\n", Platform::GetSdlRendererName(*device).c_str());

    D3DTester tester;
    tester.mApp = &app;
    tester.mAcceptSoftware = acceptSoftware;
    tester.SetVidMemThresholds(app.mMinVidMemory3D, app.mRecVidMemory3D);

    // The test's own steps, one by one, so that each can be shown.
    tester.mCheckedCache = false;
    const bool setUp = tester.SetUp(0, device.get());
    std::printf("description: %s\n", tester.mDescription.c_str());
    std::printf("driver: %s (year %d)\n", tester.mDriverName.c_str(), tester.mDriverYear);
    std::printf("software renderer: %s\n", tester.mSoftwareRenderer ? "yes" : "no");
    std::printf("GUID: ");
    for (uint8_t byte : tester.mDisplayGUID) std::printf("%02x", byte);
    std::printf("\n");
    uint64_t total = 0, free = 0;
    if (Platform::Failed(device->GetAvailableVidMem(total, free))) {
        std::printf("video memory: not known (the count is skipped)\n");
    } else {
        const Platform::DisplayDevice::Desktop desktop = Platform::DisplayDevice::GetDesktop();
        const uint64_t bytes = uint64_t(desktop.depth / 8) * uint64_t(desktop.width) * uint64_t(desktop.height) + total;
        std::printf("video memory: %llu MB counted (minimum %u)\n", static_cast<unsigned long long>(bytes >> 20),
                    tester.mMinVidMemory);
    }
    if (tester.mCheckedCache) {
        std::printf("cache: no trusted record, the test runs\n");
        std::printf("card rule: %s\n", tester.mWarning.rfind("Unsupported video card", 0) == 0 ? "refused (warning)"
                                                                                             : "accepted");
    } else {
        std::printf("cache: %s\n", setUp ? "-" : "decided before the scenes (a trusted record or an early failure)");
    }
    if (setUp) {
        struct Scene {
            const char* name;
            bool (D3DTester::*run)();
            uint32_t expected;
            bool stripes;
        };
        const Scene scenes[] = {
            {"alpha", &D3DTester::TestAlphaBlend, 0x7f007f, false},
            {"additive", &D3DTester::TestAdditiveBlend, 0x808080, false},
            {"alpha-additive", &D3DTester::TestAlphaAddBlend, 0x808080, false},
            {"alpha-modulated", &D3DTester::TestAlphaModulatedBlend, 0x7f007f, false},
            {"clip", &D3DTester::TestClipping, 0, true},
        };
        int number = 1;
        for (const Scene& scene : scenes) {
            const bool goesOn = (tester.*scene.run)();
            PrintScene(number++, scene.name, tester, scene.expected, scene.stripes);
            if (!goesOn) break;
        }
    }
    if (!tester.mCheckedCache) {
        Platform::SettingsValue value;
        tester.mResultIsNew = !(tester.mCacheKey &&
                                tester.mCacheKey->ReadValue(tester.CacheKeyPath(), "FailureReason", &value));
    }
    tester.WriteCache();
    tester.Cleanup();

    std::printf("failure reason: \"%s\"\n", tester.mFailureReason.c_str());
    std::printf("warning: \"%s\"\n", tester.mWarning.c_str());
    std::printf("result is new: %s\n", tester.mResultIsNew ? "yes" : "no");
    return tester.IsSupported() ? 0 : 1;
}
