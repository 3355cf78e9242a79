// Textured, alpha-blended triangles covering an 800x600 target, compared like
// with like in one run: our nearest spans against SDL's software renderer
// (SDL_RenderGeometry, which samples by nearest texel), and our bilinear spans
// against pixman's bilinear OVER under the same rotation. pixman's scale-only
// fast path is printed as a second, informative row. Also the time of a 565
// destination against an 888 one, of an 888 one against 8888, and of a
// colour-tinted draw against an untinted one.

#include "bench/support/RatioReporter.h"
#include "engine/foundation/Color.h"
#include "engine/graphics/raster/TriangleFuncTable.h"
#include "engine/graphics/raster/TriangleStrip.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr int kTexSize = 64;
constexpr int kCell = 40; // 20 x 15 cells, two triangles each

// Every cell shows the middle of the texture turned by 10 degrees at 1.25 texels
// a pixel: the turned cell stays inside the texture, so no edge is sampled.
constexpr double kAngle = 10.0 * 3.14159265358979 / 180.0;
constexpr double kScale = 1.25;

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

// pixman's bilinear filter takes premultiplied texels.
std::vector<uint32_t> Premultiplied(std::vector<uint32_t> texels) {
    for (uint32_t& p : texels) {
        const uint32_t a = p >> 24;
        auto c = [&](int shift) { return (((p >> shift) & 0xFF) * a / 255) << shift; };
        p = (a << 24) | c(16) | c(8) | c(0);
    }
    return texels;
}

// Texel coordinates of a point (dx, dy) pixels from a cell's centre.
void TexelAt(double dx, double dy, double& u, double& v) {
    const double c = std::cos(kAngle) * kScale, s = std::sin(kAngle) * kScale;
    u = kTexSize / 2.0 + c * dx - s * dy;
    v = kTexSize / 2.0 + s * dx + c * dy;
}

struct Tri {
    float x[3], y[3], u[3], v[3]; // u, v as fractions of the texture
};

// Each cell split into two triangles, its corners mapped through the rotation.
std::vector<Tri> MakeTriangles() {
    std::vector<Tri> tris;
    const double h = kCell / 2.0;
    auto corner = [&](Tri& t, int i, float x, float y, double dx, double dy) {
        double u, v;
        TexelAt(dx, dy, u, v);
        t.x[i] = x;
        t.y[i] = y;
        t.u[i] = float(u / kTexSize);
        t.v[i] = float(v / kTexSize);
    };
    for (int cy = 0; cy < kHeight / kCell; ++cy) {
        for (int cx = 0; cx < kWidth / kCell; ++cx) {
            const float x0 = float(cx * kCell), y0 = float(cy * kCell);
            const float x1 = x0 + kCell, y1 = y0 + kCell;
            Tri a{}, b{};
            corner(a, 0, x0, y0, -h, -h);
            corner(a, 1, x1, y0, h, -h);
            corner(a, 2, x0, y1, -h, h);
            corner(b, 0, x1, y0, h, -h);
            corner(b, 1, x1, y1, h, h);
            corner(b, 2, x0, y1, -h, h);
            tris.push_back(a);
            tris.push_back(b);
        }
    }
    return tris;
}

