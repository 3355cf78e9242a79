#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/SharedImage.h"
#include "engine/widgets/ButtonListener.h"
#include "engine/widgets/Widget.h"

namespace Kivo {
class ButtonWidget;
class Font;
} // namespace Kivo

// Help ('h'): full-screen pages paged with next and previous buttons. Credits
// ('c'): one background over which lines of text stand still for a while, then
// scroll, and start again once the last line has passed a limit. The screen
// pops itself with 0 and the default fade.
class HelpWidget : public Kivo::Widget, public Kivo::ButtonListener {
public:
    enum ButtonId { ExitButton = 0, NextButton = 1, PrevButton = 2 };
    struct CreditLine {
        Kivo::Font* font = nullptr;
        std::string text;
        float x = 0, y = 0; // read, not used for drawing
        int dX = 0;         // the line's x position
        int dY = 0;         // the gap from the previous line
    };

    explicit HelpWidget(char mode);
    ~HelpWidget() override;

    void AddedToManager(Kivo::WidgetManager* manager) override;
    void RemovedFromManager(Kivo::WidgetManager* manager) override;
    void Update() override;
    void UpdateF(float fraction) override;
    void Draw(Kivo::Graphics* g) override;
    void KeyDown(int key) override;
    virtual void CreateButtons();
    void ButtonDepress(int id) override;
    void ButtonMouseEnter(int id) override;

    void LoadLayout();
    void ResetCredits();
    void ScrollCredits(float fraction);
    void DrawCredits(Kivo::Graphics* g);

    std::vector<Kivo::SharedImageRef> pages;
    int pageCount = 0;
    int currentPage = 0;
    int nextX = 0, nextY = 0, prevX = 0, prevY = 0, exitX = 0, exitY = 0;
    int picX = 0, picY = 0, picWidth = 0, picHeight = 0;
    std::vector<CreditLine> credits;
    double scrollStep = 0;
    double scrollOffset = 0;
    double freezeCounter = 0; // in 10 ms updates
    int freezeTime = 0;       // in seconds
    int startY = 0;
    int lastLineLimit = 0;
    Kivo::SharedImageRef coverTop, coverBottom;
    int coverTopX = 0, coverTopY = 0, coverBottomX = 0, coverBottomY = 0;
    char mode;
    std::unique_ptr<Kivo::ButtonWidget> exitButton, nextButton, prevButton;
};
