#pragma once

#include "engine/foundation/Color.h"

namespace Kivo {
class Graphics;
}

// Darkens the whole window behind a popup: a translucent colour fading in to
// a fixed maximum and out again, one step every fifth application update.
class BackgroundDimmer {
public:
    enum State { FadingIn = 0, FadingOut = 1, Done = 2 };

    BackgroundDimmer(int red, int green, int blue, int alpha, int step);

    void Update();
    void Draw(Kivo::Graphics* g) const;
    void StartFadeIn(int tag);
    void StartFadeOutFrom(int tag);
    void StartFadeOut() { state = FadingOut; }
    bool IsNotFadingOut() const { return state != FadingOut; }
    // A window opened over a screen that has no dimmer of its own darkens it as a dimmer
    // does: black across the whole window, as opaque as the window is opened (openAlpha
    // 0..255) up to kVeilAlpha, the alpha a dimmer of step 15 settles at (100 + 15), so every
    // window darkens what lies behind it by the same amount.
    static void DrawVeil(Kivo::Graphics* g, int openAlpha);
    static constexpr int kVeilAlpha = 115;

    Kivo::Color color; // its alpha is not drawn
    int state = FadingIn;
    int tag = 0;
    int step;
    int current = 0;
    int maximum = 100;
};
