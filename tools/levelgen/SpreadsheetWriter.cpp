#include "tools/levelgen/SpreadsheetWriter.h"

namespace {

void WriteRow(std::string& out, const TableRow& row) {
    out += "   <Row>\n";
    for (const TableCell& cell : row) {
        out += "    <Cell><Data ss:Type=\"";
        out += cell.number ? "Number" : "String";
        out += "\">" + SpreadsheetWriter::Escape(cell.text) + "</Data></Cell>\n";
    }
    out += "   </Row>\n";
}

} // namespace

std::string SpreadsheetWriter::Escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string SpreadsheetWriter::Write(const std::string& sheetName, const TableRow& header, const std::vector<TableRow>& rows) {
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\"\n"
                      " xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\">\n";
    out += " <ss:Worksheet ss:Name=\"" + Escape(sheetName) + "\">\n  <Table>\n";
    WriteRow(out, header);
    for (const TableRow& row : rows) WriteRow(out, row);
    out += "  </Table>\n </ss:Worksheet>\n</Workbook>\n";
    return out;
}
