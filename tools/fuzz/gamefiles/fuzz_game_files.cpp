// The readers of the game's files that hold no parameter record. The first byte
// picks one of the level tutorials' layout, the survival and relax tables, the
// music fades, the sound list and the settings file of a scratch game folder;
// the rest is written as that file alone, the others left empty, so that each
// input is parsed once. The start-up check reads the fuzzed file as it reads every
// fixed file (the others, missing or empty alike for every input, would only cost
// look-ups); the music settings are read when the fades are fuzzed, the map
// tutorial's steps when the settings are.

#include "engine/platform/DebugOutput.h"
#include "game/data/DataGuard.h"
#include "game/data/DataRegistry.h"
#include "game/screens/TMap_tutorial.h"
#include "game/shell/GameSound.h"

#include "tools/fuzz/support/ScratchGame.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

const std::vector<std::string> kFuzzedFiles = {DataRegistry::kTutorialFile, "data/properties/levels_survival.xml",
                                               "data/properties/levels_relax.xml", "data/properties/global.xml",
                                               "data/properties/sound.xml", "data/properties/settings.xml"};
constexpr size_t kMusicFades = 3;
constexpr size_t kSettings = 5;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const KivoFuzz::ScratchGame game("files", kFuzzedFiles);
    if (size == 0) return 0;
    Kivo::Platform::SetDebugOutputEnabled(false);
    const size_t chosen = data[0] % kFuzzedFiles.size();
    game.WriteSome({chosen}, data + 1, size - 1);
    const KivoFuzz::ScratchGame::Entered entered(game);
    DataGuard::FileProblem(kFuzzedFiles[chosen]);
    if (chosen == kMusicFades) GameSound(nullptr).LoadMusicSettings();
    if (chosen == kSettings) GameScreens::TMap_tutorial::LoadSteps();
    return 0;
}
