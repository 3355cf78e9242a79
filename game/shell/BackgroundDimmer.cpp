#include "game/shell/BackgroundDimmer.h"

#include <algorithm>

#include "engine/app/KivoAppBase.h"
#include "engine/graphics/Graphics.h"

BackgroundDimmer::BackgroundDimmer(int red, int green, int blue, int alpha, int fadeStep)
    : color(red, green, blue, alpha), step(fadeStep) {
    StartFadeIn(0);
}

void BackgroundDimmer::StartFadeIn(int newTag) {
    tag = newTag;
    state = FadingIn;
}

void BackgroundDimmer::StartFadeOutFrom(int newTag) {
    tag = newTag;
    state = FadingOut;
}

void BackgroundDimmer::Update() {
    if (Kivo::gKivoApp->mUpdateCount % 5 != 0) return;
    if (state == FadingIn) {
        current += step;
        if (current >= maximum) current = maximum;
    } else if (state == FadingOut) {
        current -= step;
        if (current <= 0) {
            current = 0;
            state = Done;
        }
    }
}

void BackgroundDimmer::Draw(Kivo::Graphics* g) const {
    g->SetColor(Kivo::Color(color.mRed, color.mGreen, color.mBlue, std::min(current + step, 255)));
    g->FillRect(-100, 0, Kivo::gKivoApp->mWidth + 200, Kivo::gKivoApp->mHeight);
}

void BackgroundDimmer::DrawVeil(Kivo::Graphics* g, int openAlpha) {
    const int alpha = std::clamp(openAlpha, 0, 255) * kVeilAlpha / 255;
    if (alpha <= 0) return;
    g->SetColor(Kivo::Color(0, 0, 0, alpha));
    g->FillRect(-100, 0, Kivo::gKivoApp->mWidth + 200, Kivo::gKivoApp->mHeight);
}
