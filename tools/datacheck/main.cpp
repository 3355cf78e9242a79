// datacheck DIR: checks the data set of the game folder DIR (the folder that
// holds data/ and main.pak) against what the game's code relies on. Prints one
// line per problem and exits with 1 when there is any, 0 when the set is whole.

#include "engine/app/KivoAppBase.h"
#include "engine/display/DDInterface.h"
#include "engine/platform/AudioMixer.h"
#include "engine/sound/DSoundManager.h"
#include "tools/datacheck/DataCheck.h"

#include <cstdio>
#include <filesystem>
#include <memory>

using namespace Kivo;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: datacheck DIR\n");
        return 2;
    }
    std::error_code error;
    std::filesystem::current_path(argv[1], error);
    if (error) {
        std::fprintf(stderr, "datacheck: %s: %s\n", argv[1], error.message().c_str());
        return 2;
    }
    // Resources load through an application with a display format and a sound
    // manager, as the game's own; the mixer outlives the sound manager.
    Platform::AudioMixer mixer(false);
    KivoAppBase app;
    app.mDDInterface = std::make_unique<DDInterface>(&app);
    app.mDDInterface->SetFormat32();
    app.mSoundManager = std::make_unique<DSoundManager>(mixer, false);

    std::vector<std::string> problems = DataCheck(app).Run();
    for (const std::string& problem : problems) std::printf("%s\n", problem.c_str());
    app.mSoundManager.reset();
    if (std::fflush(stdout) != 0) return 2;
    return problems.empty() ? 0 : 1;
}
