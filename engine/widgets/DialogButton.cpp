#include "engine/widgets/DialogButton.h"

#include "engine/graphics/Font.h"
#include "engine/graphics/Graphics.h"

namespace Kivo {

DialogButton::DialogButton(Image* componentPicture, int buttonId, ButtonListener* buttonListener)
    : ButtonWidget(buttonId, buttonListener), componentImage(componentPicture) {
    doFinger = true;
    static const int kColors[][3] = {{255, 255, 255}, {255, 255, 255}, {0, 0, 0},
                                     {255, 255, 255}, {132, 132, 132}, {212, 212, 212}};
    SetColorsRgb(kColors, 6);
}

void DialogButton::Draw(Graphics* g) {
    if (btnNoDraw) return;
    if (!componentImage) {
        ButtonWidget::Draw(g);
        return;
    }
    EnsureFont(12, 1);
    const bool down = IsButtonDown();
    const Rect box(0, 0, width, height);
    if (normalRect.mWidth != 0) {
        if (disabled && disabledRect.mWidth > 0 && disabledRect.mHeight > 0) {
            g->DrawImageBox(disabledRect, box, componentImage);
        } else if (down) {
            g->DrawImageBox(downRect, box, componentImage);
        } else if (overAlpha > 0) {
            if (overAlpha < 1) g->DrawImageBox(normalRect, box, componentImage);
            const bool colorize = g->GetColorizeImages();
            g->SetColorizeImages(true);
            g->SetColor(Color(255, 255, 255, int(overAlpha * 255)));
            g->DrawImageBox(overRect, box, componentImage);
            g->SetColorizeImages(colorize);
        } else {
            g->DrawImageBox(isOver ? overRect : normalRect, box, componentImage);
        }
        if (down) g->Translate(translateX, translateY);
    } else {
        if (down) g->Translate(translateX, translateY);
        g->DrawImageBox(box, componentImage);
    }

    if (font) {
        g->SetFont(font.get());
        g->SetColor(GetColor(isOver ? 1 : 0));
        const int labelX = (width - font->StringWidth(label)) / 2 + textOffsetX;
        const int labelY =
            (font->GetAscent() + height - font->GetAscentPadding() - font->GetAscent() / 6 - 1) / 2 + textOffsetY;
        g->DrawString(label, labelX, labelY);
    }
    if (down) g->Translate(-translateX, -translateY);
}

} // namespace Kivo
