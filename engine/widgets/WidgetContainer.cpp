#include "engine/widgets/WidgetContainer.h"

#include <algorithm>
#include <iterator>

#include "engine/graphics/Graphics.h"
#include "engine/widgets/Widget.h"
#include "engine/widgets/WidgetManager.h"

namespace Kivo {

namespace {

// Restores both flag words on every way out of a walk; reachedBaseModal stays as the walk left it.
class ModalFlagsSaver {
public:
    explicit ModalFlagsSaver(ModalFlags& flags) : flags(flags), over(flags.overFlags), under(flags.underFlags) {}
    ~ModalFlagsSaver() {
        flags.overFlags = over;
        flags.underFlags = under;
    }
    ModalFlagsSaver(const ModalFlagsSaver&) = delete;
    ModalFlagsSaver& operator=(const ModalFlagsSaver&) = delete;

private:
    ModalFlags& flags;
    int over;
    int under;
};

void ApplyMod(ModalFlags& flags, const WidgetFlagsMod& mod) {
    flags.overFlags = mod.Apply(flags.overFlags);
    flags.underFlags = mod.Apply(flags.underFlags);
}

// 0: neither found, 1: a first, 2: b first.
int FindFirst(const WidgetContainer& container, const Widget* a, const Widget* b) {
    for (const Widget* child : container.children) {
        if (child == a) return 1;
        if (child == b) return 2;
        if (const int found = FindFirst(*child, a, b)) return found;
    }
    return 0;
}

} // namespace

WidgetContainer::~WidgetContainer() = default;

bool WidgetContainer::Intersects(const WidgetContainer* other) const { return GetRect().Intersects(other->GetRect()); }

void WidgetContainer::AddWidget(Widget* widget) {
    if (HasWidget(widget)) return;
    InsertByZOrder(children.end(), widget);
    widget->manager = manager;
    widget->parent = this;
    if (manager) {
        widget->AddedToManager(manager);
        widget->MarkDirtyFull();
        manager->RehupMouse();
    }
    MarkDirty();
}

bool WidgetContainer::RemoveWidget(Widget* widget) {
    auto it = std::find(children.begin(), children.end(), widget);
    if (it == children.end()) return false;
    widget->RemovedFromTree();
    widget->parent = nullptr;
    // The detaching code may have reordered the list.
    it = std::find(children.begin(), children.end(), widget);
    if (it != children.end()) EraseChild(it);
    return true;
}

bool WidgetContainer::HasWidget(const Widget* widget) const {
    return std::find(children.begin(), children.end(), widget) != children.end();
}

void WidgetContainer::DisableWidget(Widget*) {}

void WidgetContainer::RemoveAllWidgets(bool doDelete, bool recursive) {
    while (!children.empty()) {
        Widget* child = children.front();
        RemoveWidget(child);
        if (recursive) child->RemoveAllWidgets(doDelete, recursive);
        if (doDelete) delete child;
    }
}

void WidgetContainer::SetFocus(Widget*) {}

bool WidgetContainer::IsBelow(const Widget* a, const Widget* b) const { return FindFirst(*this, a, b) == 1; }

void WidgetContainer::MarkAllDirty() {
    MarkDirty();
    for (Widget* child : children) {
        child->dirty = true;
        child->MarkAllDirty();
    }
}

bool WidgetContainer::MoveChild(Widget* widget, const std::function<std::list<Widget*>::iterator()>& start) {
    auto it = std::find(children.begin(), children.end(), widget);
    if (it == children.end()) return false;
    EraseChild(it);
    InsertByZOrder(start(), widget);
    widget->OnZOrderChanged();
    return true;
}

bool WidgetContainer::BringToFront(Widget* widget) {
    return MoveChild(widget, [this] { return children.end(); });
}

bool WidgetContainer::BringToBack(Widget* widget) {
    return MoveChild(widget, [this] { return children.begin(); });
}

bool WidgetContainer::PutBehind(Widget* widget, Widget* reference) {
    return MoveChild(widget, [this, reference] { return std::find(children.begin(), children.end(), reference); });
}

bool WidgetContainer::PutInFront(Widget* widget, Widget* reference) {
    return MoveChild(widget, [this, reference] {
        auto start = std::find(children.begin(), children.end(), reference);
        if (start != children.end()) ++start;
        return start;
    });
}

Point WidgetContainer::GetAbsPos() const {
    if (!parent) return Point{x, y};
    const Point p = parent->GetAbsPos();
    return Point{p.mX + x, p.mY + y};
}

void WidgetContainer::MarkDirtyChild(WidgetContainer* child) {
    if (child->dirty) return;
    MarkDirty();
    child->dirty = true;
    // Overlap spreading happens only among the manager's direct children.
    if (parent) return;
    if (child->hasAlpha) {
        MarkDirtyFullChild(child);
        return;
    }
    bool passed = false;
    for (Widget* sibling : children) {
        if (sibling == child) {
            passed = true;
        } else if (passed && sibling->visible && sibling->Intersects(child)) {
            MarkDirtyChild(sibling);
        }
    }
}

void WidgetContainer::MarkDirty() {
    if (parent)
        parent->MarkDirtyChild(this);
    else
        dirty = true;
}

void WidgetContainer::MarkDirtyFullChild(WidgetContainer* child) {
    MarkDirtyFull();
    child->dirty = true;
    if (parent) return;
    auto it = std::find(children.begin(), children.end(), child);
    if (it == children.end()) return;

    const Rect area = child->GetRect().Intersection(Rect(0, 0, width, height));
    for (auto below = std::make_reverse_iterator(it); below != children.rend(); ++below) {
        Widget* sibling = *below;
        if (!sibling->visible) continue;
        if (!sibling->hasTransparencies && !sibling->hasAlpha && sibling->Contains(area.mX, area.mY) &&
            sibling->Contains(area.mX + area.mWidth - 1, area.mY + area.mHeight - 1)) {
            // An opaque sibling covers the whole area: nothing further down shows through.
            sibling->MarkDirty();
            break;
        }
        if (sibling->Intersects(child)) MarkDirtyChild(sibling);
    }
    for (; it != children.end(); ++it)
        if ((*it)->visible && (*it)->Intersects(child)) MarkDirtyChild(*it);
}

void WidgetContainer::MarkDirtyFull() {
    if (parent)
        parent->MarkDirtyFullChild(this);
    else
        dirty = true;
}

void WidgetContainer::AddedToManager(WidgetManager* theManager) {
    for (Widget* child : children) {
        child->manager = theManager;
        child->AddedToManager(theManager);
        MarkDirty();
    }
}

void WidgetContainer::RemovedFromManager(WidgetManager* theManager) {
    for (Widget* child : children) {
        // A child already detached on its own (RemovedFromTree runs depth first) is told once only.
        if (!child->manager) continue;
        theManager->DisableWidget(child);
        child->RemovedFromManager(theManager);
        child->manager = nullptr;
    }
    if (theManager->dismissOnClickWidget == this) theManager->dismissOnClickWidget = nullptr;
}

void WidgetContainer::Update() { ++updateCount; }

void WidgetContainer::UpdateAll(ModalFlags& modalFlags) {
    ModalFlagsSaver saver(modalFlags);
    ApplyMod(modalFlags, flagsMod);
    const int flags = modalFlags.GetFlags();
    if (flags & WidgetFlag::MarkDirty) MarkDirty();
    if (!manager) return;
    if ((flags & WidgetFlag::Update) && lastUpdateTick != manager->updateCount) {
        lastUpdateTick = manager->updateCount;
        Update();
    }
    // Update may have taken this container out of the tree.
    if (!manager) return;
    updateIterator = children.begin();
    while (updateIterator != children.end()) {
        updateIteratorModified = false;
        Widget* child = *updateIterator;
        if (child == manager->baseModalWidget) modalFlags.reachedBaseModal = true;
        child->UpdateAll(modalFlags);
        // A removal or move during the child's walk has already advanced the iterator.
        if (!updateIteratorModified) ++updateIterator;
        if (!manager) break;
    }
    updateIteratorModified = true;
}

void WidgetContainer::UpdateF(float) {}

void WidgetContainer::UpdateFAll(ModalFlags& modalFlags, float fraction) {
    ModalFlagsSaver saver(modalFlags);
    ApplyMod(modalFlags, flagsMod);
    if (modalFlags.GetFlags() & WidgetFlag::Update) UpdateF(fraction);
    if (!manager) return;
    updateIterator = children.begin();
    while (updateIterator != children.end()) {
        updateIteratorModified = false;
        Widget* child = *updateIterator;
        if (child == manager->baseModalWidget) modalFlags.reachedBaseModal = true;
        child->UpdateFAll(modalFlags, fraction);
        if (!updateIteratorModified) ++updateIterator;
        if (!manager) break;
    }
    updateIteratorModified = true;
}

void WidgetContainer::Draw(Graphics*) {}

void WidgetContainer::DrawAll(ModalFlags& modalFlags, Graphics* g) {
    if (manager && manager->minDeferredPriority < priority) manager->FlushDeferredOverlays(priority);
    ModalFlagsSaver saver(modalFlags);
    ApplyMod(modalFlags, flagsMod);
    const int flags = modalFlags.GetFlags();
    if (clip && (flags & WidgetFlag::Clip)) g->ClipRect(0, 0, width, height);
    if (children.empty()) {
        if (flags & WidgetFlag::Draw) Draw(g);
        return;
    }
    if (flags & WidgetFlag::Draw) {
        GraphicsStateScope scope(*g);
        Draw(g);
    }
    for (Widget* child : children) {
        if (!child->visible) continue;
        if (manager && child == manager->baseModalWidget) modalFlags.reachedBaseModal = true;
        Graphics childGraphics(*g);
        childGraphics.Translate(child->x, child->y);
        child->DrawAll(modalFlags, &childGraphics);
        child->dirty = false;
    }
}

void WidgetContainer::SysColorChangedAll() {
    SysColorChanged();
    for (Widget* child : children) child->SysColorChangedAll();
}

void WidgetContainer::SysColorChanged() {}

void WidgetContainer::InsertByZOrder(std::list<Widget*>::iterator start, Widget* widget) {
    auto it = start;
    while (it != children.end() && (*it)->zOrder < widget->zOrder) ++it;
    if (it != children.end() && (it == children.begin() || (*std::prev(it))->zOrder <= widget->zOrder)) {
        children.insert(it, widget);
        return;
    }
    while (it != children.begin() && (*std::prev(it))->zOrder > widget->zOrder) --it;
    children.insert(it, widget);
}

void WidgetContainer::EraseChild(std::list<Widget*>::iterator where) {
    if (where == updateIterator) {
        ++updateIterator;
        updateIteratorModified = true;
    }
    children.erase(where);
}

} // namespace Kivo
