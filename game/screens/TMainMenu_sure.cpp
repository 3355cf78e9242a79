#include "game/screens/TMainMenu_sure.h"

#include "engine/app/KivoAppBase.h"
#include "engine/graphics/Graphics.h"

namespace GameScreens {

TMainMenu_sure::TMainMenu_sure() {
    LoadWindow();
    MarkYesDestructive(); // yes leaves the game
}

void TMainMenu_sure::Update() {
    TMyDialog::Update();
    dimmer.Update();
}

void TMainMenu_sure::Draw(Kivo::Graphics* g) {
    Kivo::GraphicsStateScope scope(*g);
    dimmer.Draw(g);
    const std::string title = Kivo::gKivoApp->GetString("IDS_MAIN_MENU_SURE_TITLE", "Quit");
    const int shift = layout.DrawWindowAndTitle(*this, g, title);
    if (!animation || !g->GetFont()) return;
    g->WriteString(Kivo::gKivoApp->GetString("IDS_MAIN_MENU_SURE_TEXT", "Are you sure?"), windowX + layout.textX,
                   windowY + layout.textY + shift, -1, 0);
}

void TMainMenu_sure::ButtonDepress(int id) {
    dimmer.StartFadeOut();
    TMyDialog::ButtonDepress(id);
}

} // namespace GameScreens
