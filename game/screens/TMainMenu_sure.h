#pragma once

#include "game/screens/MenuDialogLayout.h"
#include "game/shell/BackgroundDimmer.h"
#include "game/shell/TMyDialog.h"

namespace GameScreens {

// The quit question of the main menu: yes pops with 12, no and Escape with -1.
class TMainMenu_sure : public TMyDialog {
public:
    TMainMenu_sure();

    void Update() override;
    void Draw(Kivo::Graphics* g) override;
    void ButtonDepress(int id) override;
    void LoadWindow() { layout.LoadWindow(*this); }

    MenuDialogLayout layout;
    BackgroundDimmer dimmer{0, 0, 0, 0, 15};
};

} // namespace GameScreens
