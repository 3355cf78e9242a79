#pragma once

namespace Kivo {

// Told of a button's events with the button's id. No virtual destructor: owners
// derive from it and are never deleted through it.
class ButtonListener {
public:
    // clickCount 1 or 2 (double click); forwards to ButtonPress(id).
    virtual void ButtonPress(int id, int clickCount) { (void)clickCount; ButtonPress(id); }
    virtual void ButtonPress(int id) { (void)id; }
    // The click: the release happened over the button.
    virtual void ButtonDepress(int id) { (void)id; }
    // Once per tick while the button is held and the mouse is over it.
    virtual void ButtonDownTick(int id) { (void)id; }
    virtual void ButtonMouseEnter(int id) { (void)id; }
    virtual void ButtonMouseLeave(int id) { (void)id; }
    virtual void ButtonMouseMove(int id, int x, int y) { (void)id; (void)x; (void)y; }
};

} // namespace Kivo
