#include "game/shell/ShellData.h"

#include "game/data/Profile.h"
#include "game/data/TInstances.h"
#include "game/data/TResources.h"
#include "game/data/TXML_params.h"
#include "game/shell/FocusPauseTarget.h"

namespace ShellData {

namespace {

FocusPauseTarget* (*runningLevel)() = nullptr;

} // namespace

std::unique_ptr<TXML_params> CreateParameters() { return std::make_unique<TXML_params>(); }

int ProfileMusicVolume() { return GamePlay::Profile::GetInstance().GetInteger("MUSIC_VOLUME", 80); }

void LoadImageFolder(const std::string& folder) { TResources::GetInstance().LoadImageFolder(folder); }

void ClearLoadedImages() { TResources::GetInstance().ClearLoadedImages(); }

void ReleaseImageFolder(const std::string& folder) { TResources::GetInstance().ReleaseImageFolder(folder); }

void CountLevelImages() { TResources::GetInstance().CountLevelImages(); }

void LoadLevelImages() { TResources::GetInstance().LoadLevelImages(); }

int LevelImagesLoaded() { return TResources::GetInstance().loaded; }

int LevelImagesTotal() { return TResources::GetInstance().total; }

void SetRunningLevelFinder(FocusPauseTarget* (*finder)()) { runningLevel = finder; }

void PauseRunningLevel() {
    FocusPauseTarget* level = runningLevel ? runningLevel() : nullptr;
    if (level && level->PausesOnFocusLoss()) level->OpenPauseMenu(0);
}

} // namespace ShellData
