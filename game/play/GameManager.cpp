#include "game/play/GameManager.h"

#include <algorithm>
#include <cstdio>

#include "game/data/DataGuard.h"
#include "game/data/Levels_Manager.h"
#include "game/data/Profile.h"
#include "game/data/TInstances.h"
#include "game/data/TResources.h"
#include "game/data/TXML_params.h"
#include "game/play/LevelFactory.h"
#include "game/play/TGame.h"
#include "game/play/TGameWidget.h"
#include "game/play/TToBeContinue.h"
#include "game/shell/Stage.h"

namespace {

// A money or score sum held to what a game can reach.
int Saturated(long long sum) {
    return static_cast<int>(std::clamp<long long>(sum, -GamePlay::Profile::kMaxAmount, GamePlay::Profile::kMaxAmount));
}

std::string LevelKey(const char* key, int level) {
    char text[64];
    std::snprintf(text, sizeof text, "%s_%0*d", key, 2, level);
    return text;
}

} // namespace

GameManager::GameManager(char initialState) : state(initialState) {
    if (TXML_params* params = TInstances::GetInstance().parameters) params->LoadGlobal();
    ReloadUpgrades();
}

GameManager::~GameManager() {
    // The screens may still stand in the widget tree when the manager goes first.
    for (Kivo::Widget* screen : {static_cast<Kivo::Widget*>(gameWidget), static_cast<Kivo::Widget*>(endScreen)})
        if (screen && screen->parent) screen->parent->RemoveWidget(screen);
    delete gameWidget;
    delete endScreen;
}

void GameManager::AddedToManager(Kivo::WidgetManager* widgetManager) { Widget::AddedToManager(widgetManager); }
void GameManager::RemovedFromManager(Kivo::WidgetManager* widgetManager) { Widget::RemovedFromManager(widgetManager); }

void GameManager::Update() {
    Widget::Update();
    if (firstUpdateDone) return;
    firstUpdateDone = true;
    ShowStateScreen();
}

void GameManager::ReloadUpgrades() {
    if (TXML_params* params = TInstances::GetInstance().parameters) params->LoadUpgrades();
}

bool GameManager::LoadSelectedLevel(int level) {
    if (level == -1) level = Levels_Manager::GetInstance().ClampReachedLevel(LevelFactory::Current().GetProfile().GetInteger("Level", 1));
    return Levels_Manager::GetInstance().LoadLevel(level);
}

bool GameManager::CheckGameComplete() {
    GamePlay::Profile& profile = LevelFactory::Current().GetProfile();
    const Levels_Manager& levels = Levels_Manager::GetInstance();
    const bool complete = levels.ClampReachedLevel(profile.GetInteger("Level", 1)) == levels.GetLastLevel() + 1;
    if (complete && profile.GetInteger("GameComplete", -1) != 1) {
        profile.SetInteger("GameComplete", 1);
        profile.SaveUser();
    }
    return complete;
}

void GameManager::DisposeGameWidget() {
    // The old screen may still be inside the stage's callback that brought us
    // here: it goes once that callback has returned.
    if (gameWidget) LevelFactory::Current().DeferDelete(gameWidget);
    gameWidget = nullptr;
}

void GameManager::ShowEndScreen() {
    delete endScreen;
    endScreen = new TToBeContinue();
    LevelFactory::Current().GetStage().Push("ToBeContinue", endScreen, this, true, -1);
}

void GameManager::ShowStateScreen() {
    LevelFactory& factory = LevelFactory::Current();
    GameTheater::Stage& stage = factory.GetStage();
    Levels_Manager& levels = Levels_Manager::GetInstance();
    switch (state) {
    case 'm': {
        const int level = levels.IsStoryMode() ? levels.ClampReachedLevel(factory.GetProfile().GetInteger("Level", 1)) : 0;
        const bool complete = CheckGameComplete();
        levels.currentLevel = level;
        mapScreen = factory.MakeMap(complete);
        stage.Push("Map", mapScreen, this, true, -1);
        break;
    }
    case 'l':
        // A damaged data set is refused here, naming the file, rather than played as a broken level.
        if (TXML_params* params = TInstances::GetInstance().parameters) {
            const std::vector<std::string> problems = DataGuard::Problems(params->dataRoot);
            if (!problems.empty()) factory.RefuseLevel(problems);
        }
        loadScreen = factory.MakeLoadScreen(*this);
        stage.Push("LoadThread", loadScreen, this, true, -1);
        break;
    case 'g': {
        const int selected = GameTheater::Stage::GetInstance().selectedLevel;
        TXML_params* params = TInstances::GetInstance().parameters;
        if (params) params->loadProblems.clear();
        const bool found = selected == -1 || LoadSelectedLevel(selected);
        // The level's own row, with a cell that is no number, is refused as well, and so is a
        // picture of the level that did not load: it would be a hole in the scene.
        std::vector<std::string> problems = params ? params->loadProblems : std::vector<std::string>();
        for (const std::string& picture : TResources::GetInstance().unreadable)
            problems.push_back(picture + ": the picture cannot be read");
        if (!problems.empty()) factory.RefuseLevel(problems);
        if (!found) {
            ShowEndScreen();
            break;
        }
        DisposeGameWidget();
        gameWidget = new TGameWidget();
        stage.Push("Game", gameWidget, this, true, -1);
        break;
    }
    default: break;
    }
}

