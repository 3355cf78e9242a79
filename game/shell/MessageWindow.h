#pragma once

#include <string>

#include "engine/graphics/SharedImage.h"
#include "engine/widgets/Dialog.h"

namespace Kivo {

// The game's message box in the style of its other windows: the window picture with the
// title in its band, the lines word-wrapped in the body and the buttons at their own size,
// side by side and centred near the bottom frame. Centred on the screen, which it dims.
class MessageWindow : public Dialog {
public:
    // The title's baseline below the window's top: the middle of its 36 px band, 4 px down.
    static constexpr int kBandBaseline = 28;
    // The body between the band and the buttons, and the buttons' distance from the bottom edge.
    static constexpr int kBodyTop = 48;
    static constexpr int kSideMargin = 32;
    static constexpr int kButtonsBottom = 26;
    static constexpr int kButtonGap = 24;

    MessageWindow(Image* window, Image* button, int dialogId, bool modal, const std::string& header,
                  const std::string& linesText, const std::string& footerText, int mode, int screenWidth,
                  int screenHeight);

    using Dialog::Resize;
    void Resize(int newX, int newY, int newWidth, int newHeight) override;
    void Draw(Graphics* g) override;
    int GetPreferredHeight(int forWidth) override;

private:
    Image* window; // borrowed: the application holds it while the box shows
    int buttonWidth, buttonHeightOwn;
};

} // namespace Kivo
