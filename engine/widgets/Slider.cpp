#include "engine/widgets/Slider.h"

#include <algorithm>

#include "engine/app/KivoAppBase.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Image.h"
#include "engine/widgets/SliderListener.h"

namespace Kivo {

namespace {
constexpr int kArrowCursor = 0;
constexpr int kDraggingCursor = 2;

void SetAppCursor(int cursorNum) {
    if (gKivoApp) gKivoApp->SetCursor(cursorNum);
}
} // namespace

Slider::Slider(Image* trackPicture, Image* thumbPicture, int sliderId, SliderListener* sliderListener)
    : listener(sliderListener), id(sliderId), trackImage(trackPicture), thumbImage(thumbPicture) {}

int Slider::ThumbLength() const {
    if (!thumbImage) return 0;
    return horizontal ? thumbImage->GetWidth() : thumbImage->GetHeight();
}

int Slider::ThumbPos() const { return int((TrackLength() - ThumbLength()) * value); }

void Slider::SetValue(double newValue) {
    value = std::clamp(newValue, 0.0, 1.0);
    MarkDirtyFull();
}

void Slider::Draw(Graphics* g) {
    if (trackImage) {
        if (horizontal) {
            const int cw = trackImage->GetWidth() / 3;
            const int ch = trackImage->GetHeight();
            const int y0 = (height - ch) / 2;
            g->DrawImage(trackImage, 0, y0, Rect(0, 0, cw, ch));
            if (cw > 0) {
                Graphics middle(*g);
                middle.ClipRect(cw, y0, width - 2 * cw, ch);
                for (int i = 0; i < (width - cw - 1) / cw; ++i)
                    middle.DrawImage(trackImage, cw + i * cw, y0, Rect(cw, 0, cw, ch));
            }
            g->DrawImage(trackImage, width - cw, y0, Rect(2 * cw, 0, cw, ch));
        } else {
            const int cw = trackImage->GetWidth();
            const int ch = trackImage->GetHeight() / 3;
            g->DrawImage(trackImage, 0, 0, Rect(0, 0, cw, ch));
            if (ch > 0) {
                Graphics middle(*g);
                middle.ClipRect(0, ch, cw, height - 2 * ch);
                for (int i = 0; i < (height - ch - 1) / ch; ++i)
                    middle.DrawImage(trackImage, 0, ch + i * ch, Rect(0, ch, cw, ch));
            }
            g->DrawImage(trackImage, 0, height - ch, Rect(0, 2 * ch, cw, ch));
        }
    }
    if (thumbImage) {
        if (horizontal)
            g->DrawImage(thumbImage, ThumbPos(), (height - thumbImage->GetHeight()) / 2);
        else
            g->DrawImage(thumbImage, (width - thumbImage->GetWidth()) / 2, ThumbPos());
    }
}

void Slider::MouseDown(int mouseX, int mouseY, int) {
    const int pos = horizontal ? mouseX : mouseY;
    const int thumbPos = ThumbPos();
    if (pos < thumbPos || pos >= thumbPos + ThumbLength()) {
        // A press on the track jumps; the listener hears it at the release.
        if (TrackLength() > 0) SetValue(double(pos) / TrackLength());
    } else {
        SetAppCursor(kDraggingCursor);
        dragging = true;
        if (horizontal)
            relX = mouseX - thumbPos;
        else
            relY = mouseY - thumbPos;
    }
}

void Slider::MouseDrag(int mouseX, int mouseY) {
    if (!dragging) return;
    const int range = TrackLength() - ThumbLength();
    const int pos = horizontal ? mouseX - relX : mouseY - relY;
    // A thumb as long as the track leaves no range: the value stays at 0.
    const double newValue = range > 0 ? std::clamp(double(pos) / range, 0.0, 1.0) : 0.0;
    if (newValue == value) return;
    value = newValue;
    if (listener) listener->SliderValueChanged(id, value);
    MarkDirtyFull();
}

void Slider::MouseUpAt(int, int) {
    dragging = false;
    SetAppCursor(kArrowCursor);
    if (listener) listener->SliderValueChanged(id, value);
}

void Slider::MouseMove(int mouseX, int mouseY) {
    const int pos = horizontal ? mouseX : mouseY;
    const int thumbPos = ThumbPos();
    SetAppCursor(pos >= thumbPos && pos < thumbPos + ThumbLength() ? kDraggingCursor : kArrowCursor);
}

void Slider::MouseLeave() {
    if (!dragging) SetAppCursor(kArrowCursor);
}

} // namespace Kivo
