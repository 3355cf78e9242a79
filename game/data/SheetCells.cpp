#include "game/data/SheetCells.h"

#include "engine/foundation/XMLParser.h"

namespace SheetCells {

void ForEach(Kivo::XMLParser& parser, const std::function<bool(int row, int cell, const std::string& text)>& visit) {
    int row = 0;     // rows counted from 1 over the whole file
    int cellRow = 0; // the row of the previous cell text
    int cell = 0;
    Kivo::XMLElement element;
    while (parser.ReadElement(element)) {
        if (element.mType == Kivo::XMLElementType::StartTag) {
            if (element.mValue == "Row" && element.mSection == "Workbook/ss:Worksheet/Table") ++row;
            continue;
        }
        if (element.mType != Kivo::XMLElementType::Text ||
            element.mSection != "Workbook/ss:Worksheet/Table/Row/Cell/Data" || row == 1)
            continue;
        if (row != cellRow) {
            cellRow = row;
            cell = 0;
        }
        if (!visit(row, ++cell, element.mValue)) return;
    }
}

} // namespace SheetCells
