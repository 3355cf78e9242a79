#include "game/data/SheetCells.h"

#include "engine/foundation/XMLParser.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace {

using Cell = std::tuple<int, int, std::string>;

// A header, a row with an empty cell between two texts, a row without texts, and a last row.
const char* const kSheet =
    "<Workbook>\n<ss:Worksheet>\n<Table>\n"
    "<Row><Cell><Data>Level</Data></Cell><Cell><Data>Cash</Data></Cell></Row>\n"
    "<Row><Cell><Data>1</Data></Cell><Cell/><Cell><Data>a</Data></Cell></Row>\n"
    "<Row></Row>\n"
    "<Row><Cell><Data>2</Data></Cell></Row>\n"
    "</Table>\n</ss:Worksheet>\n</Workbook>\n";

std::vector<Cell> Visit(int stopAfter) {
    Kivo::XMLParser parser;
    parser.ParseFromString(std::string(kSheet));
    std::vector<Cell> cells;
    SheetCells::ForEach(parser, [&](int row, int cell, const std::string& text) {
        cells.emplace_back(row, cell, text);
        return int(cells.size()) != stopAfter;
    });
    return cells;
}

TEST(SheetCellsTest, CountsRowsOverTheFileAndCellsByTheirTextsAfterTheHeader) {
    EXPECT_EQ(Visit(-1), (std::vector<Cell>{{2, 1, "1"}, {2, 2, "a"}, {4, 1, "2"}}));
}

TEST(SheetCellsTest, TheVisitorStopsTheReading) {
    EXPECT_EQ(Visit(2), (std::vector<Cell>{{2, 1, "1"}, {2, 2, "a"}}));
}

} // namespace
