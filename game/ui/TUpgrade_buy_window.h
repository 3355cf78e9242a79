#pragma once

#include <memory>

#include "engine/graphics/Rect.h"
#include "engine/graphics/SharedImage.h"
#include "engine/widgets/ButtonListener.h"
#include "engine/widgets/Widget.h"
#include "game/shell/StageListener.h"

namespace Kivo {
class DialogButton;
}
class InGameUiHost;
class WindowAnimation;

// Offers one upgrade for money: the current and next level's pictures, the
// price, the effects and a description. OK (only when the cash covers the
// price) pops it with 13, Cancel or Escape with 0.
class TUpgrade_buy_window : public Kivo::Widget, public Kivo::ButtonListener, public GameTheater::StageListener {
public:
    explicit TUpgrade_buy_window(InGameUiHost& host);
    ~TUpgrade_buy_window() override;

    void AddedToManager(Kivo::WidgetManager* manager) override;
    void RemovedFromManager(Kivo::WidgetManager* manager) override;
    void Update() override;
    void UpdateF(float fraction) override;
    void Draw(Kivo::Graphics* g) override;
    using Widget::Resize;
    void Resize(int x, int y, int width, int height) override;
    void KeyDown(int key) override;
    void MouseDown(int x, int y, int clickCount) override;
    void MouseUp(int x, int y, int clickCount) override;
    void ButtonDepress(int id) override;

    void Close();
    void DisableButtons();
    void EnableButtons();

    // The contents are laid out from the window's resting corner (the layout's x, y): the
    // level pictures centred on (kCentreX, kCentreY) from it, the title on kTitleY, and the
    // line that tells a player short of money why there is no Buy on kShortOfMoneyY, between
    // the description and the price.
    static constexpr int kCentreX = 202, kCentreY = 151, kTitleY = 66, kShortOfMoneyY = 301;
    int windowX0 = 0, windowY0 = 0;

    InGameUiHost& host;
    bool affordable = true;
    std::unique_ptr<Kivo::DialogButton> okButton, cancelButton;
    int windowX = 0, windowY = 0;
    int okX = 0, okY = 0, cancelX = 0, cancelY = 0;
    Kivo::Rect buttonCell, mediumCell;
    std::unique_ptr<WindowAnimation> window;
    int finalOffset = 0;
    int result = -1;
    Kivo::SharedImageRef arrow;

private:
    void LoadLayout();
    void CreateButtons();
};