void GameManager::SaveLevelResult() {
    TGame* game = TInstances::GetInstance().game;
    if (!game) return;
    GamePlay::Profile& profile = LevelFactory::Current().GetProfile();
    Levels_Manager& levels = Levels_Manager::GetInstance();
    if (levels.IsStoryMode()) {
        profile.SetLevelValue("Time", game->clock);
        profile.SetLevelValue("Money", game->totalMoney);
        profile.SetLevelValue("ServedBran", game->levelBrand);
        profile.SetLevelValue("SmilesNum", game->smiles);
        profile.SetLevelValue("Brand", game->brandTotal);
        profile.SetLevelValue("WinMode", game->resultLetter);
        profile.SetInteger("Level", levels.GetCurrentLevel());
    } else if (levels.IsSurvivalMode()) {
        game->SaveSurvivalState();
    } else {
        game->SaveRelaxState();
    }
    profile.CommitPendingValues();
    profile.SaveUser();
}

void GameManager::RecordFinishedLevel() {
    TGame* game = TInstances::GetInstance().game;
    if (!game) return;
    LevelFactory& factory = LevelFactory::Current();
    GamePlay::Profile& profile = factory.GetProfile();
    // The world map's choice lives on the game's one stage, where the level manager reads it too.
    GameTheater::Stage& stage = GameTheater::Stage::GetInstance();
    Levels_Manager& levels = Levels_Manager::GetInstance();
    const int selected = stage.selectedLevel, current = levels.GetCurrentLevel();
    if (!levels.IsReplay()) stage.selectedLevel = -10;
    // Survival and relax keep their progress in their own keys (saved below); the story's
    // level, records and next level are not theirs to touch.
    if (!levels.IsStoryMode()) {
    } else if (selected == current || selected == -1) {
        game->totalMoney = Saturated(static_cast<long long>(game->totalMoney) + game->cash);
        levels.NextLevel();
    } else {
        // A replay: only a better score changes the level's records. A missing
        // record counts as 0, and the count of smiles kept is the higher one.
        // Stored values are bounded as they are read: one edited by hand must not overflow the sums.
        const int old = profile.GetIntegerIn(LevelKey("ServedBran", selected), 0, 0, GamePlay::Profile::kMaxAmount);
        const int d = Saturated(static_cast<long long>(game->levelBrand) - old);
        const int pendingBrand = std::clamp(profile.GetLevelValue("Brand"), 0, GamePlay::Profile::kMaxAmount);
        if (d > 0) {
            profile.SetInteger(LevelKey("ServedBran", selected), game->levelBrand);
            profile.SetInteger(LevelKey("Brand", selected),
                               Saturated(static_cast<long long>(profile.GetIntegerIn(LevelKey("Brand", selected), 0, 0,
                                                                                      GamePlay::Profile::kMaxAmount)) + d));
            profile.SetInteger(LevelKey("Time", selected), game->clock);
            const std::string smilesKey = LevelKey("SmilesNum", selected);
            profile.SetInteger(smilesKey, std::max(game->smiles, profile.GetInteger(smilesKey, -1)));
            profile.SetInteger("LastTotalBran", pendingBrand);
            game->brandTotal = Saturated(static_cast<long long>(pendingBrand) + d);
        } else {
            const std::string timeKey = LevelKey("Time", selected), smilesKey = LevelKey("SmilesNum", selected);
            const int storedTime = profile.GetInteger(timeKey, -1), storedSmiles = profile.GetInteger(smilesKey, -1);
            if (storedTime != -1 && game->clock < storedTime) profile.SetInteger(timeKey, game->clock);
            if (storedSmiles != -1 && game->smiles > storedSmiles) profile.SetInteger(smilesKey, game->smiles);
            game->brandTotal = pendingBrand;
        }
        // The latest level's records are stored again as they stand, its result letter too.
        const int latest = current - 1;
        game->levelBrand = profile.GetInteger(LevelKey("ServedBran", latest), -1);
        game->clock = profile.GetInteger(LevelKey("Time", latest), -1);
        game->smiles = profile.GetInteger(LevelKey("SmilesNum", latest), -1);
        const int winMode = profile.GetInteger(LevelKey("WinMode", latest), game->resultLetter);
        game->resultLetter = char(winMode);
    }
    SaveLevelResult();
    profile.RestorePendingValues();
    if (levels.IsStoryMode() && CheckGameComplete()) {
        ShowEndScreen();
        return;
    }
    levels.returnedFromLevel = 1;
    state = 'm';
    ShowStateScreen();
}

void GameManager::OnActorClosed(std::string name, int code) {
    LevelFactory& factory = LevelFactory::Current();
    Levels_Manager& levels = Levels_Manager::GetInstance();
    if (name == "Map" && code == 2) {
        state = 'l';
        ShowStateScreen();
    } else if (name == "LoadThread" && code == 11) {
        state = 'g';
        ShowStateScreen();
    } else if (name == "Game") {
        if (code == 7) {
            factory.GetProfile().RestorePendingValues();
            ReloadUpgrades();
            state = 'g';
            ShowStateScreen();
            return;
        }
        if (code == 6) {
            RecordFinishedLevel();
        } else if (code == 0 || code == -2) {
            if (TGame* game = TInstances::GetInstance().game) {
                if (levels.IsSurvivalMode()) game->ResetSurvivalProgress();
                else if (levels.IsRelaxMode()) SaveLevelResult();
            }
        }
        TInstances::GetInstance().game = nullptr;
        // The finished level's screen, and the pictures it holds, go now rather than
        // through the map and the next level's loading.
        DisposeGameWidget();
    }
}
