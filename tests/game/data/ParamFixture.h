#pragma once

// A parameter record reading its fixed paths below a temporary game folder.

#include "game/data/TXML_params.h"
#include "tests/support/TempDir.h"

#include <string>

class ParamFixture {
public:
    ParamFixture() { params.dataRoot = folder.Path() + "/"; }

    void WriteSettings(const std::string& body) {
        folder.Write(TXML_params::kSettingsPath, "<Settings>\n" + body + "</Settings>\n");
    }
    void WriteUpgrades(const std::string& body) {
        folder.Write(TXML_params::kUpgradesPath, "<Settings>\n" + body + "</Settings>\n");
    }
    // Rows of cell texts, the header first, as the spreadsheet saves them.
    void WriteLevels(const std::vector<std::vector<std::string>>& rows) {
        std::string xml = "<?xml version=\"1.0\"?>\n<Workbook xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\">\n"
                          "<ss:Worksheet ss:Name=\"Levels\">\n<Table>\n";
        for (const auto& row : rows) {
            xml += "<Row>";
            for (const auto& text : row) xml += "<Cell><Data ss:Type=\"String\">" + text + "</Data></Cell>";
            xml += "</Row>\n";
        }
        xml += "</Table>\n</ss:Worksheet>\n</Workbook>\n";
        folder.Write(TXML_params::kLevelsPath, xml);
    }

    Kivo::Test::TempDir folder;
    TXML_params params;
};
