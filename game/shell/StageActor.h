#pragma once

#include <string>
#include <utility>

namespace Kivo {
class Widget;
}

namespace GameTheater {

class StageListener;

// One entry of the stage's stack: a name, the screen's widget and the listener
// told about it, none of them owned. Copied freely.
class StageActor {
public:
    StageActor() = default;
    StageActor(std::string name, Kivo::Widget* widget, StageListener* listener, bool exclusive)
        : mName(std::move(name)), mWidget(widget), mListener(listener), mExclusive(exclusive) {}

    std::string GetName() const { return mName; }
    void SetName(const std::string& name) { mName = name; }
    Kivo::Widget* GetWidget() const { return mWidget; }
    void SetWidget(Kivo::Widget* widget) { mWidget = widget; }
    StageListener* GetListener() const { return mListener; }
    void SetListener(StageListener* listener) { mListener = listener; }
    bool IsExclusive() const { return mExclusive; }
    void SetExclusive(bool exclusive) { mExclusive = exclusive; }

private:
    std::string mName;
    Kivo::Widget* mWidget = nullptr;
    StageListener* mListener = nullptr;
    bool mExclusive = false; // hides every widget below it while it is on the stack
};

} // namespace GameTheater
