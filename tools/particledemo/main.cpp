// particledemo [-file=PATH] [-effect=N | -levelend] [-frames=N] [-seed=S] [-dump=DIR] [-sheet=OUT.png] [-data=DIR]
//
// Plays effect N of the effect file through the game's particle manager into an
// 800 x 600 memory image, one update and one smooth update a frame: moving kinds
// cross the screen, following kinds circle, the others stay in the middle. With
// -dump every frame is written as DIR/0000.png and on; with -sheet every emitter
// is drawn at three moments (0.15, 0.5 and 1.2 seconds), three emitters a row.
// -levelend dumps the heaviest scene the game makes instead (the benchmark's).
// The same seed gives the same bytes. It runs in the game folder (-data=DIR, else the
// one found beside the program, as the game finds it); a -file of its own is the caller's.

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <cstring>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/foundation/Common.h"
#include "engine/foundation/MersenneTwister.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/MemoryImage.h"
#include "engine/graphics/imagelib/ImageLib.h"
#include "engine/graphics/raster/TriangleFuncTable.h"
#include "game/shell/ParticleManager.h"
#include "tools/particledemo/ParticleScene.h"
#include "tools/support/GameFolder.h"
#include "tools/support/ToolOptions.h"

namespace {

int Usage() {
    std::fprintf(stderr, "usage: particledemo [-file=PATH] [-effect=N | -levelend] [-frames=N] [-seed=S] [-dump=DIR] "
                         "[-sheet=OUT.png] [-data=DIR]\n");
    return 2;
}

bool WritePng(const std::string& path, Kivo::MemoryImage& image) {
    Kivo::ImageLib::Image out(image.mWidth, image.mHeight);
    std::memcpy(out.GetBits(), image.GetBits(), size_t(image.mWidth) * size_t(image.mHeight) * 4);
    return Kivo::ImageLib::WritePNGImage(path, out);
}


// One effect played on a canvas of its own.
struct Player {
    ParticleManager manager;
    float followX = 0, followY = 0;
    float centreX, centreY, radius;
    int frame = 0;

