#pragma once

#include "engine/graphics/SharedImage.h"
#include "game/play/TutorialLayout.h"
#include "game/shell/TMyDialog.h"

class TGame;

// One window of the level's tutorial, or the one-time window of a bonus (step -500).
// It shows a text and an arrow and either waits for its OK button or for the level
// to advance the tutorial; finished windows close themselves with "no" at once.
class TGame_tutorial : public TMyDialog {
public:
    TGame_tutorial(int step, int textIndex, TGame& level);

    void AddedToManager(Kivo::WidgetManager* manager) override;
    void UpdateF(float fraction) override;
    void Draw(Kivo::Graphics* g) override;
    void KeyDown(int key) override;
    void MouseMove(int x, int y) override;
    void MouseDown(int x, int y, int clickCount) override;
    void UpdateFHook(float fraction) override;

    bool IsBonusWindow() const { return step == -500 || step == -499; }
    int GetTextIndex() const { return textIndex; }
    bool IsFinished();
    // The level's event did what this step asks: the window presses its own OK once.
    void RequestAdvance() { advanceRequested = true; }
    const TutorialLayout& Layout() const { return layout; }
    // How strongly the pulsing glow around the bar panel a step names shows now (0..255).
    int GlowAlpha() const { return glowAlpha; }

private:
    void Init();
    void PlaceWindow();
    // The text this window shows.
    std::string Text() const;
    // The panel as high as its text needs: the smallest of the drawn heights whose body holds
    // it. It keeps its top, so its band stands still from step to step; the OK button and the
    // skip box rise with its bottom, and the panel glides to its point as ever.
    void FitPanelToText();
    void FitBonusWindowToText();
    // The top of the text's room in the window.
    int TextTop() const;
    // Where the text wraps: a bonus window's width, the panel's own, or short of the mouse card.
    int TextWidth() const;
    // Between the text and the mouse card, as between the text and the panel's frame.
    static constexpr int kCardGap = 12;
    // Fills the level's list of objects whose clicks pass through during this step.
    void ChooseAllowedObjects();
    // True when an allowed object under the point took the click.
    bool PassClickToGame(int x, int y, int clickCount);
    const TutorialStep* CurrentStep() const;
    void PressOwnOk();
    void DrawArrow(Kivo::Graphics* g, int alpha, int shiftY);
    // Tutorial 1's glows over the status panel and its mouse picture.
    void DrawGlows(Kivo::Graphics* g);
    // The first tutorial's sending step shows the mouse picture on its card.
    bool ShowsMouseHint() const;
    void DrawMouseHint(Kivo::Graphics* g, int shiftY);
    void DrawTitle(Kivo::Graphics* g, int panelX, int panelY);
    // The title's baseline below the panel's top: the middle of its 36 px band, 4 px down.
    static constexpr int kBandBaseline = 28;
    // The skip box stands on every step but the tutorial's last, where nothing is left to skip.
    bool ShowsSkipBox() const;
    // Where the tutorial panel is drawn: its glide point and its opening slide.
    int PanelX() const;
    int PanelY() const;
    // A press on the level's menu button opens the pause menu even over the window.
    bool ClickMenuButton(int x, int y);

    int step;
    int textIndex;
    TGame& level;
    TutorialLayout layout;
    Kivo::SharedImageRef pointerImage, tickImage;
    Kivo::SharedImageRef okImages[2];
    std::vector<Kivo::SharedImageRef> glowImages;
    std::vector<int> glowX, glowY;
    int glowAlpha = 0, glowStep = 5, glowCounter = 1, glowDelay = 0;
    Kivo::SharedImageRef mouseImage, coverImage;
    std::string skipText;
    bool advanceRequested = false, advanceHandled = false;
    // How much lower than the tallest panel this window's panel is.
    int panelDrop = 0;
};
