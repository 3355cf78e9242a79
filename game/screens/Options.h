#pragma once

#include <memory>
#include <string>

#include "engine/graphics/Rect.h"
#include "engine/widgets/ButtonListener.h"
#include "engine/widgets/CheckboxListener.h"
#include "engine/widgets/SliderListener.h"
#include "engine/widgets/Widget.h"
#include "game/shell/StageListener.h"

namespace Kivo {
class Checkbox;
class DialogButton;
class Slider;
} // namespace Kivo
class BackgroundDimmer;
class WindowAnimation;

namespace GameScreens {

// Music and sound volumes, full screen, 3-D and the drawn cursors, and the
// credits. Volumes apply at once and are saved with OK (or Escape), which pops
// the screen with 0; a change of the full-screen box pops it with 7, to which
// the owner answers with a fresh screen.
class Options : public Kivo::Widget,
                public Kivo::SliderListener,
                public Kivo::CheckboxListener,
                public Kivo::ButtonListener,
                public GameTheater::StageListener {
public:
    enum ControlId { OkButton = 1, MusicSlider = 2, SoundSlider = 3, FullScreenBox = 4, CursorBox = 5, Box3D = 6,
                     CreditsButton = 7 };

    Options();
    ~Options() override;

    void AddedToManager(Kivo::WidgetManager* manager) override;
    void RemovedFromManager(Kivo::WidgetManager* manager) override;
    void Update() override;
    void UpdateF(float frame) override;
    void Draw(Kivo::Graphics* g) override;
    using Widget::Resize;
    void Resize(int x, int y, int width, int height) override;
    void KeyDown(int key) override;
    void MouseDown(int x, int y, int clickCount) override;
    void MouseUp(int x, int y, int clickCount) override;

    void SliderValueChanged(int id, double value) override;
    void CheckboxToggled(int id, bool checked) override;
    void ButtonPress(int id) override;
    void ButtonDepress(int id) override;
    void ButtonMouseEnter(int id) override;
    void OnActorClosed(std::string name, int code) override;

    void LoadLayout();
    void CreateControls();
    void SaveAndClose();

    std::unique_ptr<Kivo::DialogButton> okButton, creditsButton;
    std::unique_ptr<Kivo::Slider> musicSlider, soundSlider;
    std::unique_ptr<Kivo::Checkbox> box3D, fullScreenBox, cursorBox;

    // Layout, as read.
    Kivo::Rect face; // "Medium_1": button size and the part of its pictures shown
    int wX = 0, wY = 0;
    int titleX = 0, titleY = 0;
    int musicLabelX = 0, musicLabelY = 0, soundLabelX = 0, soundLabelY = 0, label3DX = 0, label3DY = 0,
        fullLabelX = 0, fullLabelY = 0, cursorLabelX = 0, cursorLabelY = 0;
    Kivo::Rect musicRect, soundRect;
    int box3DX = 0, box3DY = 0, fullBoxX = 0, fullBoxY = 0, cursorBoxX = 0, cursorBoxY = 0;
    Kivo::Rect boxFace;
    int okX = 0, okY = 0, creditsX = 0, creditsY = 0;

    std::unique_ptr<WindowAnimation> window;
    std::unique_ptr<BackgroundDimmer> dimmer;
    bool closeAfterChange = false;

private:
    Kivo::Widget* Control(int index) const;
    void ShowMessage(const char* header);
    bool OnTop() const;
};

} // namespace GameScreens
