#include "game/shell/ShellData.h"

#include <atomic>
#include <vector>

#include "engine/graphics/SharedImage.h"
#include "game/data/TInstances.h"
#include "game/play/TGame.h"


namespace ShellData {

namespace {
std::vector<Kivo::SharedImageRef>& LoadedImages() {
    static std::vector<Kivo::SharedImageRef> images;
    return images;
}
std::atomic<int> gLevelLoaded{0};
} // namespace

std::unique_ptr<Parameters> CreateParameters() { return std::make_unique<Parameters>(); }

void LoadInGameSettings(Parameters*) {}

int ProfileMusicVolume() { return 80; }

void LoadImageFolder(const std::string&) {}

void ClearLoadedImages() { LoadedImages().clear(); }

void CountLevelImages() { gLevelLoaded = 0; }

void LoadLevelImages() {}

int LevelImagesLoaded() { return gLevelLoaded; }

int LevelImagesTotal() { return 0; }

void PauseRunningLevel() {
    FocusPauseTarget* level = TInstances::GetInstance().game;
    if (level && level->PausesOnFocusLoss()) level->OpenPauseMenu(0);
}

} // namespace ShellData
