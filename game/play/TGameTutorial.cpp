// The level's side of the in-level tutorial and of the bonus windows: when a window
// opens, and what its close does.

#include "engine/app/KivoAppBase.h"
#include "game/data/Levels_Manager.h"
#include "game/data/Profile.h"
#include "game/play/LevelFactory.h"
#include "game/play/TGame.h"
#include "game/play/TGameWidget.h"
#include "game/play/TGame_tutorial.h"
#include "game/shell/Stage.h"

void TGame::SetupTutorial() {
    tutorialActive = false;
    tutorialWindowShown = false;
    tutorialStep = 0;
    tutorialText = 0;
    skipTicked = false;
    tutorialWindow = nullptr;
    const Levels_Manager& levels = Levels_Manager::GetInstance();
    // Outside story mode the play level is a stage number, not a tutorial level.
    if (!levels.IsStoryMode() || !profile) return;
    const int level = levels.GetPlayLevel();
    bool listed = false;
    for (int l : tutorialLevels) listed = listed || l == level;
    if (!listed) return;
    tutorialActive = profile->GetInteger("GAME_Tutor_enabled_" + std::to_string(level), 0) != 1;
    if (tutorialActive) skipTicked = profile->GetInteger("Tutorial_Skip", 0) == 1;
}

void TGame::NextTutorialStep() {
    WriteConsole("\n Tutorial step inc \n");
    ++tutorialStep;
}

void TGame::NextTutorialText() { ++tutorialText; }

void TGame::AdvanceTutorial() {
    NextTutorialStep();
    if (tutorialWindow) tutorialWindow->RequestAdvance();
}

void TGame::TickTutorial() {
    if (!IsTutorialActive() || tutorialWindowShown) return;
    const bool afterBonus = tutorialStep == -500 || tutorialStep == -499;
    switch (GetTutorialNumber()) {
    case 1: OpenTutorialWindow(-1); break;
    case 2:
        // The second tutorial waits until its clients have been placed.
        if (tutorialStep != 0 && !afterBonus) OpenTutorialWindow(-1);
        break;
    case 3:
        if (!afterBonus) OpenTutorialWindow(-1);
        break;
    default: break;
    }
}

void TGame::OpenTutorialWindow(int n) {
    if (skipTicked && tutorialStep == 1 && n == -1) {
        CloseTutorial(0);
        return;
    }
    // One window at a time.
    if (tutorialWindow) return;
    if (n != -1) {
        tutorialStep = -500;
        tutorialText = n;
    }
    tutorialWindowShown = true;
    auto* window = new TGame_tutorial(tutorialStep, tutorialText, *this);
    tutorialWindow = window;
    if (Kivo::gKivoApp) Kivo::gKivoApp->SetCursor(0);
    factory.GetStage().Push("Tutorial", window, hostWidget, false, 0);
}

void TGame::CloseTutorial(int code) {
    tutorialWindowShown = false;
    if (code == 1) {
        NextTutorialStep();
        NextTutorialText();
        return;
    }
    const int level = Levels_Manager::GetInstance().GetPlayLevelClamped();
    if (profile) {
        profile->SetInteger("GAME_Tutor_enabled_" + std::to_string(level), 1);
        profile->SaveUser();
    }
    tutorialActive = false;
}
