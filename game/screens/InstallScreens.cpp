#include "game/screens/InstallScreens.h"

#include <memory>
#include <utility>

#include "game/play/ScreenFactory.h"
#include "game/screens/MainMenu.h"
#include "game/screens/Map.h"
#include "game/screens/Options.h"
#include "game/shell/GameApp.h"

namespace GameScreens {

void InstallScreens(Kivo::GameApp& app) {
    app.mainMenuFactory = [] { return std::make_unique<MainMenu>(); };
    InstallLevelScreens();
}

void InstallLevelScreens() {
    ScreenFactory makers;
    makers.map = [](bool storyComplete) -> Kivo::Widget* {
        auto* map = new Map();
        map->storyComplete = storyComplete;
        return map;
    };
    makers.options = []() -> Kivo::Widget* { return new Options(); };
    ScreenFactory::Install(std::move(makers));
}

} // namespace GameScreens
