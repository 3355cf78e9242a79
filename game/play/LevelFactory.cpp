#include "game/play/LevelFactory.h"

#include <cstdio>

#include "engine/app/KivoAppBase.h"
#include "game/data/Profile.h"
#include "game/data/TInstances.h"
#include "game/play/InertScreens.h"
#include "game/shell/GameSound.h"
#include "game/shell/LoadThread.h"
#include "game/shell/SoundIds.h"
#include "game/shell/Stage.h"

namespace {

LevelFactory* installed = nullptr;

} // namespace

const char* LevelPartName(LevelPartKind kind) {
    static const char* const names[] = {"Bonuses",   "FoodUpgrades", "UpgradeMarker", "ClientPlaces", "Recycler",
                                        "Stoves",    "Tables",       "Interior",      "CenterTable",  "Passers",
                                        "SideDishes", "InteriorTables", "Staff"};
    return names[int(kind)];
}

LevelFactory& LevelFactory::Current() {
    static InertLevelFactory inert;
    return installed ? *installed : inert;
}

void LevelFactory::Install(LevelFactory* factory) { installed = factory; }

GameTheater::Stage& LevelFactory::GetStage() { return GameTheater::Stage::GetInstance(); }

GamePlay::Profile& LevelFactory::GetProfile() { return GamePlay::Profile::GetInstance(); }

void LevelFactory::DeferDelete(Kivo::Widget* widget) {
    if (Kivo::gKivoApp) Kivo::gKivoApp->DeferDelete(widget);
    else delete widget;
}

void LevelFactory::Shutdown() {
    if (Kivo::gKivoApp) Kivo::gKivoApp->Shutdown();
}

void LevelFactory::PlaySound(const std::string& name) {
    GameSound* sound = TInstances::GetInstance().sound;
    if (!sound) return;
    for (int i = 0; i < SoundId::kCount; ++i)
        if (name == SoundId::GetName(i)) sound->PlaySound(SoundId::Id(i), false);
}

void LevelFactory::SoundCall(const std::string& call) {
    GameSound* sound = TInstances::GetInstance().sound;
    if (!sound) return;
    if (call == "StopAllLoops") sound->StopAllLoops();
    else if (call == "FadeOutMusic") sound->FadeOutMusic();
    else if (call == "MuteAll") sound->MuteAll();
    else if (call == "UnmuteAll") sound->UnmuteAll();
    else if (call == "PauseLoops") sound->SetLoopsPaused(true);
    else if (call == "ResumeLoops") sound->SetLoopsPaused(false);
    else if (call == "Update") sound->Update();
}

void LevelFactory::PlayMusic(int slot) {
    if (GameSound* sound = TInstances::GetInstance().sound) sound->PlayMusic(slot);
}

void LevelFactory::SetCursor(int cursor) {
    if (Kivo::gKivoApp) Kivo::gKivoApp->SetCursor(cursor);
}

void LevelFactory::DebugPrint(const std::string& text) { std::fprintf(stderr, "%s\n", text.c_str()); }

std::unique_ptr<LevelPart> InertLevelFactory::MakePart(LevelPartKind kind, TGame& game) {
    (void)kind, (void)game;
    return std::make_unique<LevelPart>();
}

std::unique_ptr<ClientsPart> InertLevelFactory::MakeClients(TGame& game) {
    (void)game;
    return std::make_unique<ClientsPart>();
}

std::unique_ptr<UiFoldersPart> InertLevelFactory::MakeUiFolders(TGame& game) {
    (void)game;
    return std::make_unique<UiFoldersPart>();
}

Kivo::Widget* InertLevelFactory::MakeStatistic(TGame& game) { return new InertStatistic(game); }
Kivo::Widget* InertLevelFactory::MakePauseMenu(TGame& game) {
    (void)game;
    return new InertScreen(8);
}
Kivo::Widget* InertLevelFactory::MakeUpgradeBuyWindow(TGame& game) {
    (void)game;
    return new InertScreen(0);
}
Kivo::Widget* InertLevelFactory::MakeMap(bool gameComplete) {
    (void)gameComplete;
    return new InertScreen(2);
}
Kivo::Widget* InertLevelFactory::MakeLoadScreen(GameManager& manager) { return new LoadThread(&manager); }
int InertLevelFactory::RunInteriorOffer(TGame& game) {
    (void)game;
    return 1000;
}
