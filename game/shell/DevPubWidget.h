#pragma once

#include <deque>

#include "engine/graphics/SharedImage.h"
#include "engine/widgets/Widget.h"

namespace GameScreens {

// The first screen: the start-up logos one after the other, each fading in
// from black, holding and fading out; a click or key skips to the next. It pops
// itself with 0 after the last. It also switches custom cursors off when the
// display cannot draw them in full screen.
class DevPubWidget : public Kivo::Widget {
public:
    enum Phase { FadingIn = 0, Holding = 1, FadingOut = 2, Done = 3 };

    DevPubWidget() = default;
    void AddLogo(Kivo::SharedImageRef image);

    void AddedToManager(Kivo::WidgetManager* manager) override;
    void RemovedFromManager(Kivo::WidgetManager* manager) override;
    void Update() override;
    void Draw(Kivo::Graphics* g) override;
    void KeyDown(int key) override;
    void MouseDown(int x, int y, int clickCount) override;
    void MouseUpAt(int x, int y) override;

    std::deque<Kivo::SharedImageRef> logos;
    int phase = FadingIn;
    int alpha = 0;
    int stepCounter = 0;

private:
    void CheckFullScreenCursor();
};

} // namespace GameScreens
