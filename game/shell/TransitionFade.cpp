#include "game/shell/TransitionFade.h"

#include <algorithm>

#include "engine/graphics/Graphics.h"
#include "engine/widgets/WidgetManager.h"
#include "game/shell/TransitionListener.h"

namespace Transitions {

TransitionFade* TransitionFade::Create(int step, const Kivo::Color& color, TransitionListener* listener) {
    return new TransitionFade(step, color, listener);
}

TransitionFade::TransitionFade(int fadeStep, const Kivo::Color& fadeColor, TransitionListener* fadeListener)
    : TransitionWidget(fadeStep, fadeColor, fadeListener) {
    clip = false;
    FadeIn(0);
}

void TransitionFade::FadeIn(int newTag) {
    tag = newTag;
    alpha = 0;
    state = FadingIn;
}

void TransitionFade::FadeOut(int newTag) {
    tag = newTag;
    alpha = 255;
    state = FadingOut;
}

void TransitionFade::Update() {
    Widget::Update();
    if (updateCount % 5 != 0) return;
    MarkDirty();
    switch (state) {
    case FadingIn:
        alpha += step;
        if (alpha >= 255) {
            alpha = 255;
            MarkDirty();
            FadeOut(tag);
            if (listener) listener->OnTransitionEnd();
        }
        break;
    case FadingOut:
        alpha -= step;
        if (alpha <= 0) {
            alpha = 0;
            state = Idle;
        }
        break;
    case Idle:
        if (manager) manager->RemoveWidget(this);
        return; // removed: deferred for deletion
    default:
        return;
    }
    MarkDirty();
}

void TransitionFade::Draw(Kivo::Graphics* g) {
    // One step ahead of the current alpha, so the first drawn frame is already tinted.
    g->SetColor(Kivo::Color(color.mRed, color.mGreen, color.mBlue, std::min(alpha + step, 255)));
    g->FillRect(-100, 0, width + 200, height);
}

} // namespace Transitions
