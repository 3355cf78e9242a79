#include "game/characters/SpreadsheetRows.h"

#include "engine/foundation/Common.h"
#include "engine/foundation/XMLParser.h"
#include "game/data/SheetCells.h"

#include <map>
#include <memory>
#include <mutex>
#include <utility>

namespace SpreadsheetRows {

namespace {

// The rows each level read from a file that has not changed since: every level start
// reads its rows from the same arrival and order tables.
struct KeptRows {
    std::weak_ptr<const void> document;
    std::vector<std::vector<std::string>> rows;
};
std::mutex gKeptMutex;
std::map<std::pair<std::string, int>, KeptRows> gKept;

} // namespace

std::vector<std::vector<std::string>> ReadLevelRows(const std::string& path, int level) {
    std::vector<std::vector<std::string>> rows;
    Kivo::XMLParser parser;
    if (!parser.OpenFile(path) || parser.HasFailed()) return rows;
    const std::shared_ptr<const void> document = parser.KeptDocument();
    if (document) {
        std::lock_guard<std::mutex> lock(gKeptMutex);
        const auto found = gKept.find({path, level});
        if (found != gKept.end() && found->second.document.lock() == document) return found->second.rows;
    }
    bool selected = false, inLevelRow = false;
    SheetCells::ForEach(parser, [&](int, int cell, const std::string& text) {
        if (cell == 1) {
            int value = 0;
            Kivo::StringToInt(text, &value);
            inLevelRow = value == level;
            if (inLevelRow) {
                selected = true;
                rows.emplace_back();
            }
            return inLevelRow || !selected;
        }
        if (inLevelRow) rows.back().push_back(text);
        return true;
    });
    if (document) {
        std::lock_guard<std::mutex> lock(gKeptMutex);
        if (gKept.size() >= 512) gKept.clear();
        gKept[{path, level}] = {document, rows};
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
