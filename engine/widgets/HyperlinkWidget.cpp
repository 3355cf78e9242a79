#include "engine/widgets/HyperlinkWidget.h"

#include "engine/graphics/Font.h"
#include "engine/graphics/Graphics.h"

namespace Kivo {

HyperlinkWidget::HyperlinkWidget(int buttonId, ButtonListener* buttonListener) : ButtonWidget(buttonId, buttonListener) {
    doFinger = true;
}

void HyperlinkWidget::Draw(Graphics* g) {
    EnsureFont(10, 0);
    if (!font) return;
    const int textWidth = font->StringWidth(label);
    const int textX = (width - textWidth) / 2;
    const int textY = (font->GetAscent() + height) / 2 - 1;
    g->SetFont(font.get());
    g->SetColor(isOver ? overColor : linkColor);
    g->DrawString(label, textX, textY);
    for (int i = 0; i < underlineSize; ++i) g->FillRect(textX, textY + underlineOffset + i, textWidth, 1);
}

// The background is transparent: what lies under the text is redrawn too.
void HyperlinkWidget::MouseEnter() {
    ButtonWidget::MouseEnter();
    MarkDirtyFull();
}

void HyperlinkWidget::MouseLeave() {
    ButtonWidget::MouseLeave();
    MarkDirtyFull();
}

} // namespace Kivo
