// The parameter record's readers on one input: read as the settings file, the
// upgrade table and the level table of a scratch game folder, then checked.

#include "engine/platform/DebugOutput.h"
#include "game/data/ParamsCheck.h"
#include "game/data/TXML_params.h"

#include "tools/fuzz/support/ScratchFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A game folder holding the three files, removed at the end of the run.
class ScratchGame {
public:
    ScratchGame() {
        std::string pattern = KivoFuzz::ScratchFolder() + "/kivo_fuzz_game_XXXXXX";
        if (!mkdtemp(pattern.data())) std::abort();
        root = pattern;
        mkdir((root + "/data").c_str(), 0700);
        mkdir((root + "/data/properties").c_str(), 0700);
        root += "/";
    }
    ~ScratchGame() {
        for (const char* path : kPaths) unlink((root + path).c_str());
        rmdir((root + "data/properties").c_str());
        rmdir((root + "data").c_str());
        rmdir(root.c_str());
    }
    void Write(const uint8_t* data, size_t size) const {
        for (const char* path : kPaths) {
            FILE* file = std::fopen((root + path).c_str(), "wb");
            if (!file || (size > 0 && std::fwrite(data, 1, size, file) != size) || std::fclose(file) != 0) std::abort();
        }
    }
    std::string root;

private:
    static constexpr const char* kPaths[] = {TXML_params::kSettingsPath, TXML_params::kUpgradesPath,
                                             TXML_params::kLevelsPath};
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const ScratchGame game;
    Kivo::Platform::SetDebugOutputEnabled(false); // the check's lines for every input would only slow the run
    game.Write(data, size);
    TXML_params params;
    params.dataRoot = game.root;
    params.LoadInGameSettings();
    params.LoadUpgrades();
    params.LoadLevelRow(1);
    params.LoadLevelRow(2);
    CheckParams(params);
    ParamDump dump;
    params.DumpInGameSettings(dump);
    params.DumpLevelRow(dump);
    return 0;
}
