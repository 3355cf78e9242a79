#pragma once

#include <memory>

#include "engine/graphics/Rect.h"
#include "engine/widgets/ButtonListener.h"
#include "engine/widgets/Widget.h"
#include "game/shell/StageListener.h"
#include "game/shell/TMyDialog.h"

namespace Kivo {
class ButtonWidget;
class DialogButton;
}
class BackgroundDimmer;
class InGameUiHost;
class WindowAnimation;

// The relax level's "restart, really?" question: yes pops it with 12, no with -1.
class TRelax_restart_sure : public TMyDialog {
public:
    TRelax_restart_sure();
    void Draw(Kivo::Graphics* g) override;
    void ButtonDepress(int id) override { TMyDialog::ButtonDepress(id); }
    virtual void LoadWindowImage();

    int titleX = 0, titleY = 0;
    Kivo::Rect textBox;

private:
    void LoadLayout();
};

// Laid over the level on Escape, the menu button or focus loss: a veil, a
// sliding window and five buttons. It tells the level how it was left by the
// code it pops with: 8 resume, 9 restart, or down to the main menu with 0.
class PauseMenu : public Kivo::Widget, public Kivo::ButtonListener, public GameTheater::StageListener {
public:
    enum ButtonId { ResumeButton = 0, OptionsButton = 1, HelpButton = 2, RestartButton = 3, MainMenuButton = 4 };
    explicit PauseMenu(InGameUiHost& host);
    ~PauseMenu() override;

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
    void ButtonMouseEnter(int id) override;
    void OnActorClosed(std::string name, int code) override;

    void RequestRestart() { restartRequest = true; }
    void OnCloseFinished();
    void DisableButtons() { SetButtonsDisabled(true); }
    void EnableButtons() { SetButtonsDisabled(false); }

    // A cell of the button pictures and where the button sits in the window.
    struct Place {
        int x = 0, y = 0;
        Kivo::Rect cell;
    };

    InGameUiHost& host;
    Kivo::Rect bigCell;
    std::unique_ptr<Kivo::DialogButton> resumeButton, mainMenuButton;
    std::unique_ptr<Kivo::ButtonWidget> optionsButton, helpButton, restartButton;
    Kivo::Widget* optionsScreen = nullptr; // not owned: deletes itself when removed
    Kivo::Widget* helpScreen = nullptr;
    TRelax_restart_sure* relaxQuestion = nullptr;
    int windowX = 0, windowY = 0;
    int titleX = 0, titleY = 0;
    Place resume, options, help, restart, exit;
    // How far below a picture button's foot its name is written.
    int labelDy = 0;
    int shadow18X = 0, shadow18Y = 0, shadow36X = 0, shadow36Y = 0;
    std::unique_ptr<WindowAnimation> window;
    char closeLetter = 0;
    int finalOffset = 0;
    std::unique_ptr<BackgroundDimmer> dimmer;
    bool restartRequest = false;

private:
    void LoadLayout();
    void CreateButtons();
    void PlaceButtons(int shiftX, int shiftY);
    void SetButtonsDisabled(bool disabled);
    void StartClosing(char letter);
};
