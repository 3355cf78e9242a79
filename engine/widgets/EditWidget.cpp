#include "engine/widgets/EditWidget.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "engine/app/KivoAppBase.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/SysFont.h"
#include "engine/widgets/EditListener.h"
#include "engine/widgets/WidgetManager.h"

namespace Kivo {

namespace {
constexpr int kArrowCursor = 0;
constexpr int kTextCursor = 3;

void SetAppCursor(int cursorNum) {
    if (gKivoApp) gKivoApp->SetCursor(cursorNum);
}
} // namespace

EditWidget::EditWidget(int editId, EditListener* editListener) : id(editId), listener(editListener) {
    static const int kColors[][3] = {{255, 255, 255}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {255, 255, 255}};
    SetColorsRgb(kColors, 5);
}

EditWidget::~EditWidget() = default;

Font* EditWidget::EnsureFont() {
    if (!font) font = std::make_unique<SysFont>(gKivoApp, "Arial Unicode MS", 10, 0);
    return font.get();
}

const std::string& EditWidget::GetDisplayString() {
    if (passwordChar == 0) return text;
    if (maskText.size() != text.size() || (!maskText.empty() && maskText[0] != passwordChar))
        maskText.assign(text.size(), passwordChar);
    return maskText;
}

int EditWidget::PrefixWidth(int count) {
    const std::string& shown = GetDisplayString();
    count = std::clamp(count, 0, int(shown.size()));
    return EnsureFont()->StringWidth(shown.substr(0, size_t(count)));
}

void EditWidget::SetFont(Font* newFont, Font* widthCheckFont) {
    font.reset(newFont ? newFont->Duplicate() : nullptr);
    widthCheckFonts.clear();
    if (widthCheckFont) AddWidthCheckFont(widthCheckFont, -1);
}

void EditWidget::AddWidthCheckFont(Font* checkFont, int limit) {
    widthCheckFonts.push_back(WidthCheckFont{std::unique_ptr<Font>(checkFont->Duplicate()), limit});
}

void EditWidget::SetText(const std::string& newText, bool scrollToStart) {
    text = newText;
    cursorPos = int(text.size());
    hilitePos = 0;
    if (scrollToStart)
        leftPos = 0;
    else
        FocusCursor(true);
    MarkDirty();
}

bool EditWidget::IsWordChar(char character) {
    const unsigned char c = static_cast<unsigned char>(character);
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

void EditWidget::MarkDirty() {
    // A translucent background lets what lies under the field show through.
    if (GetColor(0).mAlpha == 255)
        Widget::MarkDirty();
    else
        MarkDirtyFull();
}

void EditWidget::Resize(int newX, int newY, int newWidth, int newHeight) {
    Widget::Resize(newX, newY, newWidth, newHeight);
    FocusCursor(false);
}

void EditWidget::GotFocus() {
    Widget::GotFocus();
    // There is no tablet system caret on this platform (the tablet flag is never set).
    showingCursor = true;
    blinkCounter = 0;
    MarkDirty();
}

void EditWidget::LostFocus() {
    Widget::LostFocus();
    showingCursor = false;
    MarkDirty();
}

void EditWidget::Update() {
    Widget::Update();
    if (!hasFocus) return;
    if (++blinkCounter > blinkDelay) {
        blinkCounter = 0;
        showingCursor = !showingCursor;
        MarkDirty();
    }
}

void EditWidget::MouseEnter() { SetAppCursor(kTextCursor); }

void EditWidget::MouseLeave() { SetAppCursor(kArrowCursor); }

int EditWidget::GetCharIndexAt(int mouseX, int) {
    const std::string& shown = GetDisplayString();
    Font* f = EnsureFont();
    const int start = std::clamp(leftPos, 0, int(shown.size()));
    // The cursor goes before the first character whose middle lies right of the mouse.
    // Widths grow with the prefix, so that character is found by halving: measuring every
    // prefix made a drag over a long text quadratic.
    auto widthTo = [&](int end) { return f->StringWidth(shown.substr(size_t(start), size_t(end - start))); };
    auto leftOfMouse = [&](int i) { return mouseX >= (widthTo(i) + widthTo(i + 1)) / 2 + 5; };
    int before = start, after = int(shown.size()); // [start, before) left of the mouse; after: none known right
    while (before < after) {
        const int middle = before + (after - before) / 2;
        if (leftOfMouse(middle)) before = middle + 1;
        else after = middle;
    }
    return before > start ? before : 0;
}

void EditWidget::FocusCursor(bool bigJump) {
    const int step = bigJump ? 10 : 1;
    while (cursorPos < leftPos) {
        leftPos = std::max(0, leftPos - step);
        MarkDirty();
    }
    if (!font) return;
    const int lastIndex = int(text.size()) - 1;
    if (width <= 8) return;
    // Never past the cursor: a big jump back followed by one forward would otherwise hide it.
    const int farthest = std::min(lastIndex, cursorPos);
    // The span from leftPos to the cursor narrows as leftPos grows: find the first step that
    // fits by halving instead of measuring every step, which a long text made quadratic.
    const int cursorWidth = PrefixWidth(cursorPos);
    auto tooWide = [&](int left) { return cursorWidth - PrefixWidth(left) >= width - 8; };
    if (leftPos >= farthest || !tooWide(leftPos)) return;
    int fits = (farthest - leftPos + step - 1) / step; // steps to reach farthest
    int wide = 0;                                       // steps known still too wide
    while (fits - wide > 1) {
        const int middle = wide + (fits - wide) / 2;
        if (tooWide(std::min(leftPos + middle * step, farthest))) wide = middle;
        else fits = middle;
    }
    leftPos = std::min(leftPos + fits * step, farthest);
    MarkDirty();
}

void EditWidget::SelectWord() {
    const std::string& shown = GetDisplayString();
    const int length = int(shown.size());
    if (cursorPos >= length) return;
    hilitePos = cursorPos;
    while (hilitePos > 0 && IsWordChar(shown[size_t(hilitePos - 1)])) --hilitePos;
    while (cursorPos < length - 1 && IsWordChar(shown[size_t(cursorPos + 1)])) ++cursorPos;
    if (cursorPos < length) ++cursorPos;
}

void EditWidget::MouseDownButton(int mouseX, int mouseY, int, int clickCount) {
    hilitePos = -1;
    cursorPos = GetCharIndexAt(mouseX, mouseY);
    if (clickCount > 1) {
        hadDoubleClick = true;
        SelectWord();
    }
    MarkDirty();
    FocusCursor(false);
}

void EditWidget::MouseDrag(int mouseX, int mouseY) {
    if (hilitePos == -1) hilitePos = cursorPos;
    cursorPos = GetCharIndexAt(mouseX, mouseY);
    MarkDirty();
    FocusCursor(false);
}

void EditWidget::MouseUpButton(int mouseX, int mouseY, int, int) {
    if (hilitePos == cursorPos) hilitePos = -1;
    if (hadDoubleClick) {
        hilitePos = -1;
        cursorPos = GetCharIndexAt(mouseX, mouseY);
        hadDoubleClick = false;
        SelectWord();
    }
    MarkDirty();
}

void EditWidget::KeyDown(int key) {
    // Letter keys arrive as characters; the Ctrl combinations as their control characters.
    if (key < 65 || key > 89) {
        if (!listener || listener->AllowKey(id, key)) ProcessKey(key, 0);
    }
    Widget::KeyDown(key);
}

void EditWidget::KeyChar(char character) { ProcessKey(0, character); }

void EditWidget::EnforceMaxPixels() {
    if (widthCheckFonts.empty()) {
        if (maxPixels < 1) return;
        CutToWidth(*EnsureFont(), maxPixels);
        return;
    }
    for (WidthCheckFont& check : widthCheckFonts) {
        const int limit = check.limit > 0 ? check.limit : maxPixels;
        if (limit <= 0) continue;
        CutToWidth(*check.font, limit);
    }
}

void EditWidget::CutToWidth(Font& measure, int limit) {
    // The longest prefix within the limit, found by halving: a long paste dropped character
    // by character would measure the text once per character.
    if (measure.StringWidth(text) <= limit) return;
    size_t fits = 0, wide = text.size();
    while (wide - fits > 1) {
        const size_t middle = fits + (wide - fits) / 2;
        if (measure.StringWidth(text.substr(0, middle)) > limit) wide = middle;
        else fits = middle;
    }
    text.resize(fits);
}

void EditWidget::ProcessKey(int key, char character) {
    if (key == 16 || key == 17) return;
    const bool shift = manager && manager->keyStates[16];
    const bool ctrl = manager && manager->keyStates[17];
    Font* f = EnsureFont();

    bool clearSelection = !shift;
    if (shift && hilitePos == -1) hilitePos = cursorPos;
    const std::string oldText = text;
    const int oldCursor = cursorPos;
    const int oldHilite = hilitePos;
    const int oldLeft = leftPos;
    bool record = false;

    const unsigned char c = static_cast<unsigned char>(character);
    const bool selection = HasSelection();
    const int low = std::min(cursorPos, hilitePos);
    const int high = std::max(cursorPos, hilitePos);
    auto deleteSelection = [&] {
        text.erase(size_t(low), size_t(high - low));
        cursorPos = low;
        hilitePos = -1;
        record = true;
    };

    if (c == 3 || c == 24) {
        if (selection) {
            if (gKivoApp) gKivoApp->CopyToClipboard(GetDisplayString().substr(size_t(low), size_t(high - low)));
            if (c == 3)
                clearSelection = false;
            else
                deleteSelection();
        }
    } else if (c == 22) {
        const std::string clip = gKivoApp ? gKivoApp->GetClipboardText() : std::string();
        if (!clip.empty()) {
            std::string kept;
            for (char pasted : clip) {
                if (pasted == '\r' || pasted == '\n') break;
                if (f->CharWidth(pasted) != 0 && (!listener || listener->AllowChar(id, pasted))) kept += pasted;
            }
            if (selection) {
                text.replace(size_t(low), size_t(high - low), kept);
                cursorPos = low;
                hilitePos = -1;
            } else {
                text.insert(size_t(cursorPos), kept);
            }
            cursorPos += int(kept.size());
            record = true;
        }
    } else if (c == 26) {
        std::swap(text, undoText);
        std::swap(cursorPos, undoCursor);
        std::swap(hilitePos, undoHilite);
        lastModifyIndex = -1;
        clearSelection = false;
    } else {
        const int length = int(GetDisplayString().size());
        switch (key) {
        case 8: // Backspace
            if (text.empty()) break;
            if (selection) {
                deleteSelection();
            } else if (cursorPos > 0) {
                text.erase(size_t(cursorPos - 1), 1);
                --cursorPos;
                hilitePos = -1;
                if (cursorPos != lastModifyIndex) record = true;
                lastModifyIndex = cursorPos - 1;
            }
            break;
        case 13: // Return
            if (listener) listener->EditTextEntered(id, text);
            break;
        case 35: // End
            cursorPos = int(text.size());
            break;
        case 36: // Home
            cursorPos = 0;
            break;
        case 37: { // Left
            const std::string& shown = GetDisplayString();
            if (ctrl) {
                while (cursorPos > 0 && !IsWordChar(shown[size_t(cursorPos - 1)])) --cursorPos;
                while (cursorPos > 0 && IsWordChar(shown[size_t(cursorPos - 1)])) --cursorPos;
            } else if (!shift && hilitePos != -1) {
                cursorPos = std::min(cursorPos, hilitePos);
            } else {
                --cursorPos;
            }
            break;
        }
        case 39: { // Right
            const std::string& shown = GetDisplayString();
            if (ctrl) {
                while (cursorPos < length - 1 && IsWordChar(shown[size_t(cursorPos + 1)])) ++cursorPos;
                while (cursorPos < length - 1 && !IsWordChar(shown[size_t(cursorPos + 1)])) ++cursorPos;
            }
            if (shift || hilitePos == -1)
                ++cursorPos;
            else
                cursorPos = std::max(cursorPos, hilitePos);
            break;
        }
        case 46: // Delete
            if (text.empty()) break;
            if (selection) {
                deleteSelection();
            } else if (cursorPos < int(text.size())) {
                text.erase(size_t(cursorPos), 1);
                if (cursorPos != lastModifyIndex) record = true;
                lastModifyIndex = cursorPos;
            }
            break;
        default: { // typing
            const bool extended = !gKivoApp || gKivoApp->mAllowExtendedChars;
            const bool accepted = c >= 32 && c <= (extended ? 255 : 127) && f->CharWidth(character) >= 1 &&
                                  (!listener || listener->AllowChar(id, character));
            if (!accepted) {
                clearSelection = false;
                break;
            }
            if (selection) {
                text.replace(size_t(low), size_t(high - low), 1, character);
                cursorPos = low;
                hilitePos = -1;
                record = true;
            } else {
                text.insert(size_t(cursorPos), 1, character);
                if (cursorPos != lastModifyIndex + 1) record = true;
                lastModifyIndex = cursorPos;
            }
            ++cursorPos;
            FocusCursor(false);
            break;
        }
        }
    }

    if (maxChars != -1 && int(text.size()) > maxChars) text.resize(size_t(std::max(maxChars, 0)));
    EnforceMaxPixels();

    const int length = int(text.size());
    cursorPos = std::clamp(cursorPos, 0, length);
    if (cursorPos != oldCursor) {
        blinkCounter = 0;
        showingCursor = true;
    }
    // A selection end beyond a shortened text would be drawn past its end.
    if (hilitePos > length) hilitePos = length;
    FocusCursor(true);
    if (clearSelection || hilitePos == cursorPos) hilitePos = -1;

    if (listener && !listener->AllowText(id, text)) {
        // The whole edit is refused, the scroll position with it (it may lie past the old text's end).
        text = oldText;
        cursorPos = oldCursor;
        hilitePos = oldHilite;
        leftPos = oldLeft;
    } else if (record) {
        undoText = oldText;
        undoCursor = oldCursor;
        undoHilite = oldHilite;
    }
    MarkDirty();
}

void EditWidget::Draw(Graphics* g) {
    Font* f = EnsureFont();
    const std::string& shown = GetDisplayString();
    leftPos = std::clamp(leftPos, 0, int(shown.size()));

    g->SetColor(GetColor(0));
    g->FillRect(0, 0, width, height);

    const int textTop = lineTop >= 0 ? lineTop : (height - f->GetHeight()) / 2;
    const int baseY = f->GetAscent() + textTop;
    const std::string visibleText = shown.substr(size_t(leftPos));
    {
        Graphics plain(*g);
        plain.ClipRect(4, 0, width - 8, height);
        plain.SetFont(f);
        plain.SetColor(GetColor(2));
        plain.DrawString(visibleText, 4, baseY);
    }

    const int leftWidth = PrefixWidth(leftPos);
    int a = PrefixWidth(cursorPos) - leftWidth;
    int b = hilitePos != -1 ? PrefixWidth(hilitePos) - leftWidth : a + 2;
    if (!showingCursor) a += 2; // without a selection the span is then empty
    a = std::clamp(a, 0, std::max(0, width - 8));
    b = std::clamp(b, 0, std::max(0, width - 8));
    {
        Graphics span(*g);
        span.ClipRect(std::min(a, b) + 4, textTop, std::abs(b - a), f->GetHeight());
        span.SetFont(f);
        if (hasFocus || drawSelectionWithoutFocus) {
            span.SetColor(GetColor(3));
            span.FillRect(0, 0, width, height);
            span.SetColor(GetColor(4));
        } else {
            span.SetColor(GetColor(2));
        }
        span.DrawString(visibleText, 4, baseY);
    }

    g->SetColor(GetColor(1));
    g->DrawRect(0, 0, width - 1, height - 1);
}

} // namespace Kivo
