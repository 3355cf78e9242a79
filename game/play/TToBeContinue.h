#pragma once

#include <string>

#include "engine/graphics/Rect.h"
#include "engine/graphics/SharedImage.h"
#include "engine/widgets/ButtonListener.h"
#include "engine/widgets/Widget.h"
#include "game/shell/StageListener.h"

namespace Kivo {
class ButtonWidget;
}

// The end of the story: a full-window picture with a button back to the main
// menu and one that quits.
class TToBeContinue : public Kivo::Widget, public Kivo::ButtonListener, public GameTheater::StageListener {
public:
    TToBeContinue();
    ~TToBeContinue() override;

    void AddedToManager(Kivo::WidgetManager* manager) override;
    void UpdateF(float dt) override;
    void Draw(Kivo::Graphics* g) override;
    void DrawOverlay(Kivo::Graphics* g) override { (void)g; }
    void ButtonDepress(int id) override;
    void OnActorClosed(std::string name, int code) override { (void)name, (void)code; }

    Kivo::SharedImageRef picture;
    Kivo::ButtonWidget* menuButton = nullptr; // children
    Kivo::ButtonWidget* quitButton = nullptr;
    int exitX = 0, exitY = 0, menuX = 0, menuY = 0;
    int titleX = 0, titleY = 0;
    Kivo::Rect textBox;
    // The big buttons' cell, as every other screen with big buttons reads it; the picture has no
    // margin round its body, so the whole cell is the button.
    Kivo::Rect buttonCell{6, 13, 181, 37};
    std::string title, text;
};
