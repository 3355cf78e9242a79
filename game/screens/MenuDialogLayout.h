#pragma once

#include <string>

namespace Kivo {
class Graphics;
}
class TMyDialog;

namespace GameScreens {

// The layout both main-menu dialogs share: the window position and button
// offsets go into the dialog, the title and text points are kept here.
struct MenuDialogLayout {
    int titleX = 0, titleY = 0;
    int textX = 0, textY = 0;

    // Reads the layout and the shared window image into the dialog.
    void LoadWindow(TMyDialog& dialog);
    // The dialog's window and its title, fading and moving with the window;
    // leaves the text font selected and the colour set for the caller's text.
    // Answers the window's vertical offset.
    int DrawWindowAndTitle(TMyDialog& dialog, Kivo::Graphics* g, const std::string& title) const;
};

} // namespace GameScreens
