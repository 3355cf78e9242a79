#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/D3DInterface.h"
#include "engine/display/DDInterface.h"
#include "engine/display/TextureData.h"
#include "engine/platform/RecordingRenderDevice.h"
#include "engine/platform/SettingsStore.h"
#include "tests/engine/display/DisplayTestSupport.h"
#include "tests/support/TempDir.h"

namespace Kivo {

inline const Platform::TexelFormat kFormat8888{32, 0x41, 32, 0xff0000, 0xff00, 0xff, 0xff000000};
inline const Platform::TexelFormat kFormat4444{32, 0x41, 16, 0xf00, 0xf0, 0xf, 0xf000};
inline const Platform::TexelFormat kFormat565{32, 0x40, 16, 0xf800, 0x7e0, 0x1f, 0};
inline const Platform::TexelFormat kFormatPal8{32, 0x60, 8, 0, 0, 0, 0};

// The target reads back what each of the capability test's five scenes should give.
inline void ScriptPassingScenes(Platform::RecordingRenderDevice& device) {
    std::vector<uint32_t> stripes(100 * 100);
    for (int i = 0; i < 100 * 100; ++i) stripes[i] = (i % 100) & 1 ? 0xffffff : 0;
    device.ScriptTarget(1, std::vector<uint32_t>(100 * 100, 0x7f007f));
    device.ScriptTarget(2, std::vector<uint32_t>(100 * 100, 0x808080));
    device.ScriptTarget(3, std::vector<uint32_t>(100 * 100, 0x808080));
    device.ScriptTarget(4, std::vector<uint32_t>(100 * 100, 0x7f007f));
    device.ScriptTarget(5, stripes);
}

// While it lives, displays and tests get recording devices, prepared by `setup`.
struct RecordingDevices {
    std::function<void(Platform::RecordingRenderDevice&)> setup;
    std::vector<Platform::RecordingRenderDevice*> made; // owned by whoever asked

    explicit RecordingDevices(std::function<void(Platform::RecordingRenderDevice&)> prepare = {})
        : setup(std::move(prepare)) {
        D3DInterface::SetDeviceFactory([this](uint32_t) {
            auto device = std::make_unique<Platform::RecordingRenderDevice>();
            device->formats = {kFormat8888, kFormat4444, kFormat565};
            device->identity.description = "nvidia";
            ScriptPassingScenes(*device);
            if (setup) setup(*device);
            made.push_back(device.get());
            return std::unique_ptr<Platform::RenderDevice>(std::move(device));
        });
    }
    ~RecordingDevices() { D3DInterface::SetDeviceFactory(nullptr); }
    RecordingDevices(const RecordingDevices&) = delete;
    RecordingDevices& operator=(const RecordingDevices&) = delete;
};

// A renderer on a recording device over a headless display, with settings of its own.
struct RendererFixture {
    Test::TempDir dir;
    Platform::SettingsStore store{dir.Path()};
    DisplayFixture fx{32, 64, 48};
    Platform::RecordingRenderDevice* device = nullptr;
    D3DInterface& d3d = *fx.display->mD3D; // the display's own: images leave it as they go

    RendererFixture() {
        fx.app.mSettingsStore = &store;
        fx.app.mRegKey = "Tests\\Renderer";
        fx.Init();
        auto recording = std::make_unique<Platform::RecordingRenderDevice>();
        recording->formats = {kFormat8888, kFormat4444, kFormat565};
        device = recording.get();
        d3d.mDevice = std::move(recording);
    }
    ~RendererFixture() { gDirect3DErrorText.clear(); }

    bool Init() { return d3d.InitD3D(*fx.display); }

    std::string RuntimeError() {
        std::string text;
        store.ReadString("SOFTWARE\\Tests\\Renderer\\Test3D", "RuntimeError", &text);
        return text;
    }

    // The draws logged since the last ClearLog.
    std::vector<Platform::RecordingRenderDevice::Call> Draws() const {
        return device->CallsOf(Platform::RenderCall::DrawPrimitive);
    }
};

} // namespace Kivo
