#pragma once

#include <string>
#include <vector>

// The rows of one level in a spreadsheet saved as XML
// ("Workbook/ss:Worksheet/Table/Row/Cell/Data"): rows counted over the whole
// file, the first a header, cells counted by their texts only, cell 0 the level.
// The reading ends at the first row of another level after the level's rows.
namespace SpreadsheetRows {

// Each row's cells after the level cell, in document order; empty when the file
// cannot be opened or holds no row of the level.
std::vector<std::vector<std::string>> ReadLevelRows(const std::string& path, int level);

// How consecutive rows of one level combine.
enum class Policy {
    Append,    // every row's cells in turn (the arrival and order lists)
    Overwrite, // a later row's cells replace the earlier ones by position (the level table)
};
std::vector<std::string> Combine(const std::vector<std::vector<std::string>>& rows, Policy policy);

} // namespace SpreadsheetRows
