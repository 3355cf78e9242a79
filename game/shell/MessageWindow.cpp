#include "game/shell/MessageWindow.h"

#include "engine/graphics/Font.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Image.h"
#include "engine/widgets/DialogButton.h"
#include "game/shell/BackgroundDimmer.h"

namespace Kivo {

MessageWindow::MessageWindow(Image* windowPicture, Image* button, int dialogId, bool modal,
                             const std::string& header, const std::string& linesText, const std::string& footerText,
                             int mode, int screenWidth, int screenHeight)
    : Dialog(nullptr, button, dialogId, modal, header, linesText, footerText, mode),
      window(windowPicture),
      buttonWidth(button ? button->GetWidth() : 100),
      buttonHeightOwn(button ? button->GetHeight() : 30) {
    for (DialogButton* b : {yesButton.get(), noButton.get()}) {
        if (!b || !button) continue;
        b->normalRect = b->disabledRect = b->downRect = Rect(0, 0, buttonWidth, buttonHeightOwn);
        b->overRect = b->normalRect;
    }
    clip = false; // it dims the whole screen behind itself
    const int w = window ? window->GetWidth() : screenWidth / 2;
    const int h = window ? window->GetHeight() : GetPreferredHeight(w);
    Resize((screenWidth - w) / 2, (screenHeight - h) / 2, w, h);
}

void MessageWindow::Resize(int newX, int newY, int newWidth, int newHeight) {
    Widget::Resize(newX, newY, newWidth, newHeight);
    const int buttonY = y + height - kButtonsBottom - buttonHeightOwn;
    if (yesButton && noButton) {
        const int left = x + (width - 2 * buttonWidth - kButtonGap) / 2;
        yesButton->Resize(left, buttonY, buttonWidth, buttonHeightOwn);
        noButton->Resize(left + buttonWidth + kButtonGap, buttonY, buttonWidth, buttonHeightOwn);
    } else if (yesButton) {
        yesButton->Resize(x + (width - buttonWidth) / 2, buttonY, buttonWidth, buttonHeightOwn);
    }
}

int MessageWindow::GetPreferredHeight(int forWidth) { return window ? window->GetHeight() : Dialog::GetPreferredHeight(forWidth); }

void MessageWindow::Draw(Graphics* g) {
    // A message stands over a screen as the game's other questions do: what lies behind
    // it is dimmed, so its frame never reads as part of the screen's own.
    {
        Graphics screen(*g);
        screen.Translate(-x, -y);
        BackgroundDimmer::DrawVeil(&screen, 255);
    }
    if (!window) {
        Dialog::Draw(g);
        return;
    }
    g->DrawImage(window, 0, 0);
    if (headerFont && !header.empty()) {
        g->SetFont(headerFont.get());
        g->SetColor(GetColor(0));
        g->WriteString(header, width / 2, kBandBaseline, -1, 0);
    }
    if (!linesFont) return;
    // The lines centred in the body between the band and the buttons.
    g->SetFont(linesFont.get());
    g->SetColor(GetColor(1));
    const int bottom = height - kButtonsBottom - (yesButton ? buttonHeightOwn : 0);
    const Rect body(kSideMargin, kBodyTop, width - 2 * kSideMargin, bottom - kBodyTop);
    const int spacing = linesFont->GetLineSpacing() + lineSpacingOffset;
    const int textHeight = GetWordWrappedHeight(g, body.mWidth, lines, spacing);
    WriteWordWrapped(g, Rect(body.mX, body.mY + (body.mHeight - textHeight) / 2, body.mWidth, 0),
                     lines, spacing, 0);
}

} // namespace Kivo
