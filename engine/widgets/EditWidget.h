#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/widgets/Widget.h"

namespace Kivo {

class EditListener;

// The one-line text input: an 8-bit text with a cursor and an optional selection,
// horizontal scrolling, a blinking cursor, word-wise moves, clipboard copy, cut and
// paste (the characters 3, 24 and 22), a one-step undo (26) that groups runs of
// typing, character and pixel limits and an optional password mask. Colours:
// 0 background, 1 outline, 2 text, 3 selection and cursor, 4 text inside them.
class EditWidget : public Widget {
public:
    struct WidthCheckFont {
        std::unique_ptr<Font> font;
        int limit = -1; // pixels; above 0 overrides maxPixels for this font
    };

    int id;
    std::string text;
    std::string maskText; // the password mask shown instead of the text
    std::unique_ptr<Font> font; // created at the first need when missing
    std::vector<WidthCheckFont> widthCheckFonts; // the text must fit each of them too
    EditListener* listener; // must not be null
    bool showingCursor = false;
    bool drawSelectionWithoutFocus = false;
    bool hadDoubleClick = false;
    int cursorPos = 0;
    int hilitePos = -1; // -1 or equal to cursorPos: no selection
    int blinkCounter = 0;
    int blinkDelay = 40; // updates per cursor phase
    int leftPos = 0;     // first visible character
    int maxChars = -1;
    int maxPixels = -1; // below 1: none
    int lineTop = -1;   // the text line's top below the upper edge; -1: the line is centred
    char passwordChar = 0;
    std::string undoText;
    int undoCursor = 0;
    int undoHilite = 0;
    int lastModifyIndex = 0; // groups typing at consecutive positions into one undo step

    EditWidget(int editId, EditListener* editListener);
    ~EditWidget() override;

    using Widget::Resize;
    void MarkDirty() override;
    void Update() override;
    void Draw(Graphics* g) override;
    void Resize(int newX, int newY, int newWidth, int newHeight) override;
    bool WantsFocus() override { return true; }
    void GotFocus() override;
    void LostFocus() override;
    void KeyChar(char character) override;
    void KeyDown(int key) override;
    void MouseEnter() override;
    void MouseLeave() override;
    void MouseDownButton(int mouseX, int mouseY, int button, int clickCount) override;
    void MouseUpButton(int mouseX, int mouseY, int button, int clickCount) override;
    void MouseDrag(int mouseX, int mouseY) override;

    // key: a virtual key or 0; character: a character or 0.
    virtual void ProcessKey(int key, char character);
    virtual void SelectWord();
    // Keeps duplicates; the width-check list is replaced by widthCheckFont (limit -1) or emptied.
    virtual void SetFont(Font* newFont, Font* widthCheckFont = nullptr);
    // Everything selected, no undo record, no limits, no listener call.
    virtual void SetText(const std::string& newText, bool scrollToStart = true);
    virtual bool IsWordChar(char character);
    virtual int GetCharIndexAt(int mouseX, int mouseY);
    // Scrolls so that the cursor shows, by 10 characters a step with bigJump, else by 1.
    virtual void FocusCursor(bool bigJump);

    void AddWidthCheckFont(Font* checkFont, int limit = -1);
    // The text as shown: the text itself, or the password mask.
    const std::string& GetDisplayString();

private:
    Font* EnsureFont();
    void EnforceMaxPixels();
    void CutToWidth(Font& measure, int limit);
    bool HasSelection() const { return hilitePos != -1 && hilitePos != cursorPos; }
    // Width of the first count display characters.
    int PrefixWidth(int count);
};

} // namespace Kivo
