#include "engine/widgets/ListWidget.h"

#include <algorithm>
#include <numeric>

#include "engine/app/KivoAppBase.h"
#include "engine/graphics/Font.h"
#include "engine/graphics/Graphics.h"
#include "engine/widgets/ListListener.h"
#include "engine/widgets/ScrollBarWidget.h"
#include "engine/widgets/WidgetManager.h"

namespace Kivo {

namespace {
void SetAppCursor(int cursorNum) {
    if (gKivoApp) gKivoApp->SetCursor(cursorNum);
}
} // namespace

ListWidget::ListWidget(int listId, Font* listFont, ListListener* listListener)
    : id(listId), font(listFont), listener(listListener), itemHeight(listFont ? listFont->GetHeight() : -1) {
    static const int kColors[][3] = {{255, 255, 255}, {255, 255, 255}, {0, 0, 0},
                                     {0, 192, 0},     {0, 0, 128},     {255, 255, 255}};
    SetColorsRgb(kColors, 6);
}

ListWidget::~ListWidget() = default;

int ListWidget::GetLineHeight() const {
    if (itemHeight != -1) return itemHeight;
    return font ? font->GetHeight() : 0;
}

ListWidget* ListWidget::FirstColumn() {
    ListWidget* column = this;
    while (column->prevColumn) column = column->prevColumn;
    return column;
}

void ListWidget::UpdateScrollMax() {
    if (scrollBar) scrollBar->SetMaxValue(double(lines.size()));
}

std::string ListWidget::GetLine(int index) {
    if (index < 0 || index >= int(lines.size())) return std::string();
    return lines[size_t(index)];
}

int ListWidget::GetLineCount() { return int(lines.size()); }

int ListWidget::GetLineIndex(const std::string& lineText) {
    const auto it = std::find(lines.begin(), lines.end(), lineText);
    return it == lines.end() ? -1 : int(it - lines.begin());
}

int ListWidget::AddLine(const std::string& lineText, bool sorted) {
    size_t row = lines.size();
    if (sorted) {
        for (size_t i = 0; i < lines.size(); ++i) {
            if (lineText < lines[i]) {
                row = i;
                break;
            }
        }
    }
    const Color color = GetColor(2);
    for (ListWidget* column = FirstColumn(); column; column = column->nextColumn) {
        const size_t at = std::min(row, column->lines.size());
        column->lines.insert(column->lines.begin() + long(at), column == this ? lineText : std::string("-"));
        column->lineColors.insert(column->lineColors.begin() + long(std::min(at, column->lineColors.size())), color);
        column->MarkDirty();
    }
    UpdateScrollMax();
    return int(row);
}

void ListWidget::SetLine(int index, const std::string& lineText) {
    if (index < 0 || index >= int(lines.size())) return;
    lines[size_t(index)] = lineText;
    MarkDirty();
}

void ListWidget::SetLineColor(int index, const Color& color) {
    if (index < 0 || index >= int(lines.size())) return;
    for (ListWidget* column = FirstColumn(); column; column = column->nextColumn) {
        if (size_t(index) < column->lineColors.size()) column->lineColors[size_t(index)] = color;
        column->MarkDirty();
    }
}

void ListWidget::SetLineColorByText(const std::string& lineText, const Color& color) {
    SetLineColor(GetLineIndex(lineText), color);
}

void ListWidget::RemoveLine(int index) {
    if (index < 0 || index >= int(lines.size())) return;
    for (ListWidget* column = FirstColumn(); column; column = column->nextColumn) {
        if (size_t(index) < column->lines.size()) column->lines.erase(column->lines.begin() + index);
        if (size_t(index) < column->lineColors.size()) column->lineColors.erase(column->lineColors.begin() + index);
        column->MarkDirty();
    }
    UpdateScrollMax();
}

void ListWidget::RemoveAll() {
    for (ListWidget* column = FirstColumn(); column; column = column->nextColumn) {
        column->lines.clear();
        column->lineColors.clear();
        column->selectIndex = -1;
        column->hiliteIndex = -1;
        column->MarkDirty();
    }
    UpdateScrollMax();
}

void ListWidget::SetSelect(int index) {
    for (ListWidget* column = FirstColumn(); column; column = column->nextColumn) {
        column->selectIndex = index;
        column->MarkDirty();
    }
}

void ListWidget::SetHilite(int index, bool notify) {
    const int old = hiliteIndex;
    hiliteIndex = index;
    if (old != index && notify && listener) listener->ListHiliteChanged(id, old, index);
}

void ListWidget::ScrollPositionChanged(int scrollId, double newPosition) {
    if (nextColumn) nextColumn->ScrollPositionChanged(scrollId, newPosition);
    position = newPosition;
    MarkDirty();
}

int ListWidget::GetOptimalWidth() {
    int widest = 0;
    if (font)
        for (const std::string& line : lines) widest = std::max(widest, font->StringWidth(line));
    return widest + 16;
}

int ListWidget::GetOptimalHeight() { return GetLineHeight() * int(lines.size()) + 8; }

void ListWidget::RemovedFromManager(WidgetManager* theManager) {
    Widget::RemovedFromManager(theManager);
    if (listener) listener->ListRemovedFromManager(id);
}

void ListWidget::OnZOrderChanged() {
    WidgetManager* widgetManager = manager ? manager : gKivoApp ? gKivoApp->mWidgetManager.get() : nullptr;
    if (!widgetManager) return;
    if (nextColumn) widgetManager->PutInFront(nextColumn, this);
    if (scrollBar) widgetManager->PutInFront(scrollBar, this);
}

void ListWidget::Resize(int newX, int newY, int newWidth, int newHeight) {
    Widget::Resize(newX, newY, newWidth, newHeight);
    const int lineHeight = GetLineHeight();
    pageSize = lineHeight > 0 && lineHeight + 8 < height ? double((height - 8) / lineHeight) : 1.0;
    if (scrollBar) scrollBar->SetPageSize(pageSize);
}

void ListWidget::MouseMove(int, int mouseY) {
    const int lineHeight = GetLineHeight();
    int line = -1;
    if (lineHeight > 0) {
        line = int(double(mouseY - 4) / lineHeight + position);
        if (line < 0 || line >= int(lines.size())) line = -1;
    }
    if (line != hiliteIndex) {
        for (ListWidget* column = FirstColumn(); column; column = column->nextColumn) {
            column->SetHilite(line, true);
            column->MarkDirty();
        }
    }
    SetAppCursor(hiliteIndex != -1 && handCursorOnHilite ? 1 : 0);
}

void ListWidget::MouseLeave() {
    for (ListWidget* column = FirstColumn(); column; column = column->nextColumn) {
        column->SetHilite(-1, true);
        column->MarkDirty();
    }
    SetAppCursor(0);
}

void ListWidget::MouseDownButton(int, int, int, int clickCount) {
    if (hiliteIndex != -1 && listener) listener->ListItemClicked(id, hiliteIndex, clickCount);
}

void ListWidget::MouseWheel(int delta) {
    if (!scrollBar || delta == 0) return;
    scrollBar->SetValue(scrollBar->GetValue() + (delta > 0 ? -5 : 5));
}

std::string ListWidget::GetSortKey(int index) {
    std::string key = GetLine(index);
    if (int(key.size()) < sortKeyWidth) key.insert(0, size_t(sortKeyWidth) - key.size(), '0');
    if (!nextColumn) return key;
    const std::string next = nextColumn->GetSortKey(index);
    return sortNextColumnFirst ? next + key : key + next;
}

void ListWidget::Sort(bool ascending) {
    const int count = int(lines.size());
    std::vector<std::string> keys;
    for (int i = 0; i < count; ++i) keys.push_back(GetSortKey(i));
    std::vector<int> order(static_cast<size_t>(count));
    std::iota(order.begin(), order.end(), 0);
    // A bubble sort: equal keys keep their order.
    for (int i = 1; i < count; ++i) {
        for (int j = 0; j < count - i; ++j) {
            const int compared = keys[size_t(j)].compare(keys[size_t(j + 1)]);
            if ((ascending && compared > 0) || (!ascending && compared < 0)) {
                std::swap(keys[size_t(j)], keys[size_t(j + 1)]);
                std::swap(order[size_t(j)], order[size_t(j + 1)]);
            }
        }
    }
    for (ListWidget* column = FirstColumn(); column; column = column->nextColumn) {
        std::vector<std::string> sortedLines;
        std::vector<Color> sortedColors;
        for (int from : order) {
            if (size_t(from) < column->lines.size()) sortedLines.push_back(column->lines[size_t(from)]);
            if (size_t(from) < column->lineColors.size()) sortedColors.push_back(column->lineColors[size_t(from)]);
        }
        column->lines = std::move(sortedLines);
        column->lineColors = std::move(sortedColors);
        column->MarkDirty();
    }
}

void ListWidget::Draw(Graphics* g) {
    g->SetColor(GetColor(0));
    g->FillRect(0, 0, width, height);

    const int lineHeight = GetLineHeight();
    if (font && lineHeight > 0 && !lines.empty()) {
        Graphics textGraphics(*g);
        textGraphics.ClipRect(4, 4, width - 8, height - 8);
        textGraphics.SetFont(font);
        Graphics barGraphics(*g);
        barGraphics.ClipRect(0, 4, width, height - 8);

        const int first = std::max(0, int(position));
        const int last = std::min(int(lines.size()) - 1, first + int(pageSize) + 1);
        const int textOffset = itemHeight == -1 ? 0 : (itemHeight - font->GetHeight()) / 2;
        for (int i = first; i <= last; ++i) {
            const int rowY = int((i - position) * lineHeight) + 4;
            if (i == selectIndex || (i == hiliteIndex && drawSelectWhenHilited)) {
                barGraphics.SetColor(GetColor(4));
                barGraphics.FillRect(0, rowY, width, lineHeight);
            }
            Color color;
            if (i == hiliteIndex)
                color = GetColor(3);
            else if (i == selectIndex && colors.size() >= 6)
                color = GetColor(5);
            else
                color = size_t(i) < lineColors.size() ? lineColors[size_t(i)] : GetColor(2);
            const std::string& line = lines[size_t(i)];
            int lineX = 4;
            if (justify == 1)
                lineX = (width - font->StringWidth(line)) / 2;
            else if (justify != 0)
                lineX = width - font->StringWidth(line) - 4;
            textGraphics.SetColor(color);
            textGraphics.DrawString(line, lineX, font->GetAscent() + rowY + textOffset);
        }
    }

    if (drawOutline) {
        g->SetColor(GetColor(1));
        g->DrawRect(0, 0, width - 1, height - 1);
    }
}

} // namespace Kivo
