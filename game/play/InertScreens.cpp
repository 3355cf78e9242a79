#include "game/play/InertScreens.h"

#include "game/data/Levels_Manager.h"
#include "game/play/LevelFactory.h"
#include "game/play/TGame.h"
#include "game/shell/Stage.h"

void InertScreen::Update() {
    Widget::Update();
    if (closed) return;
    closed = true;
    LevelFactory& factory = LevelFactory::Current();
    factory.GetStage().Pop(CloseCode(), 0);
    factory.DeferDelete(this);
}

int InertStatistic::CloseCode() {
    const Levels_Manager& levels = Levels_Manager::GetInstance();
    switch (game.resultLetter) {
    case 'G':
    case 'S':
    case 'N': return 6;
    case 'U':
        if (levels.IsSurvivalMode()) {
            game.SaveSurvivalState();
            return 5;
        }
        game.SaveRelaxState();
        return 6;
    case 'l': return 5;
    default: return 4;
    }
}
