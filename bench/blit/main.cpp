// The normal alpha blit of an 800 x 600 image with per-pixel alpha, against
// pixman's OVER and SDL's blended blit of the same pixels, with the ratios.

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/support/RatioReporter.h"
#include "engine/app/KivoAppBase.h"
#include "engine/display/DDInterface.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/MemoryImage.h"

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;

// Sprite-like pixels: opaque and transparent areas with soft edges, and a band of
// noise alpha so that every blend branch is busy.
std::vector<uint32_t> SourcePixels() {
    std::vector<uint32_t> pixels(size_t(kWidth) * kHeight);
    std::mt19937 random(1);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const int cell = ((x / 40) + (y / 40)) % 3;
            uint32_t alpha = cell == 0 ? 255 : (cell == 1 ? 0 : uint32_t((x * 7 + y * 3) & 0xFF));
            if (y >= 280 && y < 320) alpha = random() & 0xFF;
            const uint32_t rgb = random() & 0xFFFFFF;
            pixels[size_t(y) * kWidth + size_t(x)] = alpha << 24 | rgb;
        }
    }
    return pixels;
}

std::vector<uint32_t> DestPixels() {
    std::vector<uint32_t> pixels(size_t(kWidth) * kHeight);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = 0xFF000000 | uint32_t(i * 2654435761u >> 8);
    return pixels;
}

struct Fixture {
    Kivo::KivoAppBase app;
    std::unique_ptr<Kivo::MemoryImage> src, dest;
    Fixture() {
        app.mDDInterface = std::make_unique<Kivo::DDInterface>(&app);
        app.mDDInterface->SetFormat32();
        src = std::make_unique<Kivo::MemoryImage>(&app);
        src->SetBits(SourcePixels().data(), kWidth, kHeight, true);
        dest = std::make_unique<Kivo::MemoryImage>(&app);
        dest->SetBits(DestPixels().data(), kWidth, kHeight, true); // opaque, like the screen
    }
};

void BM_Kivo(benchmark::State& state) {
    Fixture f;
    Kivo::Graphics g(f.dest.get());
    for (auto _ : state) {
        g.DrawImage(f.src.get(), 0, 0);
        benchmark::DoNotOptimize(f.dest->mBits[0]);
    }
}

void BM_KivoDestAlpha(benchmark::State& state) {
    Fixture f;
    f.dest->ForceAlphaFlags(true, true); // a destination that keeps its alpha: the per-pixel path
    Kivo::Graphics g(f.dest.get());
    for (auto _ : state) {
        g.DrawImage(f.src.get(), 0, 0);
        benchmark::DoNotOptimize(f.dest->mBits[0]);
    }
}

void BM_Pixman(benchmark::State& state) {
    std::vector<uint32_t> src = SourcePixels(), dest = DestPixels();
    pixman_image_t* s = pixman_image_create_bits(PIXMAN_a8r8g8b8, kWidth, kHeight, src.data(), kWidth * 4);
    pixman_image_t* d = pixman_image_create_bits(PIXMAN_x8r8g8b8, kWidth, kHeight, dest.data(), kWidth * 4);
    for (auto _ : state) {
        pixman_image_composite32(PIXMAN_OP_OVER, s, nullptr, d, 0, 0, 0, 0, 0, 0, kWidth, kHeight);
        benchmark::DoNotOptimize(dest[0]);
    }
    pixman_image_unref(s);
    pixman_image_unref(d);
}

void BM_PixmanDestAlpha(benchmark::State& state) {
    std::vector<uint32_t> src = SourcePixels(), dest = DestPixels();
    pixman_image_t* s = pixman_image_create_bits(PIXMAN_a8r8g8b8, kWidth, kHeight, src.data(), kWidth * 4);
    pixman_image_t* d = pixman_image_create_bits(PIXMAN_a8r8g8b8, kWidth, kHeight, dest.data(), kWidth * 4);
    for (auto _ : state) {
        pixman_image_composite32(PIXMAN_OP_OVER, s, nullptr, d, 0, 0, 0, 0, 0, 0, kWidth, kHeight);
        benchmark::DoNotOptimize(dest[0]);
    }
    pixman_image_unref(s);
    pixman_image_unref(d);
}

void BM_SDL(benchmark::State& state) {
    std::vector<uint32_t> src = SourcePixels(), dest = DestPixels();
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(src.data(), kWidth, kHeight, 32, kWidth * 4, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* d =
        SDL_CreateRGBSurfaceWithFormatFrom(dest.data(), kWidth, kHeight, 32, kWidth * 4, SDL_PIXELFORMAT_RGB888);
    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
    for (auto _ : state) {
        SDL_BlitSurface(s, nullptr, d, nullptr);
        benchmark::DoNotOptimize(dest[0]);
    }
    SDL_FreeSurface(s);
    SDL_FreeSurface(d);
}

BENCHMARK(BM_Kivo)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KivoDestAlpha)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Pixman)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PixmanDestAlpha)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SDL)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    KivoBench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    reporter.PrintRatio("BM_Kivo", "BM_Pixman", "alpha blit / pixman OVER time ratio");
    reporter.PrintRatio("BM_Kivo", "BM_SDL", "alpha blit / SDL_BlitSurface time ratio");
    reporter.PrintRatio("BM_KivoDestAlpha", "BM_PixmanDestAlpha", "alpha blit onto alpha / pixman OVER time ratio");
    reporter.PrintRatio("BM_KivoDestAlpha", "BM_SDL", "alpha blit onto alpha / SDL_BlitSurface time ratio");
    return 0;
}
