#pragma once

// The cell texts of a spreadsheet saved as XML ("Workbook/ss:Worksheet/Table/
// Row/Cell/Data"), as the game's readers of its level, arrival and order
// tables count them: rows from 1 over the whole file, the first a header that
// is passed over, cells from 1 within a row by their texts only (an empty cell
// has no text and takes no number).

#include <functional>
#include <string>

namespace Kivo {
class XMLParser;
}

namespace SheetCells {

// Reads the parser to its end, or its error, calling visit for every cell text
// after the header row; visit returns false to stop the reading there.
void ForEach(Kivo::XMLParser& parser, const std::function<bool(int row, int cell, const std::string& text)>& visit);

} // namespace SheetCells
