// sfxgen RECIPES OUTDIR: synthesises every sound of the recipe book into
// OUTDIR/<file>.wav (44100 Hz mono, 16 bits). The same book gives the same bytes.

#include "tools/sfxgen/SfxRecipe.h"
#include "tools/sfxgen/SfxSynth.h"
#include "tools/sfxgen/WaveFile.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>
#include "tools/support/ToolOptions.h"

const ToolOptions::Spec kOptions{"sfxgen",
                                 "usage: sfxgen RECIPES OUTDIR\n",
                                 {},
                                 2, 2};

int main(int argc, char** argv) {
    ToolOptions::Check(argc, argv, kOptions);
    if (argc != 3) {
        std::fprintf(stderr, "usage: sfxgen RECIPES OUTDIR\n");
        return 2;
    }
    std::vector<SfxGen::SoundRecipe> recipes;
    std::string error;
    if (!SfxGen::ReadRecipes(argv[1], &recipes, &error)) {
        std::fprintf(stderr, "sfxgen: %s\n", error.c_str());
        return 1;
    }
    const std::filesystem::path outDir = argv[2];
    for (const SfxGen::SoundRecipe& recipe : recipes) {
        if (recipe.file.find("..") != std::string::npos || recipe.file.front() == '/') {
            std::fprintf(stderr, "sfxgen: %s: file must stay below the output folder\n", recipe.id.c_str());
            return 1;
        }
        const std::filesystem::path path = outDir / (recipe.file + ".wav");
        std::error_code ignored;
        std::filesystem::create_directories(path.parent_path(), ignored);
        SfxGen::WaveData wave;
        wave.rate = SfxGen::kSampleRate;
        wave.samples = SfxGen::ToPcm16(SfxGen::Render(recipe));
        if (wave.samples.empty() || !SfxGen::WriteWave(path.string(), wave)) {
            std::fprintf(stderr, "sfxgen: %s: cannot write %s\n", recipe.id.c_str(), path.c_str());
            return 1;
        }
    }
    return 0;
}
