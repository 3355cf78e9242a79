#pragma once

// Writes rows as the spreadsheet program's XML ("Workbook/ss:Worksheet/Table/
// Row/Cell/Data"), one worksheet, every cell with its text so that readers
// that count cell texts find each column in its place.

#include "tools/levelgen/StoryTable.h"

#include <string>
#include <vector>

class SpreadsheetWriter {
public:
    static std::string Write(const std::string& sheetName, const TableRow& header, const std::vector<TableRow>& rows);
    static std::string Escape(const std::string& text);
};
