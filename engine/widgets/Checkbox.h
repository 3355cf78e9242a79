#pragma once

#include "engine/graphics/Rect.h"
#include "engine/widgets/Widget.h"

namespace Kivo {

class CheckboxListener;

// A two-state box that toggles on any press. Drawn from two pictures, from two
// rectangles of one strip picture, or, with no picture at all, as a framed box.
class Checkbox : public Widget {
public:
    CheckboxListener* listener; // may be null
    int id;
    bool checked = false;
    Image* uncheckedImage; // borrowed; the strip in the rectangle form
    Image* checkedImage;
    Rect uncheckedRect;
    Rect checkedRect;
    Color outlineColor{255, 255, 255, 255};
    Color insideColor{80, 80, 80};
    Color checkColor{255, 255, 0};

    Checkbox(Image* uncheckedPicture, Image* checkedPicture, int checkboxId, CheckboxListener* checkboxListener);

    void Draw(Graphics* g) override;
    void MouseDownButton(int mouseX, int mouseY, int button, int clickCount) override;

    virtual void SetChecked(bool isChecked, bool tellListener = true);
    virtual bool IsChecked() const { return checked; }
};

} // namespace Kivo
