#pragma once

#include <memory>

#include "engine/graphics/Rect.h"
#include "engine/graphics/SharedImage.h"
#include "engine/widgets/ButtonListener.h"
#include "engine/widgets/Widget.h"
#include "game/shell/StageListener.h"
#include "game/shell/WindowAnimation.h"

namespace Kivo {
class DialogButton;
}

// Base of the game's animated yes/no popups. A subclass sets the window image,
// its position and the button positions; the dialog opens and closes with the
// dialog animation and pops itself with 12 (yes) or -1 (no) once closed.
class TMyDialog : public Kivo::Widget, public Kivo::ButtonListener, public GameTheater::StageListener {
public:
    enum ButtonId { YesButton = 0, NoButton = 1 };

    TMyDialog();
    ~TMyDialog() override;

    void AddedToManager(Kivo::WidgetManager* manager) override;
    void RemovedFromManager(Kivo::WidgetManager* manager) override;
    void Update() override;
    void UpdateF(float fraction) override;
    void Draw(Kivo::Graphics* g) override;
    using Widget::Resize;
    void Resize(int x, int y, int width, int height) override;
    void KeyDown(int key) override;
    void MouseMove(int, int) override {}
    void MouseDown(int x, int y, int clickCount) override;
    void MouseUp(int x, int y, int clickCount) override;
    void ButtonDepress(int id) override;
    void ButtonMouseEnter(int id) override;
    virtual void UpdateFHook(float fraction) { (void)fraction; }
    virtual void OnCloseFinished();
    // Gives the yes button the red look of an answer that throws something away.
    void MarkYesDestructive();

    std::unique_ptr<Kivo::DialogButton> yesButton;
    std::unique_ptr<Kivo::DialogButton> noButton;
    int windowX = -100, windowY = -100;
    int yesX = -1000, yesY = -1000;
    int noX = -1000, noY = -1000;
    Kivo::Rect face; // each button's face in the button images, and its size
    std::unique_ptr<WindowAnimation> animation;
    int result = -1; // 1 yes pressed, 2 no pressed
    Kivo::SharedImageRef windowImage;
    Kivo::SharedImageRef warnImage, warnOverImage; // the destructive yes button's looks
    bool subclassFlag = true;
    bool closeOnAdd = false;
    bool silentPress = false;
    bool animating = true;

private:
    void ReadLayout();
    void CreateButtons();
};
