#include "engine/widgets/ButtonWidget.h"

#include "engine/app/KivoAppBase.h"
#include "engine/graphics/Font.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/SysFont.h"
#include "engine/widgets/ButtonListener.h"
#include "engine/widgets/WidgetManager.h"

namespace Kivo {

namespace {
// Repeated steps of 0.1 or 0.05 land a hair short of 1 or above 0; a fade counts as
// done within this distance, so ten steps of 0.1 reach full opacity.
constexpr double kFadeEpsilon = 1e-9;
} // namespace

ButtonWidget::ButtonWidget(int buttonId, ButtonListener* buttonListener) : id(buttonId), listener(buttonListener) {
    hasAlpha = true;
    static const int kColors[][3] = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {255, 255, 255}, {132, 132, 132}, {212, 212, 212}};
    SetColorsRgb(kColors, 6);
}

ButtonWidget::~ButtonWidget() = default;

void ButtonWidget::SetFont(Font* newFont) { font.reset(newFont ? newFont->Duplicate() : nullptr); }

bool ButtonWidget::IsButtonDown() const { return isDown && isOver && !disabled; }

void ButtonWidget::EnsureFont(int pointSize, int charSet) {
    if (font || label.empty()) return;
    font = std::make_unique<SysFont>(gKivoApp, "Arial Unicode MS", pointSize, charSet);
}

void ButtonWidget::DrawButtonImage(Graphics* g, Image* image, const Rect& rect, int imageX, int imageY) {
    if (rect.mWidth != 0)
        g->DrawImage(image, imageX, imageY, rect);
    else
        g->DrawImage(image, imageX, imageY);
}

void ButtonWidget::Draw(Graphics* g) {
    if (btnNoDraw) return;
    EnsureFont(10, 0);
    const bool pressed = IsButtonDown() != inverted;

    int labelX = 0;
    int labelY = 0;
    if (font) {
        const int textWidth = font->StringWidth(label);
        if (justify == 0)
            labelX = (width - textWidth) / 2;
        else if (justify == 1)
            labelX = width - textWidth;
        labelY = (font->GetAscent() + height - font->GetAscent() / 6 - 1) / 2;
        g->SetFont(font.get());
    }

    Color labelColor = GetColor(isOver ? 1 : 0);
    if (buttonImage || downImage) {
        if (pressed) {
            if (HaveButtonImage(downImage, downRect))
                DrawButtonImage(g, downImage, downRect, 0, 0);
            else if (HaveButtonImage(overImage, overRect))
                DrawButtonImage(g, overImage, overRect, 1, 1);
            else
                DrawButtonImage(g, buttonImage, normalRect, 1, 1);
            labelColor = GetColor(1);
            ++labelX;
            ++labelY;
        } else if (disabled && HaveButtonImage(disabledImage, disabledRect)) {
            DrawButtonImage(g, disabledImage, disabledRect, 0, 0);
        } else if (overAlpha > 0 && HaveButtonImage(overImage, overRect)) {
            if (HaveButtonImage(buttonImage, normalRect) && overAlpha < 1)
                DrawButtonImage(g, buttonImage, normalRect, 0, 0);
            const bool colorize = g->GetColorizeImages();
            g->SetColorizeImages(true);
            g->SetColor(Color(255, 255, 255, int(overAlpha * 255)));
            DrawButtonImage(g, overImage, overRect, 0, 0);
            g->SetColorizeImages(colorize);
        } else if ((isOver || isDown) && HaveButtonImage(overImage, overRect)) {
            DrawButtonImage(g, overImage, overRect, 0, 0);
        } else if (HaveButtonImage(buttonImage, normalRect)) {
            DrawButtonImage(g, buttonImage, normalRect, 0, 0);
        }
    } else {
        if (!frameNoDraw) {
            g->SetColor(GetColor(5));
            g->FillRect(0, 0, width, height);
            if (pressed) {
                g->SetColor(GetColor(2));
                g->FillRect(0, 0, width - 1, 1);
                g->FillRect(0, 0, 1, height - 1);
                g->SetColor(GetColor(3));
                g->FillRect(0, height - 1, width, 1);
                g->FillRect(width - 1, 0, 1, height);
                g->SetColor(GetColor(4));
                g->FillRect(1, 1, width - 3, 1);
                g->FillRect(1, 1, 1, height - 3);
            } else {
                g->SetColor(GetColor(3));
                g->FillRect(0, 0, width - 1, 1);
                g->FillRect(0, 0, 1, height - 1);
                g->SetColor(GetColor(2));
                g->FillRect(0, height - 1, width, 1);
                g->FillRect(width - 1, 0, 1, height);
                g->SetColor(GetColor(4));
                g->FillRect(1, height - 2, width - 2, 1);
                g->FillRect(width - 2, 1, 1, height - 2);
            }
        }
        if (pressed) {
            ++labelX;
            ++labelY;
        }
    }

    if (font && !label.empty()) {
        g->SetColor(labelColor);
        g->DrawString(label, labelX, labelY);
    }
}

void ButtonWidget::Update() {
    Widget::Update();
    if (isDown && isOver && listener) listener->ButtonDownTick(id);
    if (!isDown && !isOver && overAlpha > 0) {
        overAlpha = overAlphaSpeed > 0 ? overAlpha - overAlphaSpeed : 0;
        if (overAlpha < kFadeEpsilon) overAlpha = 0;
        MarkDirty();
    } else if (isOver && overAlphaFadeInSpeed > 0 && overAlpha < 1) {
        overAlpha += overAlphaFadeInSpeed;
        if (overAlpha > 1 - kFadeEpsilon) overAlpha = 1;
        MarkDirty();
    }
}

void ButtonWidget::SetDisabled(bool isDisabled) {
    const bool changed = disabled != isDisabled;
    Widget::SetDisabled(isDisabled);
    if (changed && HaveButtonImage(disabledImage, disabledRect)) MarkDirty();
}

void ButtonWidget::MarkDirtyOnHoverChange() {
    if (isDown || HaveButtonImage(overImage, overRect) || !(GetColor(0) == GetColor(1))) MarkDirty();
}

void ButtonWidget::MouseEnter() {
    if (overAlphaFadeInSpeed == 0 && overAlpha > 0) overAlpha = 0;
    MarkDirtyOnHoverChange();
    if (listener) listener->ButtonMouseEnter(id);
}

void ButtonWidget::MouseLeave() {
    if (overAlphaSpeed == 0 && overAlpha > 0)
        overAlpha = 0;
    else if (overAlphaSpeed > 0 && overAlpha == 0)
        overAlpha = 1; // the fade-out starts from the full over picture
    MarkDirtyOnHoverChange();
    if (listener) listener->ButtonMouseLeave(id);
}

void ButtonWidget::MouseMove(int mouseX, int mouseY) {
    if (listener) listener->ButtonMouseMove(id, mouseX, mouseY);
}

void ButtonWidget::MouseDownButton(int, int, int, int clickCount) {
    if (listener) listener->ButtonPress(id, clickCount);
    MarkDirty();
}

void ButtonWidget::MouseUpButton(int, int, int, int) {
    // The click: only a release over the button while the window has focus.
    if (isOver && manager && manager->hasFocus && listener) listener->ButtonDepress(id);
    MarkDirty();
}

} // namespace Kivo
