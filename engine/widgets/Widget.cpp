#include "engine/widgets/Widget.h"

#include <algorithm>
#include <cstdlib>

#include "engine/app/KivoAppBase.h"
#include "engine/graphics/Font.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Image.h"
#include "engine/widgets/WidgetManager.h"

namespace Kivo {

namespace {
const Color kBlack(0, 0, 0, 255);

// Switches colour markup on for one call and puts the previous setting back.
class ColoredStringScope {
public:
    explicit ColoredStringScope(Graphics& g) : g(g), previous(g.mWriteColoredString) { g.mWriteColoredString = true; }
    ~ColoredStringScope() { g.mWriteColoredString = previous; }
    ColoredStringScope(const ColoredStringScope&) = delete;
    ColoredStringScope& operator=(const ColoredStringScope&) = delete;

private:
    Graphics& g;
    bool previous;
};
} // namespace

Widget::~Widget() = default;

void Widget::SetVisible(bool isVisible) {
    if (visible == isVisible) return;
    visible = isVisible;
    if (visible)
        MarkDirty();
    else
        MarkDirtyFull(); // what was under it shows again
    if (manager) manager->RehupMouse();
}

void Widget::SetColorsRgba(const int (*rgba)[4], int count) {
    colors.clear();
    for (int i = 0; i < count; ++i) SetColor(i, Color(rgba[i][0], rgba[i][1], rgba[i][2], rgba[i][3]));
    MarkDirty();
}

void Widget::SetColorsRgb(const int (*rgb)[3], int count) {
    colors.clear();
    for (int i = 0; i < count; ++i) SetColor(i, Color(rgb[i][0], rgb[i][1], rgb[i][2], 255));
    MarkDirty();
}

void Widget::SetColor(int index, const Color& color) {
    if (index < 0) return;
    if (size_t(index) >= colors.size()) colors.resize(size_t(index) + 1, kBlack);
    colors[size_t(index)] = color;
    MarkDirty();
}

Color Widget::GetColorOr(int index, const Color& fallback) const {
    return index >= 0 && size_t(index) < colors.size() ? colors[size_t(index)] : fallback;
}

const Color& Widget::GetColor(int index) const {
    return index >= 0 && size_t(index) < colors.size() ? colors[size_t(index)] : kBlack;
}

void Widget::SetDisabled(bool isDisabled) {
    if (disabled == isDisabled) return;
    disabled = isDisabled;
    if (disabled && manager) manager->DisableWidget(this);
    MarkDirty();
    // Enabled under the mouse: entered at once.
    if (!disabled && manager && Contains(manager->lastMouseX, manager->lastMouseY))
        manager->SetMousePosition(manager->lastMouseX, manager->lastMouseY);
}

void Widget::ShowFinger(bool on) {
    if (manager && manager->application) manager->application->SetCursor(on ? 1 : 0);
}

void Widget::Resize(const Rect& rect) { Resize(rect.mX, rect.mY, rect.mWidth, rect.mHeight); }

void Widget::Resize(int newX, int newY, int newWidth, int newHeight) {
    if (x == newX && y == newY && width == newWidth && height == newHeight) return;
    MarkDirtyFull(); // the old area
    x = newX;
    y = newY;
    width = newWidth;
    height = newHeight;
    MarkDirty();
    if (manager) manager->RehupMouse();
}

void Widget::Move(int newX, int newY) { Resize(newX, newY, width, height); }

void Widget::DrawOverlayAtPriority(Graphics* g, int) { DrawOverlay(g); }

void Widget::DrawOverlay(Graphics*) {}

void Widget::GotFocus() { hasFocus = true; }

void Widget::LostFocus() { hasFocus = false; }

void Widget::KeyChar(char) {}

void Widget::KeyDown(int key) {
    if (key != 9 || !manager) return;
    Widget* target = manager->keyStates[16] ? tabPrev : tabNext;
    if (target) manager->SetFocus(target);
}

void Widget::KeyUp(int) {}
void Widget::MouseEnter() {}
void Widget::MouseLeave() {}
void Widget::MouseMove(int, int) {}
void Widget::MouseDownButton(int, int, int, int) {}

void Widget::MouseDown(int mouseX, int mouseY, int clickCount) {
    if (clickCount == 3)
        MouseDownButton(mouseX, mouseY, 2, 1);
    else if (clickCount < 0)
        MouseDownButton(mouseX, mouseY, 1, -clickCount);
    else
        MouseDownButton(mouseX, mouseY, 0, clickCount);
}

void Widget::MouseUpButton(int, int, int, int) {}

void Widget::MouseUp(int mouseX, int mouseY, int clickCount) {
    MouseUpAt(mouseX, mouseY);
    if (clickCount == 3)
        MouseUpButton(mouseX, mouseY, 2, 1);
    else if (clickCount < 0)
        MouseUpButton(mouseX, mouseY, 1, -clickCount);
    else
        MouseUpButton(mouseX, mouseY, 0, clickCount);
}

void Widget::MouseUpAt(int, int) {}
void Widget::MouseDrag(int, int) {}
void Widget::MouseWheel(int) {}
bool Widget::IsPointVisible(int, int) { return true; }

Rect Widget::WriteCenteredLineShadowed(Graphics* g, int lineY, const std::string& text, const Color& textColor,
                                       const Color& shadowColor, const Point& offset) {
    Font* font = g->GetFont();
    const int textWidth = font->StringWidth(text);
    const int left = (width - textWidth) / 2;
    g->SetColor(shadowColor);
    g->DrawString(text, left + offset.mX, lineY + offset.mY);
    g->SetColor(textColor);
    g->DrawString(text, left, lineY);
    return Rect(left + std::min(offset.mX, 0), lineY + std::min(offset.mY, 0) - font->GetAscent(),
                textWidth + std::abs(offset.mX), font->GetHeight() + std::abs(offset.mY));
}

Rect Widget::WriteCenteredLine(Graphics* g, int lineY, const std::string& text) {
    Font* font = g->GetFont();
    const int textWidth = font->StringWidth(text);
    const int left = (width - textWidth) / 2;
    g->DrawString(text, left, lineY);
    return Rect(left, lineY - font->GetAscent(), textWidth, font->GetHeight());
}

int Widget::WriteString(Graphics* g, const std::string& text, int textX, int textY, int textWidth, int justification,
                        bool drawString, int offset, int length) {
    ColoredStringScope scope(*g);
    return g->WriteString(text, textX, textY, textWidth, justification, drawString, offset, length);
}

int Widget::WriteWordWrapped(Graphics* g, const Rect& rect, const std::string& text, int lineSpacing,
                             int justification) {
    ColoredStringScope scope(*g);
    return g->WriteWordWrapped(rect, text, lineSpacing, justification);
}

int Widget::GetWordWrappedHeight(Graphics* g, int textWidth, const std::string& text, int lineSpacing) {
    return g->GetWordWrappedHeight(textWidth, text, lineSpacing);
}

int Widget::GetNumDigits(int number) {
    int digits = 1;
    for (long long power = 10; power <= number; power *= 10) ++digits;
    return digits;
}

int Widget::WriteNumberFromStrip(Graphics* g, int number, int stripX, int stripY, Image* stripImage, int spacing) {
    const int digits = GetNumDigits(number);
    const int cellWidth = stripImage->GetWidth() / 10;
    int divisor = 1;
    for (int i = 1; i < digits; ++i) divisor *= 10;
    for (int j = 0; j < digits; ++j) {
        const int digit = number < 0 ? 0 : (number / divisor) % 10;
        divisor = divisor > 1 ? divisor / 10 : 1;
        const int cellX = stripX + j * (spacing + cellWidth);
        Graphics cell(*g);
        cell.ClipRect(cellX, stripY, cellWidth, stripImage->GetHeight());
        cell.DrawImage(stripImage, cellX - cellWidth * digit, stripY);
    }
    return digits;
}

bool Widget::Contains(int pointX, int pointY) const {
    return pointX >= x && pointX < x + width && pointY >= y && pointY < y + height;
}

Rect Widget::GetInsetRect() const {
    return Rect(x + insets.left, y + insets.top, width - insets.left - insets.right,
                height - insets.top - insets.bottom);
}

void Widget::DeferOverlay(int overlayPriority) {
    if (manager) manager->DeferOverlay(this, overlayPriority);
}

void Widget::RemovedFromTree() {
    if (!manager) return;
    for (Widget* child : children) child->RemovedFromTree();
    WidgetManager* theManager = manager;
    theManager->DisableWidget(this);
    for (PreModalInfo& info : theManager->modalStack) {
        if (info.prevBaseModalWidget == this) info.prevBaseModalWidget = nullptr;
        if (info.prevFocusWidget == this) info.prevFocusWidget = nullptr;
    }
    RemovedFromManager(theManager);
    if (parent) parent->MarkDirtyFullChild(this);
    manager = nullptr;
}

} // namespace Kivo
