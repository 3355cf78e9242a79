#pragma once

#include "game/shell/TransitionWidget.h"

namespace Transitions {

// Darkens the window to the colour, tells its listener once when fully covered,
// fades back out and removes itself. It moves once every fifth update.
class TransitionFade : public TransitionWidget {
public:
    static TransitionFade* Create(int step, const Kivo::Color& color, TransitionListener* listener);
    TransitionFade(int step, const Kivo::Color& color, TransitionListener* listener);

    void Update() override;
    void Draw(Kivo::Graphics* g) override;
    void FadeIn(int tag) override;
    void FadeOut(int tag) override;

    int alpha = 0;
};

} // namespace Transitions
