#pragma once

#include <string>
#include <vector>

#include "engine/widgets/ScrollListener.h"
#include "engine/widgets/Widget.h"

namespace Kivo {

class ListListener;
class ScrollBarWidget;

// A vertical list of text lines in one font, with a hilite line that follows the
// mouse, a selected line, per-line colours and sorting. Lists chained through
// prevColumn and nextColumn are the columns of one table: every row operation on one
// applies to all. Colours: 0 background, 1 outline, 2 text of new lines, 3 hilite
// text, 4 selection bar, 5 selected text.
class ListWidget : public Widget, public ScrollListener {
public:
    int id;
    Font* font; // borrowed
    ScrollBarWidget* scrollBar = nullptr;
    int justify = 0; // 0 left, 1 centred, other values right
    std::vector<std::string> lines;
    std::vector<Color> lineColors;
    double position = 0; // first visible line
    double pageSize = 0; // visible lines
    int hiliteIndex = -1;
    int selectIndex = -1;
    ListListener* listener; // may be null
    ListWidget* prevColumn = nullptr;
    ListWidget* nextColumn = nullptr;
    bool sortNextColumnFirst = false;
    bool drawOutline = true;
    int sortKeyWidth = 0; // sort keys are padded on the left with '0' to this width
    int itemHeight;       // -1: the font's height
    bool drawSelectWhenHilited = false;
    bool handCursorOnHilite = true;

    ListWidget(int listId, Font* listFont, ListListener* listListener);
    ~ListWidget() override;

    using Widget::Resize;
    void RemovedFromManager(WidgetManager* theManager) override;
    void Draw(Graphics* g) override;
    void OnZOrderChanged() override;
    void Resize(int newX, int newY, int newWidth, int newHeight) override;
    void MouseLeave() override;
    void MouseMove(int mouseX, int mouseY) override;
    void MouseDownButton(int mouseX, int mouseY, int button, int clickCount) override;
    void MouseWheel(int delta) override;

    virtual std::string GetSortKey(int index);
    virtual void Sort(bool ascending);
    // An empty text for an index out of range.
    virtual std::string GetLine(int index);
    // sorted: before the first line that compares greater. Returns the row.
    virtual int AddLine(const std::string& lineText, bool sorted);
    // This column only; an index out of range is ignored.
    virtual void SetLine(int index, const std::string& lineText);
    virtual int GetLineCount();
    virtual int GetLineIndex(const std::string& lineText);
    virtual void SetLineColorByText(const std::string& lineText, const Color& color);
    virtual void SetLineColor(int index, const Color& color);
    // In every column; an index out of range is ignored.
    virtual void RemoveLine(int index);
    virtual void RemoveAll();
    virtual void SetSelect(int index);

    void ScrollPositionChanged(int scrollId, double newPosition) override;

    // The widest line plus 16; the rows' height plus 8.
    int GetOptimalWidth();
    int GetOptimalHeight();
    int GetLineHeight() const;

private:
    ListWidget* FirstColumn();
    void SetHilite(int index, bool notify);
    void UpdateScrollMax();
};

} // namespace Kivo
