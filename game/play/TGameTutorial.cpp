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
#include "game/shell/WindowAnimation.h"

#include <cmath>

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
    if (!tutorialPointer) {
        tutorialPointer = std::make_unique<WindowAnimation>();
        if (Kivo::gKivoApp) tutorialPointer->image = Kivo::gKivoApp->GetSharedImage("data/images/gui/map/info_bonus");
        tutorialPointer->baseX = int(panelGlide.x), tutorialPointer->baseY = int(panelGlide.y);
        tutorialPointer->SetPresetDialog();
        WriteConsole("Bonus Tutor Window Created and Init \n");
    }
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

void TGame::StepTutorialPanel(float dt) {
    if (IsTutorialActive() && tutorialPointer) {
        // The closed sign's glide, with the panel's own speeds: it snaps once it is near.
        PanelGlide& p = panelGlide;
        const float dx = p.targetX - p.x, dy = p.targetY - p.y;
        const float length = std::sqrt(dx * dx + dy * dy);
        const float dirX = length > 0 ? dx / length : dx, dirY = length > 0 ? dy / length : dy;
        p.rate = p.range / (p.topSpeed - p.minSpeed);
        const float dist = length > p.range ? p.range : length;
        const float speed = dist / p.rate + p.minSpeed;
        p.x += dirX * speed * dt;
        p.y += dirY * speed * dt;
        p.arrived = dist <= p.minSpeed;
        if (p.arrived) p.x = p.targetX, p.y = p.targetY;
        tutorialPointer->baseX = int(p.x), tutorialPointer->baseY = int(p.y);
    }
    if (!tutorialPointer) return;
    if (tutorialStep == 1 || tutorialPointer->closing) tutorialPointer->Update(dt);
    if (tutorialPointer->finished) tutorialPointer.reset();
}
