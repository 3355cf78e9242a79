#pragma once

// A widget that writes every hook call into a shared log, for the routing tables.

#include <functional>
#include <string>
#include <vector>

#include "engine/graphics/Graphics.h"
#include "engine/widgets/Widget.h"

namespace Kivo::TestUtil {

using CallLog = std::vector<std::string>;

class RecordingWidget : public Widget {
public:
    std::string name;
    CallLog& log;
    std::function<void()> onUpdate;       // runs inside Update
    std::function<void(Graphics*)> onDraw; // runs inside Draw
    bool pointVisible = true;
    bool logMoves = false;

    RecordingWidget(std::string widgetName, CallLog& callLog, int wx = 0, int wy = 0, int ww = 10, int wh = 10)
        : name(std::move(widgetName)), log(callLog) {
        x = wx;
        y = wy;
        width = ww;
        height = wh;
    }

    // Tests declare widgets on the stack: leave the tree before the memory goes.
    ~RecordingWidget() override {
        if (parent) parent->RemoveWidget(this);
    }

    void Add(const std::string& what) { log.push_back(name + ":" + what); }

    void Update() override {
        Widget::Update();
        Add("Update");
        if (onUpdate) onUpdate();
    }
    void Draw(Graphics* g) override {
        Add("Draw");
        if (onDraw) onDraw(g);
    }
    void DrawOverlayAtPriority(Graphics*, int overlayPriority) override {
        Add("Overlay " + std::to_string(overlayPriority));
    }
    void GotFocus() override {
        Widget::GotFocus();
        Add("GotFocus");
    }
    void LostFocus() override {
        Widget::LostFocus();
        Add("LostFocus");
    }
    void KeyDown(int key) override {
        Add("KeyDown " + std::to_string(key));
        Widget::KeyDown(key);
    }
    void KeyUp(int key) override { Add("KeyUp " + std::to_string(key)); }
    void KeyChar(char c) override { Add("KeyChar " + std::to_string(int(c))); }
    void MouseEnter() override { Add("Enter"); }
    void MouseLeave() override { Add("Leave"); }
    void MouseMove(int mx, int my) override {
        if (logMoves) Add("Move " + std::to_string(mx) + "," + std::to_string(my));
    }
    void MouseDownButton(int mx, int my, int button, int count) override {
        Add("Down " + std::to_string(mx) + "," + std::to_string(my) + " b" + std::to_string(button) + " c" +
            std::to_string(count) + (isOver ? " over" : ""));
    }
    void MouseUpButton(int mx, int my, int button, int count) override {
        Add("Up " + std::to_string(mx) + "," + std::to_string(my) + " b" + std::to_string(button) + " c" +
            std::to_string(count) + (isOver ? " over" : ""));
    }
    void MouseDrag(int mx, int my) override { Add("Drag " + std::to_string(mx) + "," + std::to_string(my)); }
    void MouseWheel(int delta) override { Add("Wheel " + std::to_string(delta)); }
    bool IsPointVisible(int, int) override { return pointVisible; }
    void AddedToManager(WidgetManager* m) override {
        Widget::AddedToManager(m);
        Add("Added");
    }
    void RemovedFromManager(WidgetManager* m) override {
        Widget::RemovedFromManager(m);
        Add("Removed");
    }
};

} // namespace Kivo::TestUtil
