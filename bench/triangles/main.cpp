// Textured, bilinear, alpha-blended triangles covering an 800x600 target:
// our software rasteriser against SDL's software renderer drawing the same
// triangles with SDL_RenderGeometry, in one run. Prints the time ratio, and
// the time of a 565 destination against an 888 one.
//
// SDL's software renderer samples its textures by nearest texel, so it does
// less work per pixel than the bilinear path measured here.

#include "bench/support/RatioReporter.h"
#include "engine/foundation/Color.h"
#include "engine/graphics/raster/TriangleFuncTable.h"
#include "engine/graphics/raster/TriangleStrip.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr int kTexSize = 64;
constexpr int kCell = 40; // 20 x 15 cells, two triangles each

// A texture with a soft alpha ramp so every pixel takes the blending path.
std::vector<uint32_t> MakeTexture() {
    std::vector<uint32_t> texels(kTexSize * kTexSize);
    for (int y = 0; y < kTexSize; ++y) {
        for (int x = 0; x < kTexSize; ++x) {
            const uint32_t a = 40 + (x + y) * 180 / (2 * kTexSize);
            texels[y * kTexSize + x] = a << 24 | uint32_t(x * 4) << 16 | uint32_t(y * 4) << 8 | 0x80;
        }
    }
    return texels;
}

struct Tri {
    float x[3], y[3], u[3], v[3];
};

// Each cell split into two triangles, slightly rotated texture coordinates so
// the sampling is not axis-aligned.
std::vector<Tri> MakeTriangles() {
    std::vector<Tri> tris;
    for (int cy = 0; cy < kHeight / kCell; ++cy) {
        for (int cx = 0; cx < kWidth / kCell; ++cx) {
            const float x0 = float(cx * kCell), y0 = float(cy * kCell);
            const float x1 = x0 + kCell, y1 = y0 + kCell;
            tris.push_back({{x0, x1, x0}, {y0, y0, y1}, {0.05f, 0.95f, 0.0f}, {0.0f, 0.05f, 0.95f}});
            tris.push_back({{x1, x1, x0}, {y0, y1, y1}, {0.95f, 1.0f, 0.0f}, {0.05f, 0.95f, 0.95f}});
        }
    }
    return tris;
}

template <typename Pixel>
void DrawTriangles(benchmark::State& state, int format, Pixel background) {
    Kivo::InitTriangleFuncTable();
    const std::vector<uint32_t> texels = MakeTexture();
    const Kivo::TriTextureInfo tex = Kivo::MakeTriTextureInfo(texels.data(), kTexSize, kTexSize);
    std::vector<Pixel> target(kWidth * kHeight, background);
    std::vector<Kivo::TriVertex> vertices;
    for (const Tri& t : MakeTriangles())
        for (int i = 0; i < 3; ++i) vertices.emplace_back(t.x[i], t.y[i], t.u[i], t.v[i]);
    for (auto _ : state) {
        for (size_t i = 0; i < vertices.size(); i += 3) {
            Kivo::DrawTriangleStripRaw(&vertices[i], 3, &tex, true, Kivo::Color::White, 0, 0, 0, kWidth, kHeight,
                                       target.data(), kWidth * int(sizeof(Pixel)), format, true, false);
        }
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}

void BM_KivoTriangles(benchmark::State& state) { DrawTriangles<uint32_t>(state, Kivo::kTriFormat8888, 0xff202020); }
void BM_KivoTriangles888(benchmark::State& state) { DrawTriangles<uint32_t>(state, Kivo::kTriFormat888, 0xff202020); }
void BM_KivoTriangles565(benchmark::State& state) { DrawTriangles<uint16_t>(state, Kivo::kTriFormat565, 0x2104); }

void BM_SdlTriangles(benchmark::State& state) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    std::vector<uint32_t> texels = MakeTexture();
    SDL_Surface* texSurface = SDL_CreateRGBSurfaceWithFormatFrom(texels.data(), kTexSize, kTexSize, 32,
                                                                 kTexSize * 4, SDL_PIXELFORMAT_ARGB8888);
    SDL_Texture* texture = renderer && texSurface ? SDL_CreateTextureFromSurface(renderer, texSurface) : nullptr;
    if (!texture) {
        state.SkipWithError(SDL_GetError());
    } else {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_FillRect(surface, nullptr, 0xff202020);
        std::vector<SDL_Vertex> vertices;
        for (const Tri& t : MakeTriangles())
            for (int i = 0; i < 3; ++i)
                vertices.push_back({{t.x[i], t.y[i]}, {255, 255, 255, 255}, {t.u[i], t.v[i]}});
        for (auto _ : state) {
            SDL_RenderGeometry(renderer, texture, vertices.data(), static_cast<int>(vertices.size()), nullptr, 0);
            SDL_RenderFlush(renderer);
            benchmark::DoNotOptimize(surface->pixels);
            benchmark::ClobberMemory();
        }
        state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
    }
    if (texture) SDL_DestroyTexture(texture);
    if (texSurface) SDL_FreeSurface(texSurface);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
}

BENCHMARK(BM_KivoTriangles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KivoTriangles888)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KivoTriangles565)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SdlTriangles)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    KivoBench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    reporter.PrintRatio("BM_KivoTriangles", "BM_SdlTriangles", "Kivo / SDL software renderer time ratio");
    reporter.PrintRatio("BM_KivoTriangles565", "BM_KivoTriangles888", "565 / 888 destination time ratio",
                        "565 is faster");
    return 0;
}
