#include "game/screens/MenuDialogLayout.h"

#include "engine/app/KivoAppBase.h"
#include "engine/graphics/Graphics.h"
#include "game/screens/MenuSettings.h"
#include "game/shell/Res.h"
#include "game/shell/TMyDialog.h"

namespace GameScreens {

void MenuDialogLayout::LoadWindow(TMyDialog& dialog) {
    ReadMenuSettings(kSettingsFile, [&](const MenuElement& e) {
        if (e.Is("Settings/MainMenu", "Sure")) {
            dialog.windowX = e.Int("x"), dialog.windowY = e.Int("y");
        } else if (e.Is("Settings/MainMenu/Sure", "Texts")) {
            titleX = e.Int("title_x"), titleY = e.Int("title_y");
            textX = e.Int("text_x"), textY = e.Int("text_y");
        } else if (e.Is("Settings/MainMenu/Sure", "Ok")) {
            dialog.yesX = e.Int("but_x"), dialog.yesY = e.Int("but_y");
        } else if (e.Is("Settings/MainMenu/Sure", "Cancel")) {
            dialog.noX = e.Int("but_x"), dialog.noY = e.Int("but_y");
        }
    });
    if (Kivo::gKivoApp) dialog.windowImage = Kivo::gKivoApp->GetSharedImage("data/images/gui/mainmenu/window_quit", "");
}

int MenuDialogLayout::DrawWindowAndTitle(TMyDialog& dialog, Kivo::Graphics* g, const std::string& title) const {
    dialog.TMyDialog::Draw(g);
    if (!dialog.animation) return 0;
    const int alpha = int(dialog.animation->Value(WindowAnimation::Alpha));
    const int shift = int(dialog.animation->Value(WindowAnimation::OffsetY));
    g->SetColorizeImages(true);
    g->SetColor(Kivo::Color(255, 255, 255, alpha));
    if (Res::FONT_ARIAL_20) {
        g->SetFont(Res::FONT_ARIAL_20);
        g->WriteString(title, dialog.windowX + titleX, dialog.windowY + titleY + shift, -1, 0);
    }
    g->SetFont(Res::FONT_ARIAL_12);
    return shift;
}

} // namespace GameScreens
