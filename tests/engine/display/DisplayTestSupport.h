#pragma once

#include <memory>

#include "engine/app/KivoAppBase.h"
#include "engine/display/DDImage.h"
#include "engine/display/DDInterface.h"
#include "engine/platform/DisplayDevice.h"
#include "engine/platform/DisplayHooks.h"

namespace Kivo {

// An application with a display initialised without a window (the primary is
// memory only), at the given desktop depth, through hooks of its own (a 1024 x 768
// desktop at 60 Hz, faults as a test injects them). Undone on exit.
struct DisplayFixture {
    std::shared_ptr<Platform::DisplayHooks> hooks = std::make_shared<Platform::DisplayHooks>();
    KivoAppBase app;
    DDInterface* display = nullptr;

    explicit DisplayFixture(int depth = 32, int width = 8, int height = 6) {
        Platform::DisplayDevice::SetDesktopDepth(depth);
        hooks->SetDesktopOverride(1024, 768, 60);
        Platform::DisplayDevice::InstallHooks(hooks);
        app.mWidth = width;
        app.mHeight = height;
        app.mFullscreenBits = depth == 15 ? 16 : depth;
        app.mDDInterface = std::make_unique<DDInterface>(&app);
        display = app.mDDInterface.get();
    }
    ~DisplayFixture() {
        app.mDDInterface.reset();
        Platform::DisplayDevice::InstallHooks(nullptr);
        Platform::DisplayDevice::SetDesktopDepth(32);
    }
    DisplayFixture(const DisplayFixture&) = delete;
    DisplayFixture& operator=(const DisplayFixture&) = delete;

    int Init(bool windowed = true) { return display->Init(0, windowed); }

    // A new image of the display holding these pixels (row after row).
    std::unique_ptr<DDImage> MakeImage(int width, int height, std::initializer_list<uint32_t> pixels) {
        auto image = std::make_unique<DDImage>(display);
        image->SetBits(pixels.begin(), width, height);
        return image;
    }
};

} // namespace Kivo
