#pragma once

#include <memory>
#include <vector>

#include "engine/graphics/SharedImage.h"
#include "engine/widgets/Dialog.h"

namespace Kivo {
class DialogButton;
}
class InGameUiHost;
class WindowAnimation;

// The modal offer of one interior upgrade at the start of chosen levels: up to
// three tabs (floor, walls, tables), each a button plate with its icon, a bobbing arrow and a label.
// A tab buys its upgrade for free and the window slides out; it then answers 1000.
class Inter_upg_Window : public Kivo::Dialog {
public:
    static constexpr int kDialogId = 237;
    static constexpr int kFinished = 1000;
    enum Tab { FloorTab = 0, WallsTab = 1, TablesTab = 2 };

    explicit Inter_upg_Window(InGameUiHost& host);
    ~Inter_upg_Window() override;

    void AddedToManager(Kivo::WidgetManager* manager) override;
    void RemovedFromManager(Kivo::WidgetManager* manager) override;
    void Update() override;
    void UpdateF(float fraction) override;
    void Draw(Kivo::Graphics* g) override;
    void DrawOverlay(Kivo::Graphics* g) override;
    using Widget::Resize;
    void Resize(int x, int y, int width, int height) override;
    void MouseDrag(int, int) override {}
    void ButtonDepress(int id) override;
    void ButtonMouseEnter(int id) override;
    void ButtonMouseLeave(int id) override;

    void Finish() { result = kFinished; }
    // The three interior levels of the running mode: floor, walls, tables.
    static void ReadLevels(InGameUiHost& host, int (&levels)[3]);

    InGameUiHost& host;
    std::unique_ptr<WindowAnimation> window;
    int finalOffset = 0;
    std::unique_ptr<Kivo::DialogButton> tabs[3];
    Kivo::SharedImageRef tabPictures[3]; // keeps the tabs' images loaded
    // The button plate (normal, hovered) each offer stands on, its icon and its name on it; without
    // the plates a tab is its icon alone.
    Kivo::SharedImageRef plates[2];
    bool HasPlates() const;
    // Where tab i's button lies on the screen, with the window slid by e.
    Kivo::Rect TabRect(int i, int e) const;
    bool offered[3] = {true, true, true};
    std::vector<std::unique_ptr<WindowAnimation>> arrows;
    bool allDone = false;
};
