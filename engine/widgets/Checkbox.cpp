#include "engine/widgets/Checkbox.h"

#include "engine/graphics/Graphics.h"
#include "engine/widgets/CheckboxListener.h"

namespace Kivo {

Checkbox::Checkbox(Image* uncheckedPicture, Image* checkedPicture, int checkboxId, CheckboxListener* checkboxListener)
    : listener(checkboxListener), id(checkboxId), uncheckedImage(uncheckedPicture), checkedImage(checkedPicture) {
    doFinger = true;
}

void Checkbox::SetChecked(bool isChecked, bool tellListener) {
    checked = isChecked;
    if (tellListener && listener) listener->CheckboxToggled(id, checked);
    MarkDirty();
}

void Checkbox::MouseDownButton(int, int, int, int) {
    checked = !checked;
    if (listener) listener->CheckboxToggled(id, checked);
    MarkDirty();
}

void Checkbox::Draw(Graphics* g) {
    if (uncheckedRect.mWidth == 0 && uncheckedImage && checkedImage) {
        g->DrawImage(checked ? checkedImage : uncheckedImage, 0, 0);
    } else if (uncheckedRect.mWidth != 0 && uncheckedImage) {
        g->DrawImage(uncheckedImage, 0, 0, checked ? checkedRect : uncheckedRect);
    } else if (!uncheckedImage && !checkedImage) {
        g->SetColor(outlineColor);
        g->FillRect(0, 0, width, height);
        g->SetColor(insideColor);
        g->FillRect(1, 1, width - 2, height - 2);
        if (checked) {
            g->SetColor(checkColor);
            g->DrawLine(1, 1, width - 2, height - 2);
            g->DrawLine(width - 1, 1, 1, height - 2);
        }
    }
    // One picture without rectangles draws nothing.
}

} // namespace Kivo
