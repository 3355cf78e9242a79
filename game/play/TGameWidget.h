#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/Rect.h"
#include "engine/widgets/ButtonListener.h"
#include "engine/widgets/Widget.h"
#include "game/shell/StageListener.h"

namespace Kivo {
class ButtonWidget;
}
class TGame;

// The screen "Game": owns the running level, hands it every tick, frame, draw
// and input, carries the in-game menu button, starts the stage's music and
// listens to the screens the level opens.
class TGameWidget : public Kivo::Widget, public Kivo::ButtonListener, public GameTheater::StageListener {
public:
    TGameWidget();
    ~TGameWidget() override;

    void AddedToManager(Kivo::WidgetManager* manager) override;
    void RemovedFromManager(Kivo::WidgetManager* manager) override;
    void Update() override;
    void UpdateF(float dt) override;
    void Draw(Kivo::Graphics* g) override;
    void DrawOverlay(Kivo::Graphics* g) override;
    void KeyDown(int key) override;
    void MouseMove(int x, int y) override;
    void MouseDown(int x, int y, int clickCount) override;
    void MouseUp(int x, int y, int clickCount) override;
    void MouseDrag(int x, int y) override;
    void ButtonDepress(int id) override;
    void ButtonMouseEnter(int id) override;
    void ButtonMouseLeave(int id) override;
    void OnActorClosed(std::string name, int code) override;

    void ReadButtonLayout();
    void StartStageMusic();
    void SetMenuButtonVisible(bool visible);

    std::unique_ptr<TGame> game;
    Kivo::ButtonWidget* menuButton = nullptr; // a child
    Kivo::Rect buttonNormal0, buttonNormal1;
    std::vector<int> stageTracks;
};
