#pragma once

#include <climits>
#include <memory>
#include <string>

#include "engine/widgets/ButtonListener.h"
#include "engine/widgets/Widget.h"

namespace Kivo {

class DialogButton;
class DialogListener;

// The framed message box: a header, word-wrapped lines, a footer and up to two
// buttons, drawn from a nine-part picture or as a plain box with a shadow. It can be
// dragged and reports its buttons (ids 1000 and 1001) to its dialog listener. The
// buttons are not its children: they sit in the manager directly in front of it.
// Colours: 0 header, 1 lines, 2 footer, 3 button label, 4 hovered button label,
// 5 box fill, 6 box outline.
class Dialog : public Widget, public ButtonListener {
public:
    static constexpr int kYesButtonId = 1000;
    static constexpr int kNoButtonId = 1001;
    static constexpr int kNoResult = INT_MAX;

    DialogListener* dialogListener; // the application by default
    Image* componentImage;          // borrowed; null for the drawn box
    std::unique_ptr<DialogButton> yesButton;
    std::unique_ptr<DialogButton> noButton;
    std::string header;
    std::string footer;
    std::string lines;
    int buttonMode; // 1 yes/no, 2 ok/cancel, 3 one button labelled with the footer, else none
    std::unique_ptr<Font> headerFont; // created at the first draw or measurement
    std::unique_ptr<Font> linesFont;
    int textJustify = 0;
    int lineSpacingOffset = 0;
    int buttonHeight;
    Insets backgroundInsets;
    Insets contentInsets{24, 24, 24, 24};
    int spaceAfterHeader = 10;
    bool dragging = false;
    int dragX = 0;
    int dragY = 0;
    int id;
    bool isModal;
    int result = kNoResult; // the released button's id
    int buttonHorzSpacing = 8;
    int buttonSidePadding = 0;

    Dialog(Image* componentPicture, Image* buttonImage, int dialogId, bool modal, const std::string& headerText,
           const std::string& linesText, const std::string& footerText, int mode);
    ~Dialog() override;

    using Widget::Resize;
    using ButtonListener::ButtonPress;
    void AddedToManager(WidgetManager* theManager) override;
    void RemovedFromManager(WidgetManager* theManager) override;
    void Draw(Graphics* g) override;
    void OnZOrderChanged() override;
    // Colours 3 and 4 also go to the buttons' label colours.
    void SetColor(int index, const Color& color) override;
    // Places the buttons along the bottom content edge.
    void Resize(int newX, int newY, int newWidth, int newHeight) override;
    void MouseDownButton(int mouseX, int mouseY, int button, int clickCount) override;
    void MouseUpButton(int mouseX, int mouseY, int button, int clickCount) override;
    void MouseDrag(int mouseX, int mouseY) override;

    virtual void SetButtonFont(Font* font);
    virtual void SetHeaderFont(Font* font);
    virtual void SetLinesFont(Font* font);
    virtual int GetPreferredHeight(int forWidth);
    virtual bool IsModal() { return isModal; }
    // Runs the application's update steps until a button is released, the dialog leaves
    // the tree or the application stops; with autoKill the application then kills it.
    // Returns the result (kNoResult when none came).
    virtual int WaitForResult(bool autoKill = true);

    void ButtonPress(int buttonId) override;
    void ButtonDepress(int buttonId) override;

private:
    // Outlives the dialog, so a wait can tell that the dialog was deleted during a nested step.
    struct WaitState {
        bool alive = true;
        int result = kNoResult;
    };
    std::shared_ptr<WaitState> waitState = std::make_shared<WaitState>();

    void EnsureFonts();
};

} // namespace Kivo
