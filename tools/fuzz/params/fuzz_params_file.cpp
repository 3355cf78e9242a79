// The parameter record's readers on one input: its first byte picks the settings
// file, the upgrade table or the level table of a scratch game folder, the rest is
// written as that file alone (the others missing, as the record meets them), and
// the record is read, checked and the part the input fed dumped (the rest holds
// only the defaults every input would dump alike). Each input is parsed once.

#include "engine/platform/DebugOutput.h"
#include "game/data/ParamsCheck.h"
#include "game/data/TXML_params.h"

#include "tools/fuzz/support/ScratchGame.h"

#include <cstddef>
#include <cstdint>
#include <string>

// The files' places in the scratch game's list below.
constexpr size_t kSettings = 0, kLevels = 2;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const KivoFuzz::ScratchGame game(
        "game", {TXML_params::kSettingsPath, TXML_params::kUpgradesPath, TXML_params::kLevelsPath});
    Kivo::Platform::SetDebugOutputEnabled(false); // the check's lines for every input would only slow the run
    if (size == 0) return 0;
    const size_t chosen = data[0] % game.files.size();
    game.WriteOne(chosen, data + 1, size - 1);
    TXML_params params;
    params.dataRoot = game.Root() + "/";
    params.LoadInGameSettings();
    params.LoadUpgrades();
    params.LoadLevelRow(1);
    params.LoadLevelRow(2);
    CheckParams(params);
    ParamDump dump;
    if (chosen == kSettings) params.DumpInGameSettings(dump);
    if (chosen == kLevels) params.DumpLevelRow(dump);
    return 0;
}
