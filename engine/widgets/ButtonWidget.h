#pragma once

#include <memory>
#include <string>

#include "engine/graphics/Rect.h"
#include "engine/widgets/Widget.h"

namespace Kivo {

class ButtonListener;

// A push button drawn from up to four state pictures, or as a bevelled frame, with
// an optional fade of its over picture. Tells its listener ButtonPress on a press and
// ButtonDepress on a release over it. Colours: 0 label, 1 label while hovered or
// pressed, 2 dark edge, 3 light edge, 4 medium edge, 5 face.
class ButtonWidget : public Widget {
public:
    int id;
    std::string label;
    int justify = 0; // 0 centred, 1 right-aligned, other values left
    std::unique_ptr<Font> font; // created at the first draw of a label when missing
    Image* buttonImage = nullptr; // the state pictures are borrowed
    Image* overImage = nullptr;
    Image* downImage = nullptr;
    Image* disabledImage = nullptr;
    Rect normalRect; // source rectangles; a zero width means the whole image
    Rect overRect;
    Rect downRect;
    Rect disabledRect;
    bool inverted = false; // draws pressed when not pressed and the reverse
    bool btnNoDraw = false;
    bool frameNoDraw = false; // without images: only the label
    ButtonListener* listener;
    double overAlpha = 0;            // opacity of the fading over picture
    double overAlphaSpeed = 0;       // fade-out step per update; 0 no fade-out
    double overAlphaFadeInSpeed = 0; // fade-in step per update; 0 no fade-in

    ButtonWidget(int buttonId, ButtonListener* buttonListener);
    ~ButtonWidget() override;

    void Update() override;
    void Draw(Graphics* g) override;
    void SetDisabled(bool isDisabled) override;
    void MouseEnter() override;
    void MouseLeave() override;
    void MouseMove(int mouseX, int mouseY) override;
    void MouseDownButton(int mouseX, int mouseY, int button, int clickCount) override;
    void MouseUpButton(int mouseX, int mouseY, int button, int clickCount) override;

    // The rect part of the image at (x, y), or the whole image for a zero-width rect.
    virtual void DrawButtonImage(Graphics* g, Image* image, const Rect& rect, int imageX, int imageY);
    // Keeps a duplicate of the font.
    virtual void SetFont(Font* newFont);
    virtual bool IsButtonDown() const;

    bool HaveButtonImage(const Image* image, const Rect& rect) const { return image || rect.mWidth != 0; }

protected:
    // The default label font when there is none and the label is not empty.
    void EnsureFont(int pointSize, int charSet);

private:
    void MarkDirtyOnHoverChange();
};

} // namespace Kivo
