// The normal alpha blit of an 800 x 600 image with per-pixel alpha, against
// pixman's OVER (premultiplied source) and SDL's blended blit of the same pixels:
// onto an opaque image, onto one that keeps its alpha but is opaque, and onto a
// translucent one (alpha 0, 128, 255 and ramps, restored before every blit, out
// of the timing), with memcpy of the same bytes as the floor no blit can beat.

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstring>
#include <memory>
#include <vector>

#include "bench/support/RatioReporter.h"
#include "bench/support/SpritePixels.h"
#include "engine/app/KivoAppBase.h"
#include "engine/display/DDInterface.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/MemoryImage.h"

namespace {

using KivoBench::kSpriteHeight;
using KivoBench::kSpriteWidth;

struct Fixture {
    Kivo::KivoAppBase app;
    std::unique_ptr<Kivo::MemoryImage> src, dest;
    Fixture() {
        app.mDDInterface = std::make_unique<Kivo::DDInterface>(&app);
        app.mDDInterface->SetFormat32();
        src = std::make_unique<Kivo::MemoryImage>(&app);
        src->SetBits(KivoBench::SpritePixels().data(), kSpriteWidth, kSpriteHeight, true);
        dest = std::make_unique<Kivo::MemoryImage>(&app);
        dest->SetBits(KivoBench::BackgroundPixels().data(), kSpriteWidth, kSpriteHeight, true); // like the screen
    }
};

enum class Dest { Opaque, KeepsAlpha, Translucent };

void KivoBlit(benchmark::State& state, Dest kind) {
    Fixture f;
    const std::vector<uint32_t> start = KivoBench::MixedAlphaPixels();
    if (kind == Dest::Translucent) f.dest->SetBits(start.data(), kSpriteWidth, kSpriteHeight, true);
    if (kind != Dest::Opaque) f.dest->ForceAlphaFlags(true, true); // a destination that keeps its alpha: the per-pixel path
    Kivo::Graphics g(f.dest.get());
    // The source's run table is built at its first blit and kept, as it is over
    // the frames of the game: one blit before the timing, so that no round pays it.
    g.DrawImage(f.src.get(), 0, 0);
    for (auto _ : state) {
        if (kind == Dest::Translucent) {
            // Every blit raises the alpha it blends onto: each starts from the same picture.
            state.PauseTiming();
            std::memcpy(f.dest->GetBits(), start.data(), start.size() * sizeof(uint32_t));
            state.ResumeTiming();
        }
        g.DrawImage(f.src.get(), 0, 0);
        benchmark::DoNotOptimize(f.dest->mBits[0]);
    }
}

void BM_Kivo(benchmark::State& state) { KivoBlit(state, Dest::Opaque); }
void BM_KivoDestAlpha(benchmark::State& state) { KivoBlit(state, Dest::KeepsAlpha); }
void BM_KivoTranslucentDest(benchmark::State& state) { KivoBlit(state, Dest::Translucent); }

void PixmanOver(benchmark::State& state, pixman_format_code_t destFormat, bool translucent) {
    std::vector<uint32_t> src = KivoBench::Premultiplied(KivoBench::SpritePixels());
    const std::vector<uint32_t> start =
        translucent ? KivoBench::Premultiplied(KivoBench::MixedAlphaPixels()) : KivoBench::BackgroundPixels();
    std::vector<uint32_t> dest = start;
    pixman_image_t* s = pixman_image_create_bits(PIXMAN_a8r8g8b8, kSpriteWidth, kSpriteHeight, src.data(),
                                                 kSpriteWidth * 4);
    pixman_image_t* d = pixman_image_create_bits(destFormat, kSpriteWidth, kSpriteHeight, dest.data(),
                                                 kSpriteWidth * 4);
    for (auto _ : state) {
        if (translucent) {
            state.PauseTiming();
            std::memcpy(dest.data(), start.data(), start.size() * sizeof(uint32_t));
            state.ResumeTiming();
        }
        pixman_image_composite32(PIXMAN_OP_OVER, s, nullptr, d, 0, 0, 0, 0, 0, 0, kSpriteWidth, kSpriteHeight);
        benchmark::DoNotOptimize(dest[0]);
    }
    pixman_image_unref(s);
    pixman_image_unref(d);
}

void BM_Pixman(benchmark::State& state) { PixmanOver(state, PIXMAN_x8r8g8b8, false); }
void BM_PixmanDestAlpha(benchmark::State& state) { PixmanOver(state, PIXMAN_a8r8g8b8, false); }
void BM_PixmanTranslucentDest(benchmark::State& state) { PixmanOver(state, PIXMAN_a8r8g8b8, true); }

void BM_SDL(benchmark::State& state) {
    std::vector<uint32_t> src = KivoBench::SpritePixels(), dest = KivoBench::BackgroundPixels();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(src.data(), kSpriteWidth, kSpriteHeight, 32,
                                                        kSpriteWidth * 4, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* d = SDL_CreateRGBSurfaceWithFormatFrom(dest.data(), kSpriteWidth, kSpriteHeight, 32,
                                                        kSpriteWidth * 4, SDL_PIXELFORMAT_RGB888);
    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
    for (auto _ : state) {
        SDL_BlitSurface(s, nullptr, d, nullptr);
        benchmark::DoNotOptimize(dest[0]);
    }
    SDL_FreeSurface(s);
    SDL_FreeSurface(d);
}

// The same bytes copied: a blit reads two images and writes one, so about 2 is
// the floor of the blit's ratio to this.
void BM_Memcpy(benchmark::State& state) {
    std::vector<uint32_t> src = KivoBench::SpritePixels(), dest = KivoBench::BackgroundPixels();
    for (auto _ : state) {
        std::memcpy(dest.data(), src.data(), dest.size() * sizeof(uint32_t));
        benchmark::DoNotOptimize(dest.data());
        benchmark::ClobberMemory();
    }
}

BENCHMARK(BM_Kivo)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KivoDestAlpha)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KivoTranslucentDest)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Pixman)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PixmanDestAlpha)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PixmanTranslucentDest)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SDL)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Memcpy)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    KivoBench::RatioReporter reporter;
    KivoBench::RunBenchmarks(argc, argv, reporter);
    reporter.PrintRatio("BM_Kivo", "BM_Pixman", "alpha blit / pixman OVER time ratio");
    reporter.PrintRatio("BM_KivoDestAlpha", "BM_PixmanDestAlpha",
                        "alpha blit onto an opaque picture that keeps alpha / pixman OVER time ratio");
    reporter.PrintRatio("BM_KivoTranslucentDest", "BM_PixmanTranslucentDest",
                        "alpha blit onto a translucent picture / pixman OVER time ratio");
    reporter.PrintRatio("BM_Kivo", "BM_Memcpy", "alpha blit / memcpy time ratio", "never: about 2 is the floor");
    reporter.PrintRatio("BM_Kivo", "BM_SDL", "alpha blit / SDL_BlitSurface time ratio");
    reporter.PrintRatio("BM_KivoDestAlpha", "BM_SDL", "alpha blit onto alpha / SDL_BlitSurface time ratio");
    return 0;
}
