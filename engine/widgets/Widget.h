#pragma once

#include <string>
#include <vector>

#include "engine/foundation/Color.h"
#include "engine/widgets/WidgetContainer.h"

namespace Kivo {

class Font;
class Image;

struct Insets {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// The base of every element on screen: visibility, disabled state, focus, hover and
// press state (both kept by the manager), a colour table, hit insets, tab neighbours
// and the default input behaviour. Mouse points reach the hooks in the widget's own
// coordinates. A widget may be deleted once it has left the tree, never while in it.
class Widget : public WidgetContainer {
public:
    bool visible = true;
    bool mouseVisible = true; // the widget itself can be hit (its children regardless)
    bool disabled = false;
    bool hasFocus = false;
    bool isDown = false;
    bool isOver = false;
    bool hasTransparencies = false; // never counts as covering what lies below
    std::vector<Color> colors;
    Insets insets;
    bool doFinger = false; // the hand cursor while hovered
    bool wantsFocus = false;
    Widget* tabPrev = nullptr;
    Widget* tabNext = nullptr;

    Widget() = default;
    ~Widget() override;

    // Called after the widget was moved in its parent's z order.
    virtual void OnZOrderChanged() {}
    virtual void SetVisible(bool isVisible);
    // rgba: count entries of {r, g, b, a}; rgb: count entries of {r, g, b} (alpha 255).
    virtual void SetColorsRgba(const int (*rgba)[4], int count);
    virtual void SetColorsRgb(const int (*rgb)[3], int count);
    // Grows the table with opaque black as needed.
    virtual void SetColor(int index, const Color& color);
    virtual Color GetColorOr(int index, const Color& fallback) const;
    // Opaque black beyond the table.
    virtual const Color& GetColor(int index) const;
    virtual void SetDisabled(bool isDisabled);
    virtual void ShowFinger(bool on);
    virtual void Resize(const Rect& rect);
    virtual void Resize(int newX, int newY, int newWidth, int newHeight);
    virtual void Move(int newX, int newY);
    virtual bool WantsFocus() { return wantsFocus; }
    virtual void DrawOverlayAtPriority(Graphics* g, int overlayPriority);
    virtual void DrawOverlay(Graphics* g);
    virtual void GotFocus();
    virtual void LostFocus();
    virtual void KeyChar(char character);
    // TAB moves the focus to tabNext, Shift+TAB to tabPrev.
    virtual void KeyDown(int key);
    virtual void KeyUp(int key);
    virtual void MouseEnter();
    virtual void MouseLeave();
    virtual void MouseMove(int mouseX, int mouseY);
    // button: 0 left, 1 right, 2 middle; count 1 or 2 (double click).
    virtual void MouseDownButton(int mouseX, int mouseY, int button, int clickCount);
    // clickCount as the manager passes it: 1 or 2 left, -1 or -2 right, 3 middle.
    virtual void MouseDown(int mouseX, int mouseY, int clickCount);
    virtual void MouseUpButton(int mouseX, int mouseY, int button, int clickCount);
    virtual void MouseUp(int mouseX, int mouseY, int clickCount);
    virtual void MouseUpAt(int mouseX, int mouseY);
    virtual void MouseDrag(int mouseX, int mouseY);
    virtual void MouseWheel(int delta);
    virtual bool IsPointVisible(int mouseX, int mouseY);

    // Text helpers drawing through g with its current font; y is the base line.
    virtual Rect WriteCenteredLineShadowed(Graphics* g, int lineY, const std::string& text, const Color& textColor,
                                           const Color& shadowColor, const Point& offset);
    virtual Rect WriteCenteredLine(Graphics* g, int lineY, const std::string& text);
    // The graphics' WriteString with colour markup on for the call.
    virtual int WriteString(Graphics* g, const std::string& text, int textX, int textY, int textWidth = -1,
                            int justification = -1, bool drawString = true, int offset = 0, int length = -1);
    virtual int WriteWordWrapped(Graphics* g, const Rect& rect, const std::string& text, int lineSpacing,
                                 int justification);
    virtual int GetWordWrappedHeight(Graphics* g, int textWidth, const std::string& text, int lineSpacing);
    virtual int GetNumDigits(int number);
    // stripImage holds the digits 0 to 9 side by side.
    virtual int WriteNumberFromStrip(Graphics* g, int number, int stripX, int stripY, Image* stripImage,
                                     int spacing);
    // In the parent's coordinates.
    virtual bool Contains(int pointX, int pointY) const;
    // The rectangle less the insets, in the parent's coordinates: the hit area.
    virtual Rect GetInsetRect() const;

    // Asks the manager to call DrawOverlayAtPriority later in this screen draw; call it from Draw.
    void DeferOverlay(int overlayPriority = 0);

    // Detaches the subtree from the manager before RemoveWidget erases it.
    void RemovedFromTree();
};

} // namespace Kivo
