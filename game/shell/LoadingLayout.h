#pragma once

#include "engine/graphics/SharedImage.h"

namespace Kivo {
class Graphics;
}

// The picture both loading screens draw: a background drawn at random from a
// numbered set, a logo, a progress bar of two images and a loading text, laid
// out by "Settings/LoadThread" of settings.xml.
struct LoadingLayout {
    int bgsNum = 1;
    int scaleX = 0, scaleY = 0;
    int textCX = 0, textY = 0;
    int logoX = 0, logoY = 0;
    int manualLoadTime = 0;

    Kivo::SharedImageRef background, logo, bar, barHead;

    // Reads the first "LoadThread" element; missing values stay 0, and fewer than one background counts as one.
    void Read();
    // Draws one random value and loads the four images.
    void LoadImages();
    // The shown part of the bar for a fraction 0..1, and its width c (where the head goes).
    int DrawBar(Kivo::Graphics* g, double fraction) const;
    void DrawBarHead(Kivo::Graphics* g, int c) const;
    void DrawText(Kivo::Graphics* g) const;
    void DrawBackgroundAndLogo(Kivo::Graphics* g) const;
};
