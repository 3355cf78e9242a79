#pragma once

#include <string>
#include <vector>

// One window of a tutorial (or the one window of a bonus): where it sits, where its
// arrow starts (relative to the window) and points (on the screen), and what ends it.
struct TutorialStep {
    int x = 0, y = 0;
    int arrowStartX = 0, arrowStartY = 0;
    int arrowX = 0, arrowY = 0;
    bool ok = false;        // waits for its OK button
    bool mouseMove = false; // mouse movements reach the level
};

// The layout file of the tutorial windows, as one window reads it: the general
// elements and the step records of one tutorial level or of one bonus number.
struct TutorialLayout {
    // The numbers are those of the tallest panel; textAloneHeight is the text's room on a
    // step without OK (0: as with it).
    int textX = 0, textY = 0, textWidth = 0, textHeight = 0, textAloneHeight = 0;
    // The tutorial panel is wider than a bonus window: its text wraps at this width (0: textWidth).
    int panelTextWidth = 0;
    // Where a bonus window's text may start: it has no band above it (0: at textY).
    int bonusTextY = 0;
    int okX = 0, okY = 0;
    int rotateX = 0, rotateY = 0;
    int skipX = 0, skipY = 0, skipPicX = 0, skipPicY = 0, skipPicWidth = 0, skipPicHeight = 0;
    int skipTextX = 0, skipTextY = 0;
    int animX = 0, animY = 0;
    int coverX = 0, coverY = 0;
    std::vector<TutorialStep> steps;

    // level >= 0: the steps of "Level_<level>"; bonus >= 0: the records of "BonusWindow_<bonus>".
    // A missing file or element leaves zeros and no steps.
    static TutorialLayout Load(const std::string& path, int level, int bonus);
};
