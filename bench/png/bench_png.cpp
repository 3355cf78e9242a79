// Loading a 1024 x 1024 PNG through the engine's reader against libpng's
// simplified reading API on the same file; the ratio shows the engine's
// overhead over its library.

#include <png.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "bench/support/RatioReporter.h"
#include "engine/graphics/imagelib/ImageLib.h"

namespace {

constexpr int kSize = 1024;

// A picture with gradients and noise, so the deflate data is of a realistic size.
const std::string& DataFile() {
    static const std::string path = [] {
        // One file per process: runs side by side each read and remove their own.
        const std::string file =
            (std::filesystem::temp_directory_path() / ("bench_png_1024-" + std::to_string(getpid()) + ".png")).string();
        Kivo::ImageLib::Image image(kSize, kSize);
        uint32_t noise = 12345;
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                noise = noise * 1103515245 + 12345;
                const uint32_t grain = (noise >> 16) & 0x1F;
                image.GetBits()[y * kSize + x] = static_cast<uint32_t>((x + y) / 8 & 0xFF) << 24 |
                                                 ((x / 4 + grain) & 0xFF) << 16 | ((y / 4 + grain) & 0xFF) << 8 |
                                                 ((x ^ y) & 0xFF);
            }
        }
        if (!Kivo::ImageLib::WritePNGImage(file, image)) std::abort();
        return file;
    }();
    return path;
}

void BM_EngineGetPNGImage(benchmark::State& state) {
    const std::string& file = DataFile();
    for (auto _ : state) {
        auto image = Kivo::ImageLib::GetPNGImage(file);
        if (!image) {
            state.SkipWithError("the engine could not read the file");
            break;
        }
        benchmark::DoNotOptimize(image.get());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * std::filesystem::file_size(file));
}
BENCHMARK(BM_EngineGetPNGImage)->Unit(benchmark::kMillisecond);

void BM_LibpngSimplified(benchmark::State& state) {
    const std::string& file = DataFile();
    for (auto _ : state) {
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        if (!png_image_begin_read_from_file(&image, file.c_str())) {
            state.SkipWithError(image.message); // nothing was begun: no finish step
            break;
        }
        image.format = PNG_FORMAT_BGRA; // the engine's ARGB words
        std::vector<uint32_t> pixels(PNG_IMAGE_SIZE(image) / 4);
        if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
            state.SkipWithError(image.message);
            break;
        }
        benchmark::DoNotOptimize(pixels.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * std::filesystem::file_size(file));
}
BENCHMARK(BM_LibpngSimplified)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    KivoBench::RatioReporter reporter;
    KivoBench::RunBenchmarks(argc, argv, reporter);
    std::remove(DataFile().c_str());
    reporter.PrintRatio("BM_EngineGetPNGImage", "BM_LibpngSimplified", "engine / libpng simplified time ratio");
    return 0;
}
