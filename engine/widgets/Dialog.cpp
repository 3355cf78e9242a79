#include "engine/widgets/Dialog.h"

#include <algorithm>

#include "engine/app/KivoAppBase.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/SysFont.h"
#include "engine/widgets/DialogButton.h"
#include "engine/widgets/DialogListener.h"
#include "engine/widgets/WidgetManager.h"

namespace Kivo {

namespace {
void SetAppCursor(int cursorNum) {
    if (gKivoApp) gKivoApp->SetCursor(cursorNum);
}
} // namespace

Dialog::Dialog(Image* componentPicture, Image* buttonImage, int dialogId, bool modal, const std::string& headerText,
               const std::string& linesText, const std::string& footerText, int mode)
    : dialogListener(gKivoApp),
      componentImage(componentPicture),
      header(headerText),
      footer(footerText),
      lines(linesText),
      buttonMode(mode),
      buttonHeight(buttonImage ? buttonImage->GetHeight() : 24),
      id(dialogId),
      isModal(modal) {
    hasTransparencies = true;
    hasAlpha = true;
    priority = 1;
    if (buttonMode == 1 || buttonMode == 2) {
        yesButton = std::make_unique<DialogButton>(buttonImage, kYesButtonId, this);
        noButton = std::make_unique<DialogButton>(buttonImage, kNoButtonId, this);
        yesButton->label = buttonMode == 1 ? "YES" : "OK";
        noButton->label = buttonMode == 1 ? "NO" : "CANCEL";
    } else if (buttonMode == 3) {
        yesButton = std::make_unique<DialogButton>(buttonImage, kYesButtonId, this);
        yesButton->label = footer;
    }
    // Last, so that entries 3 and 4 reach the buttons.
    const int label = buttonImage ? 255 : 0;
    const int colorTable[][3] = {{255, 255, 255}, {255, 255, 0},   {255, 255, 255}, {label, label, label},
                                 {label, label, label}, {80, 80, 80}, {255, 255, 255}};
    SetColorsRgb(colorTable, 7);
}

Dialog::~Dialog() { waitState->alive = false; }

void Dialog::SetColor(int index, const Color& color) {
    Widget::SetColor(index, color);
    for (DialogButton* button : {yesButton.get(), noButton.get()}) {
        if (!button) continue;
        if (index == 3) button->SetColor(0, color);
        if (index == 4) button->SetColor(1, color);
    }
}

void Dialog::SetButtonFont(Font* font) {
    if (yesButton) yesButton->SetFont(font);
    if (noButton) noButton->SetFont(font);
}

void Dialog::SetHeaderFont(Font* font) { headerFont.reset(font ? font->Duplicate() : nullptr); }

void Dialog::SetLinesFont(Font* font) { linesFont.reset(font ? font->Duplicate() : nullptr); }

void Dialog::EnsureFonts() {
    if (!headerFont) headerFont = std::make_unique<SysFont>(gKivoApp, "Arial Unicode MS", 14, 0);
    if (!linesFont) linesFont = std::make_unique<SysFont>(gKivoApp, "Arial Unicode MS", 12, 0);
}

void Dialog::AddedToManager(WidgetManager* theManager) {
    Widget::AddedToManager(theManager);
    if (yesButton) theManager->AddWidget(yesButton.get());
    if (noButton) theManager->AddWidget(noButton.get());
}

void Dialog::RemovedFromManager(WidgetManager* theManager) {
    Widget::RemovedFromManager(theManager);
    if (yesButton) theManager->RemoveWidget(yesButton.get());
    if (noButton) theManager->RemoveWidget(noButton.get());
}

void Dialog::OnZOrderChanged() {
    if (!manager) return;
    if (yesButton) manager->PutInFront(yesButton.get(), this);
    if (noButton) manager->PutInFront(noButton.get(), this);
}

void Dialog::Resize(int newX, int newY, int newWidth, int newHeight) {
    Widget::Resize(newX, newY, newWidth, newHeight);
    const int left = contentInsets.left + backgroundInsets.left;
    const int right = contentInsets.right + backgroundInsets.right;
    const int bottom = contentInsets.bottom + backgroundInsets.bottom;
    const int buttonY = y + height - bottom - buttonHeight;
    if (yesButton && noButton) {
        const int buttonWidth = (width - left - right - 2 * buttonSidePadding - buttonHorzSpacing) / 2;
        yesButton->Resize(x + left + buttonSidePadding, buttonY, buttonWidth, buttonHeight);
        noButton->Resize(yesButton->x + buttonWidth + buttonHorzSpacing, buttonY, buttonWidth, buttonHeight);
    } else if (yesButton) {
        yesButton->Resize(x + left, buttonY, width - left - right, buttonHeight);
    }
}

void Dialog::Draw(Graphics* g) {
    EnsureFonts();
    if (componentImage) {
        const Rect box(backgroundInsets.left, backgroundInsets.top,
                       width - backgroundInsets.left - backgroundInsets.right,
                       height - backgroundInsets.top - backgroundInsets.bottom);
        g->DrawImageBox(box, componentImage);
    } else {
        g->SetColor(GetColor(6));
        g->DrawRect(12, 12, width - 25, height - 25);
        g->SetColor(GetColor(5));
        g->FillRect(13, 13, width - 26, height - 26);
        g->SetColor(Color(0, 0, 0, 128));
        g->FillRect(width - 12, 24, 12, height - 36);
        g->FillRect(24, height - 12, width - 24, 12);
    }

    int textY = contentInsets.top + backgroundInsets.top;
    if (!header.empty()) {
        textY += headerFont->GetAscent() - headerFont->GetAscentPadding();
        g->SetFont(headerFont.get());
        g->SetColor(GetColor(0));
        WriteCenteredLine(g, textY, header);
        textY += headerFont->GetHeight() - headerFont->GetAscent();
        textY += spaceAfterHeader;
    }

    g->SetFont(linesFont.get());
    g->SetColor(GetColor(1));
    const Rect linesRect(backgroundInsets.left + contentInsets.left + 2, textY,
                         width - contentInsets.left - contentInsets.right - backgroundInsets.left -
                             backgroundInsets.right - 4,
                         0);
    textY += WriteWordWrapped(g, linesRect, lines, linesFont->GetLineSpacing() + lineSpacingOffset, textJustify);

    if (!footer.empty() && buttonMode != 3) {
        textY += 8 + headerFont->GetLineSpacing();
        g->SetFont(headerFont.get());
        g->SetColor(GetColor(2));
        WriteCenteredLine(g, textY, footer);
    }
}

int Dialog::GetPreferredHeight(int forWidth) {
    EnsureFonts();
    int preferred = contentInsets.top + contentInsets.bottom + backgroundInsets.top + backgroundInsets.bottom;
    bool something = false;
    if (!header.empty()) {
        preferred += headerFont->GetHeight() - headerFont->GetAscentPadding();
        something = true;
    }
    if (!lines.empty()) {
        if (something) preferred += spaceAfterHeader;
        Graphics measure;
        measure.SetFont(linesFont.get());
        preferred += GetWordWrappedHeight(&measure,
                                          forWidth - contentInsets.left - contentInsets.right -
                                              backgroundInsets.left - backgroundInsets.right - 4,
                                          lines, linesFont->GetLineSpacing() + lineSpacingOffset);
        something = true;
    }
    if (!footer.empty() && buttonMode != 3) {
        if (something) preferred += 8;
        preferred += headerFont->GetLineSpacing();
        something = true;
    }
    if (yesButton) {
        if (something) preferred += 8;
        preferred += buttonHeight + 8;
    }
    return preferred;
}

void Dialog::ButtonPress(int buttonId) {
    if ((buttonId == kYesButtonId || buttonId == kNoButtonId) && dialogListener)
        dialogListener->DialogButtonPressed(id, buttonId);
}

void Dialog::ButtonDepress(int buttonId) {
    if (buttonId != kYesButtonId && buttonId != kNoButtonId) return;
    result = buttonId;
    waitState->result = buttonId;
    if (dialogListener) dialogListener->DialogButtonReleased(id, buttonId);
}

int Dialog::WaitForResult(bool autoKill) {
    KivoAppBase* app = gKivoApp;
    const std::shared_ptr<WaitState> state = waitState;
    while (app && manager && result == kNoResult) {
        if (!app->UpdateStep()) break;
        // Killed and deleted during the step (a listener may kill it on release): nothing of it
        // may be touched, and its id may already name a newer dialog, so it is not killed again.
        if (!state->alive) return state->result;
    }
    // Read before the kill: the dialog is deleted once the running update step has finished.
    const int finalResult = result;
    if (autoKill && app) app->KillDialog(id);
    return finalResult;
}

void Dialog::MouseDownButton(int mouseX, int mouseY, int, int clickCount) {
    if (clickCount != 1) return;
    SetAppCursor(2);
    dragging = true;
    dragX = mouseX;
    dragY = mouseY;
}

void Dialog::MouseDrag(int mouseX, int mouseY) {
    if (!dragging) return;
    const int screenWidth = manager ? manager->width : width;
    const int screenHeight = manager ? manager->height : height;
    // The dialog may leave the screen by at most 8 pixels on either side.
    const int newX = std::max(-8, std::min(x + mouseX - dragX, screenWidth - width + 8));
    const int newY = std::max(-8, std::min(y + mouseY - dragY, screenHeight - height + 8));
    dragX = std::max(8, std::min(x + mouseX - newX, width - 9));
    dragY = std::max(8, std::min(y + mouseY - newY, height - 9));
    Move(newX, newY);
}

void Dialog::MouseUpButton(int, int, int, int) {
    if (!dragging) return;
    SetAppCursor(0);
    dragging = false;
}

} // namespace Kivo
