#pragma once

#include <climits>
#include <cstdint>
#include <vector>

#include "engine/widgets/ScreenChanges.h"
#include "engine/widgets/WidgetContainer.h"

namespace Kivo {

class Graphics;
class Image;
class KivoAppBase;

// A modal state saved by AddBaseModal and restored by RemoveBaseModal.
struct PreModalInfo {
    Widget* baseModalWidget = nullptr; // the widget made modal by this push
    Widget* prevBaseModalWidget = nullptr;
    Widget* prevFocusWidget = nullptr;
    WidgetFlagsMod prevBelowModalFlagsMod;
};

// The root of the widget tree. Routes mouse, key and focus input to widgets (hit test,
// capture, hover, focus, TAB), applies modality, and draws the dirty top-level widgets
// and the overlays they defer. Mouse coordinates reaching it are already remapped.
class WidgetManager : public WidgetContainer {
public:
    struct DeferredOverlay {
        Widget* widget = nullptr; // cleared once drawn
        int priority = 0;
    };

    Widget* ctrlTabWidget = nullptr; // receives the TAB character while Ctrl is held
    Image* screenImage = nullptr;    // set by the application
    Graphics* currentGraphics = nullptr; // only while DrawScreen runs
    KivoAppBase* application;
    Widget* dismissOnClickWidget = nullptr; // a press outside it removes it first
    std::vector<DeferredOverlay> deferredOverlays;
    int minDeferredPriority = INT_MAX; // INT_MAX: none pending
    bool hasFocus = true;              // the application window has the keyboard focus
    Widget* focusWidget = nullptr;
    Widget* captureWidget = nullptr;
    Widget* hoverWidget = nullptr;
    Widget* baseModalWidget = nullptr;
    WidgetFlagsMod lostFocusFlagsMod;
    WidgetFlagsMod belowModalFlagsMod;
    WidgetFlagsMod defaultBelowModalFlagsMod{0, WidgetFlag::Mouse | WidgetFlag::Focus};
    std::vector<PreModalInfo> modalStack; // newest last
    Rect mouseDestRect;
    Rect mouseSourceRect;
    bool mouseInWindow = false;
    int lastMouseX = 0;
    int lastMouseY = 0;
    int heldButtons = 0;     // 1 left, 2 right, 4 middle
    int physicalButtons = 0; // as pressed and released; cleared when the window loses focus
    int lastInputTick = 0;
    uint8_t keyStates[255] = {}; // 1 while that virtual key is down (Shift 16, Ctrl 17)
    int lastPressCode = 0;       // 1 left, -1 right, 2 middle
    int widgetFlags = WidgetFlag::Default;
    bool drawOnlyChanges = true; // false: every dirty widget is drawn whole
    bool checkChanges = false;   // each partly drawn frame is drawn whole too and compared
    int checkedFrames = 0;
    int changeMismatches = 0;
    // The last DrawScreen's changed screen areas (not overlapping); empty: nothing changed.
    std::vector<Rect> changedAreas;
    ScreenChanges screenChanges;
    const void* followedSurface = nullptr;
    uint32_t ownGraphicsMade = 0; // the screen's count after the last DrawScreen

    explicit WidgetManager(KivoAppBase* app);
    // Neither removes nor deletes the widgets still in the tree.
    ~WidgetManager() override;

    void DisableWidget(Widget* widget) override;
    void SetFocus(Widget* widget) override;

    // One tick: returns the manager's dirty mark.
    bool UpdateFrame();
    bool UpdateFrameF(float fraction);
    // Draws the dirty top-level widgets; false when nothing was drawn. On the software
    // display only the screen areas whose pixels change are drawn (changedAreas).
    bool DrawScreen();
    // Something drew on the screen since the last DrawScreen (debug overlays, a tool).
    bool ScreenDrawnElsewhere() const;
    // Draws one widget of the tree with its children and deferred overlays into the image,
    // at its place, as the screen would show it now: a picture that outlives the widget.
    // Outside the drawing pass; like every draw it may not move the random sequence.
    void DrawWidgetInto(Widget* widget, Image* target);

    // Input entries; each returns true. Click counts: 1 or 2 left, -1 or -2 right, 3 middle.
    bool MouseMove(int mouseX, int mouseY);
    bool MouseDrag(int mouseX, int mouseY);
    bool MouseDown(int mouseX, int mouseY, int clickCount);
    bool MouseUp(int mouseX, int mouseY, int clickCount);
    bool MouseExit();
    bool MouseWheel(int delta);
    bool KeyDown(int key);
    bool KeyUp(int key);
    bool KeyChar(char character);
    // The application window gained or lost the keyboard focus.
    void GotFocus();
    void LostFocus();

    void RemapMouse(int& mouseX, int& mouseY) const;
    // The inverse: the window point that RemapMouse takes to the given screen point
    // (exact whenever the window shows the screen at its size or larger).
    void UnmapMouse(int& mouseX, int& mouseY) const;
    void SetMouseRects(const Rect& destRect, const Rect& sourceRect);
    void ReleaseMouseCapture();

    void AddBaseModal(Widget* widget, const WidgetFlagsMod& belowFlagsMod);
    void AddBaseModal(Widget* widget);
    // Only when the newest modal entry was pushed for this widget.
    void RemoveBaseModal(Widget* widget);
    void SetBaseModal(Widget* widget, const WidgetFlagsMod& belowFlagsMod);

    int GetWidgetFlags() const;
    ModalFlags GetModalFlags() const;
    // The widget under the point, or null; a disabled widget swallows the point.
    Widget* GetWidgetAt(int pointX, int pointY, int* localX = nullptr, int* localY = nullptr);
    Widget* GetAnyWidgetAt(int pointX, int pointY, int* localX = nullptr, int* localY = nullptr);

    void DeferOverlay(Widget* widget, int overlayPriority);
    // Draws the pending overlays in ascending priority while the next is below maxPriority.
    void FlushDeferredOverlays(int maxPriority);
    void SetMousePosition(int mouseX, int mouseY);
    // Re-finds the hover widget after the tree, a visibility, a rectangle or an enabled state changed.
    void RehupMouse();

private:
    // One drawing of the given top-level widgets (in tree order) and their overlays into the target.
    void DrawPass(Image* target, const std::vector<Widget*>& drawn);
    Widget* GetWidgetAtHelper(WidgetContainer* container, int pointX, int pointY, int flags, int* localX,
                              int* localY);
    void EnterWidget(Widget* widget);
    void LeaveWidget(Widget* widget);
    void ClearHover();
    // Sends the widget the releases of the given button bits at the last mouse position.
    void DoMouseUps(Widget* widget, int buttons);
    // Drops the capture, sending the capture widget the releases of the held buttons.
    void DropCapture();
    void RemoveDismissOnClickWidget();
};

} // namespace Kivo