template <typename Pixel>
void DrawTriangles(benchmark::State& state, int format, Pixel background, bool bilinear,
                   Kivo::Color color = Kivo::Color::White) {
    Kivo::InitTriangleFuncTable();
    const std::vector<uint32_t> texels = MakeTexture();
    const Kivo::TriTextureInfo tex = Kivo::MakeTriTextureInfo(texels.data(), kTexSize, kTexSize);
    std::vector<Pixel> target(kWidth * kHeight, background);
    std::vector<Kivo::TriVertex> vertices;
    for (const Tri& t : MakeTriangles())
        for (int i = 0; i < 3; ++i) vertices.emplace_back(t.x[i], t.y[i], t.u[i], t.v[i]);
    for (auto _ : state) {
        for (size_t i = 0; i < vertices.size(); i += 3) {
            Kivo::DrawTriangleStripRaw(&vertices[i], 3, &tex, true, color, 0, 0, 0, kWidth, kHeight,
                                       target.data(), kWidth * int(sizeof(Pixel)), format, bilinear, false);
        }
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}

void BM_KivoNearest(benchmark::State& state) {
    DrawTriangles<uint32_t>(state, Kivo::kTriFormat8888, 0xff202020, false);
}
void BM_KivoBilinear(benchmark::State& state) {
    DrawTriangles<uint32_t>(state, Kivo::kTriFormat8888, 0xff202020, true);
}
void BM_KivoBilinear888(benchmark::State& state) {
    DrawTriangles<uint32_t>(state, Kivo::kTriFormat888, 0xff202020, true);
}
void BM_KivoBilinear565(benchmark::State& state) { DrawTriangles<uint16_t>(state, Kivo::kTriFormat565, 0x2104, true); }
// Tinted by a drawing colour other than opaque white (a fade or a flash).
void BM_KivoBilinearTinted(benchmark::State& state) {
    DrawTriangles<uint32_t>(state, Kivo::kTriFormat8888, 0xff202020, true, Kivo::Color(255, 200, 160, 220));
}

void BM_SdlNearest(benchmark::State& state) {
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

// Each cell composited on its own, the transform taking its pixels (centred on
// the cell) to texels, as the triangles do.
void PixmanCells(benchmark::State& state, bool rotated) {
    std::vector<uint32_t> texels = Premultiplied(MakeTexture());
    std::vector<uint32_t> target(kWidth * kHeight, 0xff202020);
    pixman_image_t* s = pixman_image_create_bits(PIXMAN_a8r8g8b8, kTexSize, kTexSize, texels.data(), kTexSize * 4);
    pixman_image_t* d = pixman_image_create_bits(PIXMAN_a8r8g8b8, kWidth, kHeight, target.data(), kWidth * 4);
    const double angle = rotated ? kAngle : 0.0;
    const double c = std::cos(angle) * kScale, sn = std::sin(angle) * kScale;
    pixman_transform_t transform;
    pixman_transform_init_identity(&transform);
    transform.matrix[0][0] = pixman_double_to_fixed(c);
    transform.matrix[0][1] = pixman_double_to_fixed(-sn);
    transform.matrix[0][2] = pixman_double_to_fixed(kTexSize / 2.0);
    transform.matrix[1][0] = pixman_double_to_fixed(sn);
    transform.matrix[1][1] = pixman_double_to_fixed(c);
    transform.matrix[1][2] = pixman_double_to_fixed(kTexSize / 2.0);
    pixman_image_set_transform(s, &transform);
    pixman_image_set_filter(s, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    pixman_image_set_repeat(s, PIXMAN_REPEAT_PAD);
    for (auto _ : state) {
        for (int y = 0; y < kHeight; y += kCell)
            for (int x = 0; x < kWidth; x += kCell)
                pixman_image_composite32(PIXMAN_OP_OVER, s, nullptr, d, -kCell / 2, -kCell / 2, 0, 0, x, y, kCell,
                                         kCell);
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
    pixman_image_unref(s);
    pixman_image_unref(d);
}

void BM_PixmanBilinearRotated(benchmark::State& state) { PixmanCells(state, true); }
void BM_PixmanBilinearScaled(benchmark::State& state) { PixmanCells(state, false); }

BENCHMARK(BM_KivoNearest)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SdlNearest)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KivoBilinear)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PixmanBilinearRotated)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PixmanBilinearScaled)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KivoBilinear888)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KivoBilinear565)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KivoBilinearTinted)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    KivoBench::RatioReporter reporter;
    KivoBench::RunBenchmarks(argc, argv, reporter);
    reporter.PrintRatio("BM_KivoNearest", "BM_SdlNearest", "nearest triangles / SDL_RenderGeometry time ratio");
    reporter.PrintRatio("BM_KivoBilinear", "BM_PixmanBilinearRotated",
                        "bilinear triangles / pixman bilinear rotated time ratio");
    reporter.PrintRatio("BM_KivoBilinear", "BM_PixmanBilinearScaled",
                        "bilinear triangles / pixman bilinear scale-only time ratio (informative)");
    reporter.PrintRatio("BM_KivoBilinear565", "BM_KivoBilinear888", "565 / 888 destination time ratio",
                        "565 is faster");
    reporter.PrintRatio("BM_KivoBilinear888", "BM_KivoBilinear", "888 / 8888 destination time ratio",
                        "888 is faster");
    reporter.PrintRatio("BM_KivoBilinearTinted", "BM_KivoBilinear", "tinted / untinted bilinear time ratio",
                        "tinting is free");
    return 0;
}
