// The world map's layout readers on one input: the map's reader takes it as
// both of its files, the tutorial's reader as the settings file of a scratch
// game folder.

#include "engine/platform/DebugOutput.h"
#include "game/screens/MapLayout.h"
#include "game/screens/TMap_tutorial.h"

#include "tools/fuzz/support/ScratchFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A game folder holding the input as its settings file. It is entered only while
// an input runs: libFuzzer writes the corpus by the paths it was given.
class ScratchGame {
public:
    ScratchGame() {
        std::string pattern = KivoFuzz::ScratchFolder() + "/kivo_fuzz_map_XXXXXX";
        if (!mkdtemp(pattern.data())) std::abort();
        root = pattern;
        mkdir((root + "/data").c_str(), 0700);
        mkdir((root + "/data/properties").c_str(), 0700);
    }
    ~ScratchGame() {
        unlink((root + "/" + kPath).c_str());
        rmdir((root + "/data/properties").c_str());
        rmdir((root + "/data").c_str());
        rmdir(root.c_str());
    }
    void Write(const uint8_t* data, size_t size) const {
        FILE* file = std::fopen((root + "/" + kPath).c_str(), "wb");
        if (!file || (size > 0 && std::fwrite(data, 1, size, file) != size) || std::fclose(file) != 0) std::abort();
    }
    static constexpr const char* kPath = "data/properties/settings.xml";
    std::string root;
};

// Enters a folder for its lifetime.
class InFolder {
public:
    explicit InFolder(const std::string& folder) {
        if (!getcwd(previous, sizeof previous) || chdir(folder.c_str()) != 0) std::abort();
    }
    ~InFolder() {
        if (chdir(previous) != 0) std::abort();
    }

private:
    char previous[4096];
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const ScratchGame game;
    Kivo::Platform::SetDebugOutputEnabled(false);
    game.Write(data, size);
    const InFolder inside(game.root);
    GameScreens::MapLayout layout;
    layout.Load(ScratchGame::kPath, ScratchGame::kPath);
    (void)layout.SortedStoryPoints();
    (void)GameScreens::TMap_tutorial::LoadSteps();
    return 0;
}
