// One 800x600 frame of 60 alpha sprites (64x64, soft edges, some tinted, some
// additive) drawn through a Graphics on the screen image: in software, and
// through the SDL render device with the textures already current. The device's
// frame is timed with and without drawing, so the read-back of the picture into
// memory shows on its own. Run it under SDL_VIDEODRIVER=dummy (SDL's software
// renderer) and offscreen or Xvfb (OpenGL); it prints the renderer's name.

#include "bench/support/RatioReporter.h"
#include "engine/app/KivoAppBase.h"
#include "engine/display/D3DInterface.h"
#include "engine/display/DDImage.h"
#include "engine/display/DDInterface.h"
#include "engine/foundation/Color.h"
#include "engine/graphics/Graphics.h"
#include "engine/platform/DisplayDevice.h"
#include "engine/platform/DisplayHooks.h"
#include "engine/platform/SdlRenderDevice.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Kivo;

constexpr int kSprites = 60;

struct Scene {
    KivoAppBase app;
    std::vector<std::unique_ptr<DDImage>> sprites;
    std::string renderer = "software";

    explicit Scene(bool threeD) {
        app.mWidth = 800;
        app.mHeight = 600;
        app.mFullscreenBits = 32;
        auto hooks = std::make_shared<Platform::DisplayHooks>();
        hooks->SetDesktopOverride(1024, 768, 60);
        Platform::DisplayDevice::InstallHooks(hooks);
        app.mDDInterface = std::make_unique<DDInterface>(&app);
        app.mDDInterface->mIs3D = threeD;
        if (app.mDDInterface->Init(0, true) != RESULT_OK) {
            std::fprintf(stderr, "bench_render: no display: %s\n", app.mDDInterface->mErrorText.c_str());
            std::exit(1);
        }
        if (threeD) renderer = Platform::GetSdlRendererName(*app.mDDInterface->mD3D->mDevice);
        std::vector<uint32_t> pixels(64 * 64);
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                const double d = std::hypot(x - 31.5, y - 31.5) / 32.0;
                const uint32_t a = d >= 1.0 ? 0 : static_cast<uint32_t>(255 * (1.0 - d * d));
                pixels[y * 64 + x] = a << 24 | uint32_t(x * 4) << 16 | uint32_t(y * 4) << 8 | 0xa0;
            }
        }
        for (int i = 0; i < kSprites; ++i) {
            auto sprite = std::make_unique<DDImage>(app.mDDInterface.get());
            sprite->SetBits(pixels.data(), 64, 64);
            sprites.push_back(std::move(sprite));
        }
        Frame(); // the textures become current
        Present();
    }
    ~Scene() {
        sprites.clear();
        app.mDDInterface.reset();
        Platform::DisplayDevice::InstallHooks(nullptr);
    }

    void Frame() {
        Graphics g(app.mDDInterface->GetScreenImage());
        g.SetColor(Color(40, 50, 80));
        g.FillRect(0, 0, 800, 600);
        for (int i = 0; i < kSprites; ++i) {
            g.SetDrawMode(i % 5 == 4 ? 1 : 0); // every fifth additive
            g.SetColorizeImages(i % 3 == 1);   // every third tinted
            g.SetColor(Color(255, 200, 120, 220));
            g.DrawImage(sprites[i].get(), (i % 10) * 76 + 10, (i / 10) * 90 + 20);
        }
    }
    // The picture into memory, as the presentation takes it.
    void Present() {
        DDInterface& display = *app.mDDInterface;
        if (!display.mIs3D) return;
        display.mD3D->Flush();
        display.Sync3DPicture(display.mDrawSurface.get());
    }
};

Scene& SoftwareScene() {
    static Scene scene(false);
    return scene;
}

Scene& DeviceScene() {
    static Scene scene(true);
    return scene;
}

void BM_SoftwareFrame(benchmark::State& state) {
    Scene& scene = SoftwareScene();
    for (auto _ : state) scene.Frame();
}

void BM_DeviceFrame(benchmark::State& state) {
    Scene& scene = DeviceScene();
    for (auto _ : state) {
        scene.Frame();
        scene.Present();
    }
    state.SetLabel(scene.renderer);
}

// The read-back alone: one pixel drawn, then the whole picture read.
void BM_DeviceReadBack(benchmark::State& state) {
    Scene& scene = DeviceScene();
    for (auto _ : state) {
        {
            Graphics g(scene.app.mDDInterface->GetScreenImage());
            g.FillRect(0, 0, 1, 1);
        }
        scene.Present();
    }
    state.SetLabel(scene.renderer);
}

BENCHMARK(BM_SoftwareFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeviceFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeviceReadBack)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    KivoBench::RatioReporter reporter;
    KivoBench::RunBenchmarks(argc, argv, reporter);
    std::printf("renderer: %s\n", DeviceScene().renderer.c_str());
    const auto frame = reporter.times.find("BM_DeviceFrame");
    const auto readBack = reporter.times.find("BM_DeviceReadBack");
    if (frame != reporter.times.end() && readBack != reporter.times.end())
        std::printf("device drawing without the read-back: %.3f ms; read-back: %.3f ms\n",
                    frame->second - readBack->second, readBack->second); // in the benchmarks' milliseconds
    reporter.PrintRatio("BM_DeviceFrame", "BM_SoftwareFrame", "device / software frame time ratio",
                        "the device is faster");
    return 0;
}
