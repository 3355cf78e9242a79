#pragma once

#include "engine/widgets/ButtonWidget.h"

namespace Kivo {

// A button drawn as underlined text on a transparent background.
class HyperlinkWidget : public ButtonWidget {
public:
    Color linkColor{255, 255, 255};
    Color overColor{255, 255, 255};
    int underlineSize = 1;   // rows of the underline
    int underlineOffset = 3; // below the base line

    HyperlinkWidget(int buttonId, ButtonListener* buttonListener);

    void Draw(Graphics* g) override;
    void MouseEnter() override;
    void MouseLeave() override;
};

} // namespace Kivo
