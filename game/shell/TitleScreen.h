#pragma once

#include <memory>

#include "engine/widgets/ButtonListener.h"
#include "engine/widgets/Widget.h"
#include "game/shell/LoadingLayout.h"

namespace Kivo {
class GameApp;
class HyperlinkWidget;
} // namespace Kivo

// Shown during start-up while the loading thread loads the menus, the interface
// images, the sounds and the music; closes itself with the default fade when
// told that loading has finished.
class TitleScreen : public Kivo::Widget, public Kivo::ButtonListener {
public:
    explicit TitleScreen(Kivo::GameApp* app);
    ~TitleScreen() override;

    void Init();
    void OnLoadingDone();

    void AddedToManager(Kivo::WidgetManager* manager) override;
    void RemovedFromManager(Kivo::WidgetManager* manager) override;
    void Update() override;
    void Draw(Kivo::Graphics* g) override;
    void MouseDown(int, int, int) override {}
    void MouseUp(int, int, int) override {}
    void MouseMove(int, int) override {}
    void ButtonDepress(int id) override;

    LoadingLayout layout;

private:
    Kivo::GameApp* app;
    std::unique_ptr<Kivo::HyperlinkWidget> continueButton;
    bool loadingDone = false;
    bool closeAsked = false;
};
