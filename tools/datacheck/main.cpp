// datacheck [DIR | -data=DIR]: checks the data set of the game folder DIR (the folder
// that holds data/ and main.pak; by default the game's own, found as the game finds it)
// against what the game's code relies on. Prints one line per problem and exits with 1
// when there is any; a whole set prints one line saying what was checked, and 0.

#include "engine/app/KivoAppBase.h"
#include "engine/display/DDInterface.h"
#include "engine/platform/AudioMixer.h"
#include "engine/sound/DSoundManager.h"
#include "tools/datacheck/DataCheck.h"
#include "tools/support/GameFolder.h"
#include "tools/support/ToolOptions.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

using namespace Kivo;

namespace {

const ToolOptions::Spec kOptions{"datacheck", "usage: datacheck [DIR | -data=DIR]\n",
                                 {{"-data", ToolOptions::Option::Text}}, 0, 1};

// The files the set holds in its folders (data/ and below).
size_t CountDataFiles() {
    size_t count = 0;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator("data", error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
        if (it->is_regular_file(error)) ++count;
    return count;
}

} // namespace

int main(int argc, char** argv) {
    ToolOptions::Check(argc, argv, kOptions);
    std::string given;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        given = arg.rfind("-data=", 0) == 0 ? arg.substr(6) : arg;
    }
    if (!GameFolder::Enter("datacheck", given)) return 2;
    std::error_code error;
    const std::string folder = std::filesystem::current_path(error).string();
    // Resources load through an application with a display format and a sound
    // manager, as the game's own; the mixer outlives the sound manager.
    Platform::AudioMixer mixer(false);
    KivoAppBase app;
    app.mDDInterface = std::make_unique<DDInterface>(&app);
    app.mDDInterface->SetFormat32();
    app.mSoundManager = std::make_unique<DSoundManager>(mixer, false);

    std::vector<std::string> problems = DataCheck(app).Run();
    for (const std::string& problem : problems) std::printf("%s\n", problem.c_str());
    if (problems.empty())
        std::printf("datacheck: %s: the data set is whole (%zu files in data/%s checked)\n", folder.c_str(),
                    CountDataFiles(), std::filesystem::is_regular_file("main.pak", error) ? ", main.pak" : "");
    app.mSoundManager.reset();
    if (std::fflush(stdout) != 0) return 2;
    return problems.empty() ? 0 : 1;
}
