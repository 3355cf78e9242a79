// The normal alpha blit of an 800 x 600 image with per-pixel alpha onto the
// screen's surface (32-bit and 565), against pixman's OVER of the same pixels into
// a8r8g8b8 and r5g6b5, with the ratios.

#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/support/RatioReporter.h"
#include "engine/app/KivoAppBase.h"
#include "engine/display/DDImage.h"
#include "engine/display/DDInterface.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/MemoryImage.h"
#include "engine/platform/DisplayDevice.h"

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;

// Sprite-like pixels: opaque and transparent areas with soft edges, and a band of
// noise alpha so that every blend branch is busy.
std::vector<uint32_t> SourcePixels() {
    std::vector<uint32_t> pixels(size_t(kWidth) * kHeight);
    std::mt19937 random(1);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const int cell = ((x / 40) + (y / 40)) % 3;
            uint32_t alpha = cell == 0 ? 255 : (cell == 1 ? 0 : uint32_t((x * 7 + y * 3) & 0xFF));
            if (y >= 280 && y < 320) alpha = random() & 0xFF;
            pixels[size_t(y) * kWidth + size_t(x)] = alpha << 24 | (random() & 0xFFFFFF);
        }
    return pixels;
}

// pixman's OVER takes premultiplied pixels.
std::vector<uint32_t> Premultiplied(const std::vector<uint32_t>& pixels) {
    std::vector<uint32_t> out(pixels.size());
    for (size_t i = 0; i < pixels.size(); ++i) {
        const uint32_t p = pixels[i], a = p >> 24;
        auto c = [&](int shift) { return (((p >> shift) & 0xFF) * a / 255) << shift; };
        out[i] = (a << 24) | c(16) | c(8) | c(0);
    }
    return out;
}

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
        src->SetBits(SourcePixels().data(), kWidth, kHeight, true);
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
    std::vector<uint32_t> src = Premultiplied(SourcePixels());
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
    benchmark::Initialize(&argc, argv);
    KivoBench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    reporter.PrintRatio("BM_Surface32", "BM_Pixman8888", "32-bit surface blit / pixman OVER time ratio");
    reporter.PrintRatio("BM_Surface565", "BM_Pixman565", "565 surface blit / pixman OVER time ratio");
    return 0;
}
