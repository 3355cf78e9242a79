// The normal alpha blit of an 800 x 600 image with per-pixel alpha onto the
// screen's surface (32-bit and 565), against pixman's OVER of the same pixels into
// a8r8g8b8 and r5g6b5, with the ratios.

#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/RatioReporter.h"
#include "bench/support/SpritePixels.h"
#include "engine/app/KivoAppBase.h"
#include "engine/display/DDImage.h"
#include "engine/display/DDInterface.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/MemoryImage.h"
#include "engine/platform/DisplayDevice.h"

namespace {

using KivoBench::kSpriteHeight;
using KivoBench::kSpriteWidth;
constexpr int kWidth = kSpriteWidth;
constexpr int kHeight = kSpriteHeight;

// A display of the given depth without a window and its screen image.
struct Screen {
    Kivo::KivoAppBase app;
    std::unique_ptr<Kivo::MemoryImage> src;
    Kivo::DDImage* screen = nullptr;

    explicit Screen(int depth) {
        Kivo::Platform::DisplayDevice::SetDesktopDepth(depth);
        app.mWidth = kWidth;
        app.mHeight = kHeight;
        app.mFullscreenBits = depth;
        app.mDDInterface = std::make_unique<Kivo::DDInterface>(&app);
        if (app.mDDInterface->Init(0, true) != Kivo::RESULT_OK) return;
        screen = app.mDDInterface->GetScreenImage();
        src = std::make_unique<Kivo::MemoryImage>(&app);
        src->SetBits(KivoBench::SpritePixels().data(), kWidth, kHeight, true);
    }
};

void SurfaceBlit(benchmark::State& state, int depth) {
    Screen s(depth);
    if (!s.screen) {
        state.SkipWithError("no display");
        return;
    }
    Kivo::Graphics g(s.screen);
    g.DrawImage(s.src.get(), 0, 0); // the source's native and run tables are built once
    for (auto _ : state) {
        g.DrawImage(s.src.get(), 0, 0);
        benchmark::ClobberMemory();
    }
}

void BM_Surface32(benchmark::State& state) { SurfaceBlit(state, 32); }
void BM_Surface565(benchmark::State& state) { SurfaceBlit(state, 16); }

void PixmanOver(benchmark::State& state, pixman_format_code_t format, int bytes) {
    std::vector<uint32_t> src = KivoBench::Premultiplied(KivoBench::SpritePixels());
    std::vector<uint32_t> dest(size_t(kWidth) * kHeight * 4 / bytes + 1, 0x80808080);
    pixman_image_t* s = pixman_image_create_bits(PIXMAN_a8r8g8b8, kWidth, kHeight, src.data(), kWidth * 4);
    pixman_image_t* d = pixman_image_create_bits(format, kWidth, kHeight, dest.data(), kWidth * bytes);
    for (auto _ : state) {
        pixman_image_composite32(PIXMAN_OP_OVER, s, nullptr, d, 0, 0, 0, 0, 0, 0, kWidth, kHeight);
        benchmark::DoNotOptimize(dest[0]);
    }
    pixman_image_unref(s);
    pixman_image_unref(d);
}

void BM_Pixman8888(benchmark::State& state) { PixmanOver(state, PIXMAN_a8r8g8b8, 4); }
void BM_Pixman565(benchmark::State& state) { PixmanOver(state, PIXMAN_r5g6b5, 2); }

BENCHMARK(BM_Surface32)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Pixman8888)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Surface565)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Pixman565)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    KivoBench::RatioReporter reporter;
    KivoBench::RunBenchmarks(argc, argv, reporter);
    reporter.PrintRatio("BM_Surface32", "BM_Pixman8888", "32-bit surface blit / pixman OVER time ratio");
    reporter.PrintRatio("BM_Surface565", "BM_Pixman565", "565 surface blit / pixman OVER time ratio");
    return 0;
}
