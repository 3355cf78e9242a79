// The parameter record's readers on one input: its first byte picks the settings
// file, the upgrade table or the level table of a scratch game folder, the rest is
// written as that file alone (the others missing, as the record meets them), and
// the file's own reader reads it, a settings file's record is checked, and the part
// the input fed dumped. Each input is parsed once and pays for one dump: the first byte also
// picks the level row read, or the settings section dumped (the others hold the
// defaults, dumped alike by every input that picks them).

#include "engine/platform/DebugOutput.h"
#include "game/data/ParamsCheck.h"
#include "game/data/TXML_params.h"

#include "tools/fuzz/support/ScratchGame.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>

namespace {

// The files' places in the scratch game's list below.
constexpr size_t kSettings = 0, kUpgrades = 1, kLevels = 2;

// The dumps of the settings' sections.
void (*const kSettingsDumps[])(const TXML_params&, ParamDump&) = {
    ParamSections::DumpCounters, ParamSections::DumpFoodMachines, ParamSections::DumpStoves,
    ParamSections::DumpStaff,    ParamSections::DumpTables,       ParamSections::DumpInterface,
    ParamSections::DumpWindows,  ParamSections::DumpClientTypes,  ParamSections::DumpClients,
    ParamSections::DumpStages};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const KivoFuzz::ScratchGame game(
        "game", {TXML_params::kSettingsPath, TXML_params::kUpgradesPath, TXML_params::kLevelsPath});
    Kivo::Platform::SetDebugOutputEnabled(false); // the check's lines for every input would only slow the run
    if (size == 0) return 0;
    const size_t chosen = data[0] % game.files.size();
    const size_t walk = data[0] / game.files.size();
    game.WriteOne(chosen, data + 1, size - 1);
    TXML_params params;
    params.dataRoot = game.Root() + "/";
    ParamDump dump;
    switch (chosen) {
    case kSettings:
        // A whole file is checked as it loads; the start checks a broken one's record too.
        if (!params.LoadInGameSettings()) CheckParams(params);
        kSettingsDumps[walk % std::size(kSettingsDumps)](params, dump);
        break;
    // The record's check reads only the settings: for the tables it would judge the
    // same defaults for every input.
    case kUpgrades:
        params.LoadUpgrades();
        params.DumpUpgrades(dump);
        break;
    case kLevels:
        params.LoadLevelRow(int(walk % 2) + 1);
        params.DumpLevelRow(dump);
        break;
    }
    return 0;
}
