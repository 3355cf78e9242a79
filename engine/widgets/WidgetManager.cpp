#include "engine/widgets/WidgetManager.h"

#include "engine/app/KivoAppBase.h"
#include "engine/display/DDImage.h"
#include "engine/foundation/MersenneTwister.h"
#include "engine/graphics/Graphics.h"
#include "engine/widgets/Widget.h"

#include <cstring>

namespace Kivo {

namespace {

int ButtonBit(int clickCount) {
    if (clickCount < 0) return 2;
    if (clickCount == 3) return 4;
    return 1;
}

} // namespace

WidgetManager::WidgetManager(KivoAppBase* app) : application(app) { manager = this; }

WidgetManager::~WidgetManager() = default;

// [Focus, hover, capture]

void WidgetManager::DisableWidget(Widget* widget) {
    if (widget == hoverWidget) ClearHover();
    if (widget == captureWidget) DropCapture();
    if (widget == focusWidget) {
        focusWidget = nullptr;
        widget->LostFocus();
    }
    if (widget == baseModalWidget) baseModalWidget = nullptr;
}

void WidgetManager::SetFocus(Widget* widget) {
    if (widget == focusWidget) return;
    if (Widget* old = focusWidget) {
        focusWidget = nullptr;
        old->LostFocus();
    }
    if (widget && widget->manager == this) {
        focusWidget = widget;
        if (hasFocus) widget->GotFocus();
    } else {
        focusWidget = nullptr;
    }
}

void WidgetManager::GotFocus() {
    if (hasFocus) return;
    hasFocus = true;
    if (focusWidget) focusWidget->GotFocus();
}

void WidgetManager::LostFocus() {
    if (!hasFocus) return;
    physicalButtons = 0;
    // Release every key still down so the focus widget sees the releases.
    for (int key = 0; key < 255; ++key)
        if (keyStates[key]) KeyUp(key);
    hasFocus = false;
    if (focusWidget) focusWidget->LostFocus();
}

void WidgetManager::EnterWidget(Widget* widget) {
    widget->isOver = true;
    widget->MouseEnter();
    if (widget->doFinger) widget->ShowFinger(true);
}

void WidgetManager::LeaveWidget(Widget* widget) {
    widget->isOver = false;
    widget->MouseLeave();
    if (widget->doFinger) widget->ShowFinger(false);
}

void WidgetManager::ClearHover() {
    if (Widget* old = hoverWidget) {
        hoverWidget = nullptr;
        LeaveWidget(old);
    }
}

void WidgetManager::DoMouseUps(Widget* widget, int buttons) {
    static constexpr int kBits[3] = {1, 2, 4};
    static constexpr int kCounts[3] = {1, -1, 3};
    for (int i = 0; i < 3; ++i) {
        if (!(buttons & kBits[i])) continue;
        widget->isDown = false;
        const Point abs = widget->GetAbsPos();
        widget->MouseUp(lastMouseX - abs.mX, lastMouseY - abs.mY, kCounts[i]);
    }
}

void WidgetManager::DropCapture() {
    Widget* widget = captureWidget;
    if (!widget) return;
    captureWidget = nullptr;
    const int buttons = heldButtons;
    heldButtons = 0;
    DoMouseUps(widget, buttons);
}

void WidgetManager::ReleaseMouseCapture() {
    if (captureWidget && heldButtons) DropCapture();
}

void WidgetManager::SetMousePosition(int mouseX, int mouseY) {
    const bool moved = mouseX != lastMouseX || mouseY != lastMouseY;
    lastMouseX = mouseX;
    lastMouseY = mouseY;
    int localX = 0;
    int localY = 0;
    Widget* widget = GetWidgetAt(mouseX, mouseY, &localX, &localY);
    if (widget == hoverWidget) {
        if (moved && widget) widget->MouseMove(localX, localY);
        return;
    }
    ClearHover();
    hoverWidget = widget;
    if (widget) {
        EnterWidget(widget);
        widget->MouseMove(localX, localY);
    }
}

void WidgetManager::RehupMouse() {
    if (captureWidget) {
        if (hoverWidget && GetWidgetAt(lastMouseX, lastMouseY) != captureWidget) ClearHover();
    } else if (mouseInWindow) {
        SetMousePosition(lastMouseX, lastMouseY);
    }
}

// [Hit test]

int WidgetManager::GetWidgetFlags() const { return hasFocus ? widgetFlags : lostFocusFlagsMod.Apply(widgetFlags); }

ModalFlags WidgetManager::GetModalFlags() const {
    ModalFlags flags;
    flags.overFlags = GetWidgetFlags();
    flags.underFlags = belowModalFlagsMod.Apply(flags.overFlags);
    flags.reachedBaseModal = baseModalWidget == nullptr;
    return flags;
}

Widget* WidgetManager::GetWidgetAtHelper(WidgetContainer* container, int pointX, int pointY, int flags, int* localX,
                                         int* localY) {
    flags = container->flagsMod.Apply(flags);
    bool belowModal = false;
    for (auto it = container->children.rbegin(); it != container->children.rend(); ++it) {
        Widget* child = *it;
        int childFlags = child->flagsMod.Apply(flags);
        if (belowModal) childFlags = belowModalFlagsMod.Apply(childFlags);
        if ((childFlags & WidgetFlag::Mouse) && child->visible) {
            const int childX = pointX - child->x;
            const int childY = pointY - child->y;
            if (Widget* found = GetWidgetAtHelper(child, childX, childY, childFlags, localX, localY)) return found;
            if (child->mouseVisible && child->GetInsetRect().Contains(pointX, pointY) &&
                child->IsPointVisible(childX, childY)) {
                if (localX) *localX = childX;
                if (localY) *localY = childY;
                return child;
            }
        }
        if (child == baseModalWidget) belowModal = true;
    }
    return nullptr;
}

Widget* WidgetManager::GetAnyWidgetAt(int pointX, int pointY, int* localX, int* localY) {
    return GetWidgetAtHelper(this, pointX, pointY, GetWidgetFlags(), localX, localY);
}

Widget* WidgetManager::GetWidgetAt(int pointX, int pointY, int* localX, int* localY) {
    Widget* widget = GetAnyWidgetAt(pointX, pointY, localX, localY);
    return widget && widget->disabled ? nullptr : widget;
}

// [Mouse and keys]

bool WidgetManager::MouseMove(int mouseX, int mouseY) {
    lastInputTick = updateCount;
    if (heldButtons) return MouseDrag(mouseX, mouseY);
    mouseInWindow = true;
    SetMousePosition(mouseX, mouseY);
    return true;
}

bool WidgetManager::MouseDrag(int mouseX, int mouseY) {
    lastInputTick = updateCount;
    mouseInWindow = true;
    lastMouseX = mouseX;
    lastMouseY = mouseY;
    if (hoverWidget && hoverWidget != captureWidget) ClearHover();
    if (!captureWidget) return true;
    const Point abs = captureWidget->GetAbsPos();
    captureWidget->MouseDrag(mouseX - abs.mX, mouseY - abs.mY);
    // The drag may have taken the widget out of the tree.
    if (!captureWidget) return true;
    // A held widget is over only while the mouse is over it.
    if (GetWidgetAt(mouseX, mouseY) == captureWidget) {
        if (!hoverWidget) {
            hoverWidget = captureWidget;
            EnterWidget(captureWidget);
        }
    } else {
        ClearHover();
    }
    return true;
}

void WidgetManager::RemoveDismissOnClickWidget() {
    Widget* widget = dismissOnClickWidget;
    dismissOnClickWidget = nullptr;
    if (widget && widget->parent) widget->parent->RemoveWidget(widget);
}

bool WidgetManager::MouseDown(int mouseX, int mouseY, int clickCount) {
    lastInputTick = updateCount;
    const int bit = ButtonBit(clickCount);
    physicalButtons |= bit;
    SetMousePosition(mouseX, mouseY);
    if (dismissOnClickWidget && !dismissOnClickWidget->Contains(mouseX, mouseY)) RemoveDismissOnClickWidget();

    Widget* target = nullptr;
    int localX = 0;
    int localY = 0;
    if (captureWidget) {
        target = captureWidget;
        const Point abs = target->GetAbsPos();
        localX = mouseX - abs.mX;
        localY = mouseY - abs.mY;
    } else {
        target = GetWidgetAt(mouseX, mouseY, &localX, &localY);
    }
    lastPressCode = clickCount < 0 ? -1 : clickCount == 3 ? 2 : 1;
    heldButtons |= bit;
    captureWidget = target;
    if (target) {
        if (target->WantsFocus()) SetFocus(target);
        target->isDown = true;
        target->MouseDown(localX, localY, clickCount);
    }
    return true;
}

bool WidgetManager::MouseUp(int mouseX, int mouseY, int clickCount) {
    lastInputTick = updateCount;
    const int bit = ButtonBit(clickCount);
    physicalButtons &= ~bit;
    if (captureWidget && (heldButtons & bit)) {
        heldButtons &= ~bit;
        Widget* widget = captureWidget;
        if (!heldButtons) captureWidget = nullptr;
        widget->isDown = false;
        const Point abs = widget->GetAbsPos();
        widget->MouseUp(mouseX - abs.mX, mouseY - abs.mY, clickCount);
    } else {
        heldButtons &= ~bit;
    }
    SetMousePosition(mouseX, mouseY);
    return true;
}

bool WidgetManager::MouseExit() {
    lastInputTick = updateCount;
    mouseInWindow = false;
    ClearHover();
    return true;
}

bool WidgetManager::MouseWheel(int delta) {
    lastInputTick = updateCount;
    if (focusWidget) focusWidget->MouseWheel(delta);
    return true;
}

bool WidgetManager::KeyDown(int key) {
    lastInputTick = updateCount;
    if (key >= 0 && key < 255) keyStates[key] = 1;
    if (focusWidget) focusWidget->KeyDown(key);
    return true;
}

bool WidgetManager::KeyUp(int key) {
    lastInputTick = updateCount;
    if (key >= 0 && key < 255) keyStates[key] = 0;
    if (key == 9 && keyStates[17]) return true;
    if (focusWidget) focusWidget->KeyUp(key);
    return true;
}

bool WidgetManager::KeyChar(char character) {
    lastInputTick = updateCount;
    if (character == '\t' && keyStates[17]) {
        if (ctrlTabWidget) ctrlTabWidget->KeyChar(character);
        return true;
    }
    if (focusWidget) focusWidget->KeyChar(character);
    return true;
}

void WidgetManager::RemapMouse(int& mouseX, int& mouseY) const {
    if (mouseSourceRect.mWidth > 0)
        mouseX = (mouseX - mouseSourceRect.mX) * mouseDestRect.mWidth / mouseSourceRect.mWidth + mouseDestRect.mX;
    if (mouseSourceRect.mHeight > 0)
        mouseY =
            (mouseY - mouseSourceRect.mY) * mouseDestRect.mHeight / mouseSourceRect.mHeight + mouseDestRect.mY;
}

namespace {

// The smallest window offset whose scaled image reaches the screen offset: rounding
// up undoes the division's rounding down.
int UnmapAxis(int screen, int destStart, int destSize, int sourceStart, int sourceSize) {
    if (destSize <= 0 || sourceSize <= 0) return screen;
    const long long scaled = (long long)(screen - destStart) * sourceSize;
    const long long offset = scaled >= 0 ? (scaled + destSize - 1) / destSize : -((-scaled) / destSize);
    return int(offset) + sourceStart;
}

} // namespace

void WidgetManager::UnmapMouse(int& mouseX, int& mouseY) const {
    if (mouseSourceRect.mWidth > 0)
        mouseX = UnmapAxis(mouseX, mouseDestRect.mX, mouseDestRect.mWidth, mouseSourceRect.mX, mouseSourceRect.mWidth);
    if (mouseSourceRect.mHeight > 0)
        mouseY = UnmapAxis(mouseY, mouseDestRect.mY, mouseDestRect.mHeight, mouseSourceRect.mY, mouseSourceRect.mHeight);
}

void WidgetManager::SetMouseRects(const Rect& destRect, const Rect& sourceRect) {
    mouseDestRect = destRect;
    mouseSourceRect = sourceRect;
    width = destRect.mWidth + 2 * destRect.mX;
    height = destRect.mHeight + 2 * destRect.mY;
}

// [Modality]

void WidgetManager::AddBaseModal(Widget* widget, const WidgetFlagsMod& belowFlagsMod) {
    modalStack.push_back(PreModalInfo{widget, baseModalWidget, focusWidget, belowModalFlagsMod});
    SetBaseModal(widget, belowFlagsMod);
}

void WidgetManager::AddBaseModal(Widget* widget) { AddBaseModal(widget, defaultBelowModalFlagsMod); }

void WidgetManager::SetBaseModal(Widget* widget, const WidgetFlagsMod& belowFlagsMod) {
    baseModalWidget = widget;
    belowModalFlagsMod = belowFlagsMod;
    if (belowFlagsMod.removeFlags & WidgetFlag::Mouse) {
        if (hoverWidget && IsBelow(hoverWidget, widget)) ClearHover();
        if (captureWidget && IsBelow(captureWidget, widget)) DropCapture();
    }
    if ((belowFlagsMod.removeFlags & WidgetFlag::Focus) && focusWidget && IsBelow(focusWidget, widget)) {
        Widget* old = focusWidget;
        focusWidget = nullptr;
        old->LostFocus();
    }
}

void WidgetManager::RemoveBaseModal(Widget* widget) {
    if (modalStack.empty() || modalStack.back().baseModalWidget != widget) return;
    // An entry whose previous base modal widget has left the tree pops the one under it too.
    while (!modalStack.empty()) {
        const PreModalInfo info = modalStack.back();
        SetBaseModal(info.prevBaseModalWidget, info.prevBelowModalFlagsMod);
        if (!focusWidget && info.prevFocusWidget) {
            focusWidget = info.prevFocusWidget;
            focusWidget->GotFocus();
        }
        modalStack.pop_back();
        if (info.prevBaseModalWidget) break;
    }
}

// [Update and drawing]

bool WidgetManager::UpdateFrame() {
    ModalFlags flags = GetModalFlags();
    ++updateCount;
    lastUpdateTick = updateCount;
    UpdateAll(flags);
    return dirty;
}

bool WidgetManager::UpdateFrameF(float fraction) {
    ModalFlags flags = GetModalFlags();
    UpdateFAll(flags, fraction);
    return dirty;
}

void WidgetManager::DrawPass(Image* target, const std::vector<Widget*>& drawn) {
    ModalFlags flags = GetModalFlags();
    minDeferredPriority = INT_MAX;
    deferredOverlays.clear();
    Graphics g(target);
    currentGraphics = &g;
    Graphics screen(g);
    screen.Translate(-mouseDestRect.mX, -mouseDestRect.mY);
    const bool is3D = application && application->Is3DAccelerated();
    auto next = drawn.begin();
    for (Widget* child : children) {
        if (child == baseModalWidget) flags.reachedBaseModal = true;
        if (next == drawn.end() || child != *next) continue;
        ++next;
        Graphics childGraphics(screen);
        childGraphics.Translate(child->x, child->y);
        childGraphics.SetFastStretch(!is3D);
        childGraphics.SetLinearBlend(is3D);
        child->DrawAll(flags, &childGraphics);
    }
    FlushDeferredOverlays(INT_MAX);
    currentGraphics = nullptr;
}

namespace {

// The screen surface's rows, to set a picture aside and compare it.
std::vector<uint8_t> SurfacePicture(DDImage* image) {
    Platform::Surface* surface = image ? image->GetSurface() : nullptr;
    Platform::SurfaceDesc desc;
    if (!surface || surface->Lock(desc, Platform::DDLOCK_WAIT | Platform::DDLOCK_READONLY) != Platform::DD_OK) return {};
    const auto* pixels = static_cast<const uint8_t*>(desc.pixels);
    std::vector<uint8_t> picture(pixels, pixels + size_t(desc.pitch) * size_t(desc.height));
    surface->Unlock();
    return picture;
}

void RestoreSurfacePicture(DDImage* image, const std::vector<uint8_t>& picture) {
    Platform::Surface* surface = image ? image->GetSurface() : nullptr;
    Platform::SurfaceDesc desc;
    if (!surface || surface->Lock(desc, Platform::DDLOCK_WAIT) != Platform::DD_OK) return;
    if (picture.size() == size_t(desc.pitch) * size_t(desc.height))
        std::memcpy(desc.pixels, picture.data(), picture.size());
    surface->Unlock();
}

} // namespace

bool WidgetManager::ScreenDrawnElsewhere() const { return screenImage && screenImage->mGraphicsMade != ownGraphicsMade; }

bool WidgetManager::DrawScreen() {
    std::vector<Widget*> drawn;
    for (Widget* child : children)
        if (child->dirty && child->visible) drawn.push_back(child);
    bool anyDirty = !drawn.empty();
    for (Widget* child : children) anyDirty = anyDirty || child->dirty;
    changedAreas.clear();
    if (!anyDirty) {
        minDeferredPriority = INT_MAX;
        deferredOverlays.clear();
        return false;
    }
    DDImage* surfaceImage = dynamic_cast<DDImage*>(screenImage);
    const bool is3D = application && application->Is3DAccelerated();
    // Only the screen surface of the software display is followed call by call.
    const bool followed = drawOnlyChanges && surfaceImage && !is3D && !surfaceImage->mNoSoftwareAccess;
    std::vector<Rect> changes{Rect(0, 0, screenImage ? screenImage->mWidth : 0, screenImage ? screenImage->mHeight : 0)};
    // A new surface under the screen picture starts from nothing known.
    Platform::Surface* surface = followed ? surfaceImage->GetSurface() : nullptr;
    if (surface != followedSurface || ScreenDrawnElsewhere()) screenChanges.Forget();
    followedSurface = surface;
    if (followed) {
        screenChanges.BeginRecord(screenImage);
        DrawPass(&screenChanges, drawn);
        changes = screenChanges.TakeChanges();
    } else {
        screenChanges.Forget();
    }

    const bool locked = surfaceImage && surfaceImage->LockSurface();
    const bool whole = !followed || screenChanges.WholeScreen(changes);
    std::vector<uint8_t> before;
    if (checkChanges && followed && !whole) before = SurfacePicture(surfaceImage);
    if (whole) {
        DrawPass(screenImage, drawn);
    } else if (!changes.empty()) {
        screenChanges.BeginFilter(screenImage, changes);
        // The recorded calls stand for the drawing run again, where they can.
        if (!screenChanges.Replay()) DrawPass(&screenChanges, drawn);
    }
    if (!before.empty()) {
        // Drawn again whole from the same picture: the two must not differ in a pixel.
        const std::vector<uint8_t> partly = SurfacePicture(surfaceImage);
        RestoreSurfacePicture(surfaceImage, before);
        DrawPass(screenImage, drawn);
        ++checkedFrames;
        if (SurfacePicture(surfaceImage) != partly) ++changeMismatches;
    }
    if (locked) surfaceImage->UnlockSurface();
    for (Widget* child : drawn) child->dirty = false;
    changedAreas = std::move(changes);
    ownGraphicsMade = screenImage ? screenImage->mGraphicsMade : 0;
    return !drawn.empty();
}

void WidgetManager::DrawWidgetInto(Widget* widget, Image* target) {
    if (!widget || !target) return;
    SetRandomAllowed(false);
    // A drawing pass may be under way (a draw that pops a screen): its overlays wait.
    Graphics* const outerGraphics = currentGraphics;
    std::vector<DeferredOverlay> outerOverlays;
    outerOverlays.swap(deferredOverlays);
    const int outerMinimum = minDeferredPriority;
    minDeferredPriority = INT_MAX;

    ModalFlags flags = GetModalFlags();
    Graphics g(target);
    currentGraphics = &g;
    const bool is3D = application && application->Is3DAccelerated();
    int x = widget->x, y = widget->y;
    for (const WidgetContainer* p = widget->parent; p && p != this; p = p->parent)
        if (const auto* above = dynamic_cast<const Widget*>(p)) x += above->x, y += above->y;
    {
        Graphics widgetGraphics(g);
        widgetGraphics.Translate(x, y);
        widgetGraphics.SetFastStretch(!is3D);
        widgetGraphics.SetLinearBlend(is3D);
        const bool wasDirty = widget->dirty;
        widget->DrawAll(flags, &widgetGraphics);
        widget->dirty = wasDirty;
    }
    FlushDeferredOverlays(INT_MAX);

    currentGraphics = outerGraphics;
    deferredOverlays.swap(outerOverlays);
    minDeferredPriority = outerMinimum;
    SetRandomAllowed(true);
}

void WidgetManager::DeferOverlay(Widget* widget, int overlayPriority) {
    deferredOverlays.push_back(DeferredOverlay{widget, overlayPriority});
    if (overlayPriority < minDeferredPriority) minDeferredPriority = overlayPriority;
}

void WidgetManager::FlushDeferredOverlays(int maxPriority) {
    const bool is3D = application && application->Is3DAccelerated();
    for (;;) {
        const int current = minDeferredPriority;
        int next = INT_MAX;
        // By index: an overlay may defer more while it draws.
        for (size_t i = 0; i < deferredOverlays.size(); ++i) {
            Widget* widget = deferredOverlays[i].widget;
            if (!widget) continue;
            const int overlayPriority = deferredOverlays[i].priority;
            if (overlayPriority == current) {
                deferredOverlays[i].widget = nullptr;
                if (!currentGraphics) continue;
                Graphics g(*currentGraphics);
                g.Translate(-mouseDestRect.mX, -mouseDestRect.mY);
                g.Translate(widget->x, widget->y);
                g.SetFastStretch(!is3D);
                g.SetLinearBlend(is3D);
                widget->DrawOverlayAtPriority(&g, overlayPriority);
            } else if (overlayPriority < next) {
                next = overlayPriority;
            }
        }
        minDeferredPriority = next;
        if (next == INT_MAX) {
            deferredOverlays.clear();
            return;
        }
        if (next >= maxPriority) return;
    }
}

} // namespace Kivo
