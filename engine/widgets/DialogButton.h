#pragma once

#include "engine/widgets/ButtonWidget.h"

namespace Kivo {

// A button drawn as a stretchable nine-part box cut from one component picture,
// with its label; without the picture it draws as a ButtonWidget. Used by dialogs.
class DialogButton : public ButtonWidget {
public:
    Image* componentImage; // borrowed
    int translateX = 1;    // offset of the pressed look
    int translateY = 1;
    int textOffsetX = 0;
    int textOffsetY = 0;

    DialogButton(Image* componentPicture, int buttonId, ButtonListener* buttonListener);

    void Draw(Graphics* g) override;
};

} // namespace Kivo
