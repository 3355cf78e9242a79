#pragma once

#include "game/screens/MenuDialogLayout.h"
#include "game/shell/BackgroundDimmer.h"
#include "game/shell/TMyDialog.h"

namespace GameScreens {

// Explains a locked game mode ('r' relax, any other letter survival) with one
// "OK" button; it closes without further effect.
class TMainMenu_info : public TMyDialog {
public:
    static constexpr int kTextWidth = 323;
    static constexpr int kTextHeight = 175;
    static constexpr int kTextLeft = 64;
    static constexpr int kTextTop = 55;
    static constexpr int kOkX = 164;

    explicit TMainMenu_info(char mode);

    void Update() override;
    void Draw(Kivo::Graphics* g) override;
    void ButtonDepress(int id) override;
    void LoadWindow() { layout.LoadWindow(*this); }

    char mode;
    MenuDialogLayout layout;
    BackgroundDimmer dimmer{0, 0, 0, 0, 15};
};

} // namespace GameScreens
