#pragma once

#include "engine/foundation/Color.h"
#include "engine/widgets/Widget.h"

namespace Transitions {

class TransitionListener;

// A full-window widget put above everything while the stage swaps screens.
// It removes itself when done and is deleted through the deferred deletes.
class TransitionWidget : public Kivo::Widget {
public:
    TransitionWidget(int step, const Kivo::Color& color, TransitionListener* listener);

    void AddedToManager(Kivo::WidgetManager* manager) override;
    void RemovedFromManager(Kivo::WidgetManager* manager) override;
    virtual void FadeIn(int tag) { (void)tag; }
    virtual void FadeOut(int tag) { (void)tag; }

    enum State { FadingIn = 0, FadingOut = 1, Idle = 2 };
    int step;
    int state = Idle;
    int tag = 0; // handed from FadeIn to FadeOut; nothing reads it
    TransitionListener* listener; // not owned
    Kivo::Color color;            // its alpha is not used
};

} // namespace Transitions
