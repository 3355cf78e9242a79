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

#include "tools/fuzz/support/ScratchGame.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

const std::vector<std::string> kFuzzedFiles = {DataRegistry::kTutorialFile, "data/properties/levels_survival.xml",
                                    "data/properties/levels_relax.xml", "data/properties/global.xml",
                                    "data/properties/sound.xml", "data/properties/settings.xml"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const KivoFuzz::ScratchGame game("files", kFuzzedFiles);
    Kivo::Platform::SetDebugOutputEnabled(false);
    game.Write(data, size);
    const KivoFuzz::ScratchGame::Entered entered(game);
    DataGuard::FileProblems();
    GameSound sound(nullptr);
    sound.LoadMusicSettings();
    GameScreens::TMap_tutorial::LoadSteps();
    return 0;
}
