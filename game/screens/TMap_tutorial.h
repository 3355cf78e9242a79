#pragma once

#include <vector>

#include "engine/graphics/Rect.h"
#include "engine/graphics/SharedImage.h"
#include "game/shell/TMyDialog.h"

namespace GameScreens {

class Map;

// One window of the world map's first-visit explanation: a step's text beside
// an arrow pointing at a part of the map. Steps with OK close with 12; the last
// step waits for a click on a level point, which closes it with -1 and is then
// replayed on the map.
class TMap_tutorial : public TMyDialog {
public:
    struct Step {
        int x = 0, y = 0;             // window place
        int arrowOriginX = 0, arrowOriginY = 0; // relative to the window
        int arrowX = 0, arrowY = 0;   // the screen point the arrow points at
        bool ok = false;
        // The height of the window's picture, when the step takes a lower one than the tallest
        // (0: the tallest); its text room and OK rise with its bottom.
        int height = 0;
    };

    TMap_tutorial(int step, Map* map);
    // The steps of the layout; none for a missing file.
    // textAloneHeight: the text's room on a step without OK, which reaches down over the
    // button's place (0 when the layout gives none: the room of every step).
    static std::vector<Step> LoadSteps(Kivo::Rect* textRect = nullptr, int* okX = nullptr, int* okY = nullptr,
                                       int* pivotX = nullptr, int* pivotY = nullptr, int* textAloneHeight = nullptr);

    void Draw(Kivo::Graphics* g) override;
    void MouseDown(int x, int y, int clickCount) override;
    void KeyDown(int key) override;
    void UpdateFHook(float fraction) override;

    std::vector<Step> steps;
    int step = 0;
    int okX = 0, okY = 0;
    Kivo::Rect textRect;
    int textAloneHeight = 0;
    // How much lower than the tallest window this step's window is.
    int windowDrop = 0;
    int pivotX = 0, pivotY = 0;
    Map* map = nullptr;
    Kivo::SharedImageRef arrowImage, glowImages[2], buttonImages[2];
    int glowX[2] = {557, 574}, glowY[2] = {41, 462};
    int glowAlpha = 0, glowStep = 5, glowTicks = 1, glowDelay = 0;
    bool waitForPoint = true;
};

} // namespace GameScreens
