#pragma once

#include <memory>

#include "engine/widgets/ButtonListener.h"
#include "engine/widgets/Widget.h"
#include "game/shell/StageListener.h"

namespace Kivo {
class ButtonWidget;
}

namespace GameScreens {

// A stand-in of the main menu until the menus land (their MainMenu replaces
// this file pair): it reads the in-game settings once, as the menu does, and
// its one button closes it with 0, which ends the program.
class MainMenu : public Kivo::Widget, public Kivo::ButtonListener, public GameTheater::StageListener {
public:
    MainMenu();
    ~MainMenu() override;

    void AddedToManager(Kivo::WidgetManager* manager) override;
    void RemovedFromManager(Kivo::WidgetManager* manager) override;
    void Draw(Kivo::Graphics* g) override;
    void KeyDown(int key) override;
    void ButtonDepress(int id) override;

private:
    std::unique_ptr<Kivo::ButtonWidget> quitButton;
};

} // namespace GameScreens
