#pragma once

#include <memory>

#include "engine/widgets/Dialog.h"

namespace Kivo {
class DialogButton;
}
class WindowAnimation;

// The task list in its large form: slides and fades in over the halted level
// and ends itself with the result 1000 once its OK button has closed it.
class Task_dialog : public Kivo::Dialog {
public:
    Task_dialog();
    ~Task_dialog() override;

    void AddedToManager(Kivo::WidgetManager* manager) override;
    void RemovedFromManager(Kivo::WidgetManager* manager) override;
    void Update() override;
    void UpdateF(float dt) override;
    void Draw(Kivo::Graphics* g) override;
    void Resize(int newX, int newY, int newWidth, int newHeight) override;
    void ButtonDepress(int buttonId) override;

    // The slide offset: the y channel's value less its final value.
    int SlideOffset() const;

    std::unique_ptr<Kivo::DialogButton> okButton;
    std::unique_ptr<WindowAnimation> window;
    float finalOffsetY = 0;
};
