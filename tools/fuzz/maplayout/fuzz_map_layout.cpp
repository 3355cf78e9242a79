// The world map's layout readers on one input: the map's reader takes it as
// both of its files, the tutorial's reader as the settings file of a scratch
// game folder.

#include "engine/platform/DebugOutput.h"
#include "game/screens/MapLayout.h"
#include "game/screens/TMap_tutorial.h"

#include "tools/fuzz/support/ScratchGame.h"

#include <cstddef>
#include <cstdint>

namespace {

// The tutorial's reader takes the settings file by the game's own path.
constexpr const char* kSettingsPath = "data/properties/settings.xml";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const KivoFuzz::ScratchGame game("map", {kSettingsPath});
    Kivo::Platform::SetDebugOutputEnabled(false);
    game.Write(data, size);
    const KivoFuzz::ScratchGame::Entered inside(game);
    GameScreens::MapLayout layout;
    layout.Load(kSettingsPath, kSettingsPath);
    (void)layout.SortedStoryPoints();
    (void)GameScreens::TMap_tutorial::LoadSteps();
    return 0;
}
