#pragma once

#include <functional>
#include <list>

#include "engine/graphics/Rect.h"

namespace Kivo {

class Graphics;
class Widget;
class WidgetManager;

// Bits of the walk flags: which walks a container takes part in.
namespace WidgetFlag {
inline constexpr int Update = 1;
inline constexpr int MarkDirty = 2; // mark dirty on every update walk
inline constexpr int Draw = 4;
inline constexpr int Clip = 8;
inline constexpr int Mouse = 16; // can be hit
inline constexpr int Focus = 32; // may keep the keyboard focus
inline constexpr int Default = Update | Draw | Clip | Mouse | Focus;
} // namespace WidgetFlag

// Bits added to and then removed from a set of walk flags.
struct WidgetFlagsMod {
    int addFlags = 0;
    int removeFlags = 0;

    constexpr int Apply(int flags) const { return (flags | addFlags) & ~removeFlags; }
    constexpr bool operator==(const WidgetFlagsMod& other) const = default;
};

// Handed down the update and draw walks: everything visited before the base modal
// widget uses underFlags, the base modal widget and everything after it overFlags.
struct ModalFlags {
    int overFlags = WidgetFlag::Default;
    int underFlags = WidgetFlag::Default;
    bool reachedBaseModal = true;

    int GetFlags() const { return reachedBaseModal ? overFlags : underFlags; }
};

// The base of the widget tree: the manager and every widget. Holds the children in
// ascending z order (bottom first), runs the update and draw walks, and spreads dirty
// marks among the manager's direct children. Children are borrowed, never owned,
// unless RemoveAllWidgets is asked to delete them.
class WidgetContainer {
public:
    std::list<Widget*> children;
    WidgetManager* manager = nullptr;
    WidgetContainer* parent = nullptr;
    bool updateIteratorModified = false;
    std::list<Widget*>::iterator updateIterator = children.end();
    int lastUpdateTick = 0;
    int updateCount = 0; // on the manager: the tick counter of the whole tree
    bool dirty = false;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool hasAlpha = false; // translucent: marking it dirty redraws what lies under it
    bool clip = true;
    WidgetFlagsMod flagsMod;
    int priority = 0; // pending overlays below this priority are drawn before this container
    int zOrder = 0;

    WidgetContainer() = default;
    WidgetContainer(const WidgetContainer&) = delete;
    WidgetContainer& operator=(const WidgetContainer&) = delete;
    // Releases the list only: children are neither removed nor deleted.
    virtual ~WidgetContainer();

    virtual Rect GetRect() const { return Rect(x, y, width, height); }
    virtual bool Intersects(const WidgetContainer* other) const;
    virtual void AddWidget(Widget* widget);
    // False when the widget is not a direct child.
    virtual bool RemoveWidget(Widget* widget);
    virtual bool HasWidget(const Widget* widget) const;
    virtual void DisableWidget(Widget* widget);
    virtual void RemoveAllWidgets(bool doDelete = false, bool recursive = false);
    virtual void SetFocus(Widget* widget);
    // Whether a comes before b in drawing order within this subtree.
    virtual bool IsBelow(const Widget* a, const Widget* b) const;
    virtual void MarkAllDirty();
    virtual bool BringToFront(Widget* widget);
    virtual bool BringToBack(Widget* widget);
    virtual bool PutBehind(Widget* widget, Widget* reference);
    virtual bool PutInFront(Widget* widget, Widget* reference);
    // Position in screen coordinates.
    virtual Point GetAbsPos() const;
    virtual void MarkDirtyChild(WidgetContainer* child);
    virtual void MarkDirty();
    virtual void MarkDirtyFullChild(WidgetContainer* child);
    // Also redraws what lies under this container.
    virtual void MarkDirtyFull();
    virtual void AddedToManager(WidgetManager* theManager);
    virtual void RemovedFromManager(WidgetManager* theManager);
    // Once per manager tick; overrides call the base first.
    virtual void Update();
    virtual void UpdateAll(ModalFlags& modalFlags);
    virtual void UpdateF(float fraction);
    virtual void UpdateFAll(ModalFlags& modalFlags, float fraction);
    // g is translated to this container's origin.
    virtual void Draw(Graphics* g);
    virtual void DrawAll(ModalFlags& modalFlags, Graphics* g);
    virtual void SysColorChangedAll();
    virtual void SysColorChanged();

protected:
    // Keeps the list sorted by zOrder; start is where the search begins.
    void InsertByZOrder(std::list<Widget*>::iterator start, Widget* widget);
    // Erases a child, moving the update walk on when it pointed at the child.
    void EraseChild(std::list<Widget*>::iterator where);
    // Takes a child out and inserts it again by its zOrder, searching from the place `start`
    // gives once it is out, then tells it; false when the widget is no child.
    bool MoveChild(Widget* widget, const std::function<std::list<Widget*>::iterator()>& start);
};

} // namespace Kivo
