// Keys, the in-game menu button, the pause menu and the screens that close over the level.

#include "engine/widgets/WidgetManager.h"
#include "game/data/Levels_Manager.h"
#include "game/data/TXML_params.h"
#include "game/play/LevelFactory.h"
#include "game/play/TGame.h"
#include "game/shell/WindowAnimation.h"
#include "game/play/TGameWidget.h"
#include "game/shell/Stage.h"

void TGame::KeyDown(int key) {
    if (tutorialActive && tutorialWindowShown) return; // the tutorial window takes its keys
    if (key == 27) OpenPauseMenu(0);
}

void TGame::MenuButtonEnter(int id) {
    (void)id;
    menuButtonHover = true;
    PlaySound("Button_Over");
}

void TGame::MenuButtonLeave(int id) {
    (void)id;
    menuButtonHover = false;
}

void TGame::OpenPauseMenu(int id) {
    if (id != 0 || pauseMenu || statisticScreen || interiorOfferShown) return;
    // A finished level keeps its result: a pause now would put 'p' over it.
    if (finishing || completed || resultLetter == 'c' || resultLetter == 'l') return;
    ShowSystemCursor(true);
    PlaySound("Button_Click");
    RunSound("PauseLoops");
    RunSound("MuteAll");
    resultLetter = 'p';
    halted = true;
    pauseMenu = factory.MakePauseMenu(*this);
    factory.GetStage().Push("PauseMenu", pauseMenu, hostWidget, false, 0);
}

void TGame::OnActorClosed(const std::string& name, int code) {
    if (hostWidget && hostWidget->manager) hostWidget->manager->SetFocus(hostWidget);
    if (name == "Tutorial") {
        // A restart that closed it closes the game screen too.
        if (code == 7) factory.GetStage().Pop(7, 0);
        tutorialWindow = nullptr;
        tutorialAllowed.clear();
        if (code == 12) CloseTutorial(1);
        else if (code == -1 && (tutorialStep == -500 || tutorialStep == -499)) tutorialWindowShown = false; // only that bonus window ends
        else if (code == -1) {
            CloseTutorial(0);
            if (tutorialPointer) tutorialPointer->StartClose();
        }
        return;
    }
    const Levels_Manager& levels = Levels_Manager::GetInstance();
    switch (code) {
    case 0:
        buyWindowOpen = false;
        upgradeMode = false;
        break;
    case 4:
        RunSound("ResumeLoops");
        RunSound("UnmuteAll");
        if (!buyWindowOpen) {
            halted = false;
            startBannerShown = true;
        }
        statisticScreen = nullptr;
        pauseMenu = nullptr;
        if (!levels.IsReplay()) OfferInteriorUpgrade();
        break;
    case 9:
        if (levels.IsSurvivalMode()) ResetSurvivalProgress();
        else if (levels.IsRelaxMode()) ResetRelaxProgress();
        [[fallthrough]];
    case 5:
        StopLevelSounds();
        // The pop closes the game screen; its owner deletes this level later.
        factory.GetStage().Pop(7, 0);
        return;
    case 6: factory.GetStage().Pop(6, 0); return;
    case 8:
        RunSound("ResumeLoops");
        RunSound("UnmuteAll");
        if (statisticScreen) {
            pauseMenu = nullptr;
        } else {
            if (!buyWindowOpen) halted = false;
            statisticScreen = nullptr;
            pauseMenu = nullptr;
        }
        break;
    case 13:
        buyWindowOpen = false;
        upgradeMode = false;
        switch (upgradeKind) {
        case 'a': staffManager->ApplyUpgrade(0); break;
        case 'f': foodUpgradeManager->ApplyUpgrade(upgradeIndex); break;
        case 'i': sideDishManager->ApplyUpgrade(upgradeIndex); break;
        case 's': stoveManager->ApplyUpgrade(upgradeIndex); break;
        case 't': interiorManager->ApplyUpgrade(upgradeIndex); break;
        default: break;
        }
        break;
    default: break;
    }
}

void TGame::OfferInteriorUpgrade() {
    const Levels_Manager& levels = Levels_Manager::GetInstance();
    if (!params) return;
    const int stage = levels.GetStageOfLevel(-1);
    const int position = levels.GetPlayLevelClamped() - 8 * (stage - 1);
    for (int i = 0; i < params->Interier.ComeLevels.Size(); ++i) {
        if (params->Interier.ComeLevels.At(i) == position) {
            interiorOfferShown = true;
            break;
        }
    }
    if (!interiorOfferShown) return;
    resultLetter = 'p';
    halted = true;
    if (factory.RunInteriorOffer(*this) == 1000) {
        if (hostWidget && hostWidget->manager) hostWidget->manager->SetFocus(hostWidget);
        halted = false;
        interiorOfferShown = false;
    }
}

void TGame::RefreshUpgradeDisplays() {
    for (LevelPart* part : {stoveManager.get(), foodUpgradeManager.get(), sideDishManager.get(), interiorManager.get(),
                            staffManager.get()})
        part->RefreshUpgradeDisplay();
}

void TGame::OpenUpgradeBuyWindow() {
    buyWindowOpen = true;
    RefreshUpgradeDisplays();
    factory.GetStage().Push("Upgrade buy window", factory.MakeUpgradeBuyWindow(*this), hostWidget, false, 0);
}
