#include "game/screens/TMainMenu_info.h"

#include "engine/app/KivoAppBase.h"
#include "engine/graphics/Graphics.h"
#include "engine/widgets/DialogButton.h"

namespace GameScreens {

TMainMenu_info::TMainMenu_info(char modeLetter) : mode(modeLetter) {
    LoadWindow();
    noButton->Resize(-500, -500, noButton->width, noButton->height);
    noButton->SetVisible(false);
    noX = -500;
    yesX = kOkX;
    yesButton->label = Kivo::gKivoApp->GetString("IDS_OK", "OK"); // the one spelling every other OK uses
}

void TMainMenu_info::Update() {
    TMyDialog::Update();
    dimmer.Update();
}

void TMainMenu_info::Draw(Kivo::Graphics* g) {
    Kivo::GraphicsStateScope scope(*g);
    dimmer.Draw(g);
    const bool relax = mode == 'r';
    const std::string title =
        Kivo::gKivoApp->GetString(relax ? "IDS_MAIN_MENU_INFO_RELAX_TITLE" : "IDS_MAIN_MENU_INFO_SURVIVAL_TITLE");
    const int shift = layout.DrawWindowAndTitle(*this, g, title);
    if (!animation || !g->GetFont()) return;
    const std::string text =
        Kivo::gKivoApp->GetString(relax ? "IDS_MAIN_MENU_INFO_RELAX_TEXT" : "IDS_MAIN_MENU_INFO_SURVIVAL_TEXT");
    const int h = g->GetWordWrappedHeight(kTextWidth, text, -1);
    g->WriteWordWrapped(Kivo::Rect(windowX + kTextLeft, windowY + shift + kTextTop + (kTextHeight - h) / 2, kTextWidth,
                                   kTextHeight),
                        text, -1, 0);
    g->SetColorizeImages(false);
}

void TMainMenu_info::ButtonDepress(int id) {
    dimmer.StartFadeOut();
    TMyDialog::ButtonDepress(id);
}

} // namespace GameScreens
