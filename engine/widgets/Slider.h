#pragma once

#include "engine/widgets/Widget.h"

namespace Kivo {

class SliderListener;

// A horizontal or vertical track with a draggable thumb holding a value from 0 to 1.
// The listener hears every change while the thumb is dragged and once more at the release.
class Slider : public Widget {
public:
    SliderListener* listener; // must not be null
    double value = 0;
    int id;
    Image* trackImage; // borrowed: three equal cels, start cap, middle tile, end cap
    Image* thumbImage; // borrowed
    bool dragging = false;
    int relX = 0; // grab offset inside the thumb
    int relY = 0;
    bool horizontal = true;

    Slider(Image* trackPicture, Image* thumbPicture, int sliderId, SliderListener* sliderListener);

    void Draw(Graphics* g) override;
    void MouseLeave() override;
    void MouseMove(int mouseX, int mouseY) override;
    void MouseDown(int mouseX, int mouseY, int clickCount) override;
    void MouseUpAt(int mouseX, int mouseY) override;
    void MouseDrag(int mouseX, int mouseY) override;

    // Clamped to 0..1; the listener is not told.
    virtual void SetValue(double newValue);
    virtual bool HasTransparentParts() { return true; }

private:
    // The thumb's left (horizontal) or top (vertical) edge.
    int ThumbPos() const;
    int ThumbLength() const;
    int TrackLength() const { return horizontal ? width : height; }
};

} // namespace Kivo
