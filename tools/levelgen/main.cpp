// levelgen DESIGN SETTINGS OUTDIR: writes the level tables levels.xml,
// levels_survival.xml and levels_relax.xml into OUTDIR from the level design
// file, and the arrival and order lists clients.xml, orders.xml and their
// survival and relax forms from the same rows. The story runs from level 1 to the settings' "level_compl_ind", each
// level in the stage the settings' "Levels" ranges give it, so the table and
// the settings cannot disagree. The same inputs always give the same bytes.
// A problem prints one line and exits with 1.

#include "engine/foundation/Common.h"
#include "engine/foundation/XMLParser.h"
#include "tools/levelgen/ClientTables.h"
#include "tools/levelgen/LevelDesign.h"
#include "tools/levelgen/SpreadsheetWriter.h"
#include "tools/levelgen/StoryTable.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include "tools/support/ToolOptions.h"

namespace {

struct StorySettings {
    StageRangeList stages;
    int lastLevel = 0;
};

int IntAttribute(const Kivo::XMLElement& element, const std::string& name) {
    auto it = element.mAttributes.find(name);
    int value = 0;
    if (it == element.mAttributes.end() || !Kivo::StringToInt(it->second, &value))
        throw DesignError("settings: \"" + element.mValue + "\" lacks a whole number \"" + name + "\"");
    return value;
}

StorySettings ReadStorySettings(const std::string& path) {
    Kivo::XMLParser parser;
    if (!parser.OpenFile(path)) throw DesignError(path + ": cannot be read");
    StorySettings settings;
    Kivo::XMLElement element;
    while (parser.ReadElement(element)) {
        if (element.mType != Kivo::XMLElementType::StartTag || element.mSection != "Settings/Stages") continue;
        if (element.mValue == "Levels") {
            settings.stages.clear();
            for (int stage = 1; stage <= 8; ++stage)
                settings.stages.emplace_back(IntAttribute(element, Kivo::FormatToString("s%d_s", stage)),
                                             IntAttribute(element, Kivo::FormatToString("s%d_e", stage)));
        } else if (element.mValue == "GameComplete") {
            settings.lastLevel = IntAttribute(element, "level_compl_ind");
        }
    }
    if (parser.HasFailed())
        throw DesignError(path + ":" + std::to_string(parser.GetCurrentLineNum()) + ": " + parser.GetErrorText());
    if (settings.stages.empty()) throw DesignError(path + ": no \"Levels\" stage ranges in \"Settings/Stages\"");
    return settings;
}

// The survival and relax tables are plain XML: one element per row under the root.
std::string ModeTableText(const std::string& root, const DesignModeTable& table) {
    if (table.rows < 1) throw DesignError("level design: the " + root + " table has no rows");
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<" + root + ">\n";
    if (table.hasClients)
        out += Kivo::FormatToString("  <Clients client_index_limit=\"%d\" smile_delta_time=\"%d\" smile_time_min=\"%d\"/>\n",
                                    table.clientIndexLimit, table.smileDeltaTime, table.smileTimeMin);
    out += Kivo::FormatToString("  <Start_Personnels FoodUpg=\"%d\" Stove=\"%d\" Single=\"%d\" Article=\"%d\"/>\n",
                                table.staffFoodUpg, table.staffStove, table.staffSingle, table.staffCounter);
    for (int row = 0; row < table.rows; ++row)
        out += Kivo::FormatToString("  <Task_%d Money=\"%d\" Time=\"%d\"/>\n", row + 1, static_cast<int>(table.money.ValueAt(row, table.rows)),
                                    static_cast<int>(table.time.ValueAt(row, table.rows)));
    out += "</" + root + ">\n";
    return out;
}

// Written beside the target and renamed over it, so a failed run leaves the old file.
void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file.write(text.data(), static_cast<std::streamsize>(text.size()));
        file.close();
        if (!file) throw DesignError(temporary.string() + ": cannot be written");
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) throw DesignError(path.string() + ": " + error.message());
}

} // namespace

const ToolOptions::Spec kOptions{"levelgen",
                                 "usage: levelgen DESIGN SETTINGS OUTDIR\n",
                                 {},
                                 3, 3};

int main(int argc, char** argv) {
    ToolOptions::Check(argc, argv, kOptions);
    if (argc != 4) {
        std::fprintf(stderr, "usage: levelgen DESIGN SETTINGS OUTDIR\n");
        return 2;
    }
    try {
        LevelDesign design = LevelDesign::Load(argv[1]);
        StorySettings settings = ReadStorySettings(argv[2]);
        std::vector<TableRow> rows = StoryTable::Build(design, settings.stages, settings.lastLevel);
        std::string story = SpreadsheetWriter::Write("Levels", StoryTable::Header(), rows);
        std::string survival = ModeTableText("Levels_survival", design.survival);
        std::string relax = ModeTableText("Levels_relax", design.relax);
        std::filesystem::path out(argv[3]);
        std::error_code error;
        std::filesystem::create_directories(out, error);
        WriteFile(out / "levels.xml", story);
        WriteFile(out / "levels_survival.xml", survival);
        WriteFile(out / "levels_relax.xml", relax);
        const int survivalRows = std::max(design.survival.rows, 1);
        WriteFile(out / "clients.xml",
                  SpreadsheetWriter::Write("Clients", ClientTables::Header("Arrivals"), ClientTables::StoryArrivals(rows, design.pace.gap)));
        WriteFile(out / "orders.xml",
                  SpreadsheetWriter::Write("Orders", ClientTables::Header("Orders"), ClientTables::StoryOrders(rows)));
        WriteFile(out / "clients_survival.xml",
                  SpreadsheetWriter::Write("Clients", ClientTables::Header("Arrivals"),
                                           ClientTables::ModeArrivals(survivalRows, design.survival.gap.first, design.survival.gap.last, true)));
        WriteFile(out / "orders_survival.xml", SpreadsheetWriter::Write("Orders", ClientTables::Header("Orders"),
                                                                         ClientTables::ModeOrders(survivalRows)));
        WriteFile(out / "clients_relax.xml", SpreadsheetWriter::Write("Clients", ClientTables::Header("Arrivals"),
                                                                       ClientTables::ModeArrivals(1, design.relax.gap.first, design.relax.gap.first)));
        WriteFile(out / "orders_relax.xml",
                  SpreadsheetWriter::Write("Orders", ClientTables::Header("Orders"), ClientTables::ModeOrders(1)));
    } catch (const DesignError& error) {
        std::fprintf(stderr, "levelgen: %s\n", error.what());
        return 1;
    }
    return 0;
}
