#include "game/characters/SpreadsheetRows.h"

#include "engine/foundation/Common.h"
#include "engine/foundation/XMLParser.h"

namespace SpreadsheetRows {

namespace {
constexpr const char* kRowSection = "Workbook/ss:Worksheet/Table";
constexpr const char* kCellTextSection = "Workbook/ss:Worksheet/Table/Row/Cell/Data";
} // namespace

std::vector<std::vector<std::string>> ReadLevelRows(const std::string& path, int level) {
    std::vector<std::vector<std::string>> rows;
    Kivo::XMLParser parser;
    if (!parser.OpenFile(path) || parser.HasFailed()) return rows;
    bool selected = false, inLevelRow = false;
    int rowNumber = 0, cellRow = 0, cell = 0;
    Kivo::XMLElement element;
    while (parser.ReadElement(element)) {
        if (element.mType == Kivo::XMLElementType::StartTag) {
            if (element.mValue == "Row" && element.mSection == kRowSection) ++rowNumber;
            continue;
        }
        if (element.mType != Kivo::XMLElementType::Text || element.mSection != kCellTextSection) continue;
        if (rowNumber == 1) continue; // the header
        if (rowNumber != cellRow) {
            cellRow = rowNumber;
            cell = 0;
        }
        if (cell++ == 0) {
            int value = 0;
            Kivo::StringToInt(element.mValue, &value);
            inLevelRow = value == level;
            if (inLevelRow) {
                selected = true;
                rows.emplace_back();
            } else if (selected) {
                break;
            }
            continue;
        }
        if (inLevelRow) rows.back().push_back(element.mValue);
    }
    return rows;
}

std::vector<std::string> Combine(const std::vector<std::vector<std::string>>& rows, Policy policy) {
    std::vector<std::string> cells;
    for (const auto& row : rows) {
        if (policy == Policy::Append) {
            cells.insert(cells.end(), row.begin(), row.end());
            continue;
        }
        if (cells.size() < row.size()) cells.resize(row.size());
        for (size_t i = 0; i < row.size(); ++i) cells[i] = row[i];
    }
    return cells;
}

} // namespace SpreadsheetRows
