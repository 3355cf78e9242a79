// The readers of the game's files that hold no parameter record: one input is
// written as the level tutorials' layout, the survival and relax tables, the
// music fades and the sound list of a scratch game folder, and as its settings
// file; the start-up check reads every fixed file, the music settings and the
// map tutorial's steps are read from it.

#include "engine/platform/DebugOutput.h"
#include "game/data/DataGuard.h"
#include "game/data/DataRegistry.h"
#include "game/screens/TMap_tutorial.h"
#include "game/shell/GameSound.h"

#include "tools/fuzz/support/ScratchFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

const char* const kFuzzedFiles[] = {DataRegistry::kTutorialFile, "data/properties/levels_survival.xml",
                                    "data/properties/levels_relax.xml", "data/properties/global.xml",
                                    "data/properties/sound.xml", "data/properties/settings.xml"};

// A game folder holding the input in each fuzzed file. It is entered only while
// an input runs: libFuzzer writes the corpus by the paths it was given.
class ScratchGame {
public:
    ScratchGame() {
        std::string pattern = KivoFuzz::ScratchFolder() + "/kivo_fuzz_files_XXXXXX";
        if (!mkdtemp(pattern.data())) std::abort();
        root = pattern;
        mkdir((root + "/data").c_str(), 0700);
        mkdir((root + "/data/properties").c_str(), 0700);
    }
    ~ScratchGame() {
        for (const char* path : kFuzzedFiles) unlink((root + "/" + path).c_str());
        rmdir((root + "/data/properties").c_str());
        rmdir((root + "/data").c_str());
        rmdir(root.c_str());
    }
    void Write(const uint8_t* data, size_t size) const {
        for (const char* path : kFuzzedFiles) {
            KivoFuzz::WriteWholeFile(root + "/" + path, data, size);
        }
    }
    std::string root;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const ScratchGame game;
    Kivo::Platform::SetDebugOutputEnabled(false);
    game.Write(data, size);
    char here[4096];
    if (!getcwd(here, sizeof here) || chdir(game.root.c_str()) != 0) std::abort();
    DataGuard::FileProblems();
    GameSound sound(nullptr);
    sound.LoadMusicSettings();
    GameScreens::TMap_tutorial::LoadSteps();
    if (chdir(here) != 0) std::abort();
    return 0;
}
