#include "game/play/LevelFactory.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "engine/app/KivoAppBase.h"
#include "engine/foundation/Debug.h"
#include "game/characters/Clients_manager.h"
#include "game/characters/PasserSpawner.h"
#include "game/characters/TBonuses_manager.h"
#include "game/data/Profile.h"
#include "game/data/TInstances.h"
#include "game/devices/Client_Article_Manager.h"
#include "game/devices/FoodCenterTable.h"
#include "game/devices/FoodUpgrade_manager.h"
#include "game/devices/InterierTableList.h"
#include "game/devices/Recycler.h"
#include "game/devices/SingleFoodMaker_Manager.h"
#include "game/devices/Staff_manager.h"
#include "game/devices/Stove_manager.h"
#include "game/devices/TInterier_Manager.h"
#include "game/devices/Tables_manager.h"
#include "game/play/GameDevices.h"
#include "game/play/ScreenFactory.h"
#include "game/play/TGame.h"
#include "game/shell/Res.h"
#include "game/ui/Inter_upg_Window.h"
#include "game/ui/PauseMenu.h"
#include "game/ui/Statistic.h"
#include "game/ui/TUpgrade.h"
#include "game/ui/TUpgrade_buy_window.h"
#include "game/play/Task_UI_tablo.h"
#include "game/ui/UI_folder_manager.h"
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
    static GameLevelFactory game;
    return installed ? *installed : game;
}

void LevelFactory::Install(LevelFactory* factory) { installed = factory; }

std::unique_ptr<LevelDevices> LevelFactory::MakeDevices(TGame& game) {
    (void)game;
    return std::make_unique<LevelDevices>();
}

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

void LevelFactory::RefuseLevel(const std::vector<std::string>& problems) {
    for (const std::string& problem : problems) DebugPrint(problem);
}

void GameLevelFactory::RefuseLevel(const std::vector<std::string>& problems) {
    for (const std::string& problem : problems) Kivo::DebugPrint("%s\n", problem.c_str());
    std::string text = "The game's data cannot be played on:\n" + (problems.empty() ? std::string() : problems.front());
    if (problems.size() > 1) text += "\n(and " + std::to_string(problems.size() - 1) + " more; datacheck lists them all)";
    if (Kivo::gKivoApp) Kivo::gKivoApp->ShowPopup(text);
    else std::fprintf(stderr, "%s\n", text.c_str());
    std::fflush(stdout);
    std::exit(1);
}

std::unique_ptr<LevelPart> GameLevelFactory::MakePart(LevelPartKind kind, TGame& game) {
    if (kind == LevelPartKind::UpgradeMarker) return std::make_unique<TUpgradePart>(game);
    if (kind == LevelPartKind::Passers) return std::make_unique<PasserSpawner>(game);
    if (kind == LevelPartKind::Bonuses) return std::make_unique<TBonuses_manager>(game);
    // The cooking line is real; it needs the game's parameters.
    if (TInstances::GetInstance().parameters) {
        switch (kind) {
        case LevelPartKind::Stoves: return std::make_unique<Stove_manager>();
        case LevelPartKind::FoodUpgrades: return std::make_unique<FoodUpgrade_manager>();
        case LevelPartKind::Staff: return std::make_unique<Staff_manager>(game);
        case LevelPartKind::Recycler: return std::make_unique<Recycler>();
        case LevelPartKind::CenterTable: return std::make_unique<FoodCenterTable>();
        case LevelPartKind::SideDishes: return std::make_unique<SingleFoodMaker_Manager>();
        case LevelPartKind::Interior: return std::make_unique<TInterier_Manager>();
        case LevelPartKind::InteriorTables: return std::make_unique<InterierTableList>();
        case LevelPartKind::Tables: return std::make_unique<Tables_manager>();
        case LevelPartKind::ClientPlaces: return std::make_unique<Client_Article_Manager>(game);
        default: break;
        }
    }
    return std::make_unique<LevelPart>();
}

std::unique_ptr<ClientsPart> GameLevelFactory::MakeClients(TGame& game) { return std::make_unique<Clients_manager>(game); }

std::unique_ptr<UiFoldersPart> GameLevelFactory::MakeUiFolders(TGame& game) {
    return std::make_unique<UI_folder_manager>(game, [] {
        auto board = std::make_unique<Task_UI_tablo>();
        board->Init();
        return std::unique_ptr<UI_folder_manager::sUI_folder>(std::move(board));
    });
}

std::unique_ptr<LevelDevices> GameLevelFactory::MakeDevices(TGame& game) { return std::make_unique<GameDevices>(game); }

Kivo::Widget* GameLevelFactory::MakeStatistic(TGame& game) { return new Statistic(game); }
Kivo::Widget* GameLevelFactory::MakePauseMenu(TGame& game) { return new PauseMenu(game); }
Kivo::Widget* GameLevelFactory::MakeUpgradeBuyWindow(TGame& game) { return new TUpgrade_buy_window(game); }
Kivo::Widget* GameLevelFactory::MakeMap(bool gameComplete) { return ScreenFactory::MakeMap(gameComplete); }
Kivo::Widget* GameLevelFactory::MakeLoadScreen(GameManager& manager) { return new LoadThread(&manager); }
int GameLevelFactory::RunInteriorOffer(TGame& game) {
    if (!Kivo::gKivoApp) return Inter_upg_Window::kFinished;
    auto owned = std::make_unique<Inter_upg_Window>(game);
    Inter_upg_Window* window = owned.get();
    window->SetColor(3, Kivo::Color(255, 255, 255, 255));
    for (int entry : {4, 0, 2, 1}) window->SetColor(entry, Kivo::Color(0, 0, 0, 255));
    if (Res::FONT_ARIAL_12) window->SetHeaderFont(Res::FONT_ARIAL_12), window->SetLinesFont(Res::FONT_ARIAL_12);
    if (Res::FONT_ARIAL_GOLD_NUMS_SMALL) window->SetButtonFont(Res::FONT_ARIAL_GOLD_NUMS_SMALL);
    window->Resize(0, 0, Kivo::gKivoApp->mWidth, Kivo::gKivoApp->mHeight);
    Kivo::gKivoApp->AddDialog(Inter_upg_Window::kDialogId, std::move(owned));
    // The application's update step runs the window; once it has answered it is removed and deleted.
    return window->WaitForResult(true);
}