    Player(const std::string& file, int number, int width, int height)
        : centreX(float(width) / 2), centreY(float(height) / 2), radius(float(std::min(width, height)) / 4) {
        manager.Init(ParticleManager::LibraryEntry{PyroParticles::CreateParticleLibrary,
                                                   PyroParticles::DestroyParticleLibrary},
                     file.c_str());
        Follow();
        const ParticleScene::Use use = ParticleScene::UseOf(number).use;
        const bool moving = use == ParticleScene::Use::Moving || use == ParticleScene::Use::MovingWithImage;
        const float x = moving ? float(width) * 0.1f : centreX, y = moving ? float(height) * 0.9f : centreY;
        ParticleScene::StartAsGame(manager, number, x, y, float(width) * 0.9f, float(height) * 0.1f, &followX,
                                   &followY);
    }
    // Following kinds circle the middle.
    void Follow() {
        const float a = float(frame) * 0.025f;
        followX = centreX + radius * std::cos(a);
        followY = centreY + radius * std::sin(a);
    }
    void Step() {
        ++frame;
        Follow();
        manager.Update();
        manager.UpdateF(1.0f);
    }
    void Draw(Kivo::MemoryImage& image) {
        Kivo::Graphics graphics(&image);
        ParticleScene::DrawBackdrop(graphics, image.mWidth, image.mHeight);
        manager.Draw(&graphics);
    }
};

int Dump(const std::string& file, int effect, bool levelEnd, int frames, const std::string& dir) {
    Kivo::MakeDirectories(dir);
    Kivo::MemoryImage image;
    image.Create(800, 600);
    Player player(file, levelEnd ? 8 : effect, 800, 600);
    ParticleScene::LevelEnd scene(player.manager);
    if (levelEnd) scene.Start();
    for (int f = 0; f < frames; ++f) {
        if (levelEnd) {
            scene.Update();
            player.manager.UpdateF(1.0f);
        } else {
            player.Step();
        }
        player.Draw(image);
        const std::string path = dir + Kivo::FormatToString("/%04d.png", f);
        if (!WritePng(path, image)) {
            std::fprintf(stderr, "particledemo: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    std::printf("%s: %d particles after %d frames\n", levelEnd ? "level end" : ("effect " + std::to_string(effect)).c_str(),
                player.manager.CountParticles(), frames);
    return 0;
}

int Sheet(const std::string& file, const std::string& out) {
    constexpr int kCellW = 200, kCellH = 150, kPerRow = 3, kGap = 4;
    constexpr int kMoments[3] = {15, 50, 120};
    const int rows = (ParticleScene::kEmitterCount + kPerRow - 1) / kPerRow;
    const int width = kPerRow * (3 * kCellW + kGap), height = rows * (kCellH + kGap);
    Kivo::MemoryImage sheet;
    sheet.Create(width, height);
    Kivo::Graphics sheetGraphics(&sheet);
    sheetGraphics.SetColor(Kivo::Color(40, 30, 30));
    sheetGraphics.FillRect(0, 0, width, height);
    Kivo::MemoryImage cell;
    cell.Create(kCellW, kCellH);
    for (int number = 0; number < ParticleScene::kEmitterCount; ++number) {
        Player player(file, number, kCellW, kCellH);
        std::printf("emitter %2d:", number);
        for (int m = 0; m < 3; ++m) {
            while (player.frame < kMoments[m]) player.Step();
            player.Draw(cell);
            std::printf(" %4d", player.manager.CountParticles());
            const int x0 = (number % kPerRow) * (3 * kCellW + kGap) + m * kCellW;
            const int y0 = (number / kPerRow) * (kCellH + kGap);
            sheetGraphics.DrawImage(&cell, x0, y0);
        }
        std::printf("\n");
    }
    if (!WritePng(out, sheet)) {
        std::fprintf(stderr, "particledemo: cannot write %s\n", out.c_str());
        return 1;
    }
    return 0;
}

} // namespace

const ToolOptions::Spec kOptions{"particledemo", "usage: particledemo [-file=PATH] [-effect=N | -levelend] [-frames=N] [-seed=S] [-dump=DIR] "
                         "[-sheet=OUT.png] [-data=DIR]\n",
                                 {{"-file", ToolOptions::Option::Text}, {"-effect", ToolOptions::Option::Number}, {"-frames", ToolOptions::Option::Number}, {"-seed", ToolOptions::Option::Number},
                                  {"-dump", ToolOptions::Option::Text}, {"-levelend"}, {"-sheet", ToolOptions::Option::Text}, {"-data", ToolOptions::Option::Text}},
                                 0, 0};

int main(int argc, char** argv) {
    ToolOptions::Check(argc, argv, kOptions);
    std::string data;
    std::string file = ParticleManager::kEffectFileName, dump, sheet;
    int effect = 0, frames = 150;
    bool levelEnd = false;
    uint32_t seed = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&](const char* key) -> const char* {
            const size_t n = std::strlen(key);
            return arg.compare(0, n, key) == 0 ? argv[i] + n : nullptr;
        };
        if (const char* v = value("-file=")) file = v;
        else if (const char* v = value("-effect=")) effect = std::atoi(v);
        else if (const char* v = value("-frames=")) frames = std::atoi(v);
        else if (const char* v = value("-seed=")) seed = uint32_t(std::strtoul(v, nullptr, 10));
        else if (const char* v = value("-dump=")) dump = v;
        else if (arg == "-levelend") levelEnd = true;
        else if (const char* v = value("-sheet=")) sheet = v;
        else if (const char* v = value("-data=")) data = v;
        else return Usage();
    }
    if (frames < 0 || (dump.empty() && sheet.empty())) return Usage();
    if (!levelEnd && (effect < 0 || effect >= ParticleScene::kEmitterCount)) {
        std::fprintf(stderr, "particledemo: -effect takes an emitter number from 0 to %d, not %d\n",
                     ParticleScene::kEmitterCount - 1, effect);
        return Usage();
    }
    // Output paths are the caller's; the effect file and its pictures are the game's.
    std::error_code error;
    if (!dump.empty()) dump = std::filesystem::absolute(dump, error).string();
    if (!sheet.empty()) sheet = std::filesystem::absolute(sheet, error).string();
    if (file != ParticleManager::kEffectFileName) file = std::filesystem::absolute(file, error).string();
    if (!GameFolder::Enter("particledemo", data)) return 1;
    // The particle manager plays on without its file: a demo of nothing is no demo.
    if (!std::filesystem::is_regular_file(file, error)) {
        std::fprintf(stderr, "particledemo: cannot read the effect file %s\n", file.c_str());
        return 1;
    }
    Kivo::InitTriangleFuncTable();
    Kivo::SeedRandom(seed);
    if (!sheet.empty()) {
        if (const int status = Sheet(file, sheet)) return status;
    }
    if (!dump.empty()) return Dump(file, effect, levelEnd, frames, dump);
    return 0;
}
