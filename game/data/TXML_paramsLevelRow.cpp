// The row of one level of "data/properties/levels.xml", a spreadsheet saved as
// XML: a header row, then one row per story level, the level in its first cell.
#include "game/data/DataGuard.h"
#include "game/data/FieldRanges.h"
#include "game/data/SheetCells.h"
#include "game/data/TXML_params.h"
#include "game/data/Ticks.h"

#include "engine/foundation/Common.h"
#include "engine/foundation/Debug.h"
#include "engine/foundation/XMLParser.h"

#include <algorithm>

namespace {

constexpr int kFirstDeviceCell = 13;

int CellInt(const std::string& text) {
    int value = 0;
    Kivo::StringToInt(text, &value);
    return value;
}

// Digit i of a device cell; a character the text lacks, or one that is no
// digit, is a device that is absent.
int DeviceDigit(const std::string& text, size_t i) {
    if (i >= text.size() || text[i] < '0' || text[i] > '9') return 0;
    return text[i] - '0';
}

} // namespace

void TXML_params::StoreRowCell(int cell, const std::string& text) {
    LevelRow& row = levelRow;
    auto Number = [&](const std::string& cellText) {
        // The place is written out only for a cell refused: every cell of the row is read.
        const auto refuse = [&](const std::string& why) {
            loadProblems.push_back(PathOf(kLevelsPath) + ": level row " + std::to_string(row.level) + ": cell " +
                                   std::to_string(cell) + " \"" + cellText + "\" " + why);
        };
        if (!FieldRanges::IsWholeNumber(cellText)) {
            refuse("is not a whole number in range");
        } else if (const std::string refusal = FieldRanges::Refusal(FieldRanges::OfLevelCell(cell), CellInt(cellText));
                   !refusal.empty()) {
            refuse(refusal);
        }
        return CellInt(cellText);
    };
    switch (cell) {
    case 2: row.startValueA = Number(text); break;
    case 3: row.startValueB = Number(text); break;
    case 4: row.expertTime = SecondsToTicks(Number(text)); break;
    case 5: row.masterTime = SecondsToTicks(Number(text)); break;
    case 6: row.expertBonus = Number(text); break;
    case 7: row.masterBonus = Number(text); break;
    case 8: row.brandPerSmile = Number(text); break;
    case 9: row.baseBrand = Number(text); break;
    case 10: row.startCash = Number(text); break;
    case 11: row.valueC = Number(text); break;
    case 12: row.staffCode = text; break;
    case 13:
    case 14:
    case 15:
    case 16: row.deviceCells.Set(cell - kFirstDeviceCell, text); break;
    case 17: row.moneyTarget = Number(text); break;
    case 18: row.smilesTarget = Number(text); break;
    case 19: row.clientsTarget = Number(text); break;
    case 20: row.staffTarget = Number(text); break;
    case 21: row.cookFoods[text] = 0; break;
    case 22: row.sellFoods[text] = 0; break;
    case 23: row.deviceToBuy = Number(text); break;
    default: break; // the level number is stored on selection; later cells are not read
    }
}

bool TXML_params::LoadLevelRow(int level) {
    LevelRow& row = levelRow;
    row.deviceCells.Clear();
    for (int i = 0; i < 4; ++i) row.deviceCells.Append(std::string());
    row.cookFoods.clear();
    row.sellFoods.clear();
    row.level = -1;

    Kivo::XMLParser parser;
    mLevelFileFound = parser.OpenFile(PathOf(kLevelsPath)) && !parser.HasFailed();
    if (!mLevelFileFound) {
        loadProblems.push_back(PathOf(kLevelsPath) + ": missing or unreadable");
        return false;
    }

    bool selected = false;
    std::vector<std::string> cells; // the selected row's, for the check of its shape
    SheetCells::ForEach(parser, [&](int, int cell, const std::string& text) {
        if (cell == 1) {
            if (CellInt(text) == level) {
                selected = true;
                cells.clear();
            } else if (selected) {
                return false; // the row after the selected one ends the search
            }
        }
        if (!selected) return true;
        row.level = level;
        cells.resize(size_t(std::max(cell, 1)));
        cells[size_t(cell - 1)] = text;
        StoreRowCell(cell, text);
        return true;
    });
    if (parser.HasFailed()) {
        loadProblems.push_back(PathOf(kLevelsPath) + ":" + std::to_string(parser.GetCurrentLineNum()) + ": " + parser.GetErrorText());
        return false;
    }
    if (!selected) return false;
    // A row cut short, or with device cells the level cannot read, would play a level
    // made of the previous row's leftovers: it is refused as datacheck refuses it.
    const std::vector<std::string> shape =
        DataGuard::StoryRowProblems(PathOf(kLevelsPath) + ": level row " + std::to_string(level), cells);
    loadProblems.insert(loadProblems.end(), shape.begin(), shape.end());
    DecodeTaskCells();
    return true;
}

void TXML_params::DecodeTaskCells() {
    LevelRow& row = levelRow;
    row.devicesA.Clear();
    row.devicesB.Clear();
    for (int i = 0; i < row.deviceCells.Size(); ++i) {
        const std::string& text = row.deviceCells.At(i);
        // The column decides the family: cells 13 to 15 have three devices, cell
        // 16 five. A's digits stand at the even places, B's at the odd ones; what
        // follows them (start-food groups) is read elsewhere.
        const size_t devices = (i == 3) ? 5 : 3;
        int a = 0;
        int b = 0;
        for (size_t d = 0; d < devices; ++d) {
            a = a * 10 + DeviceDigit(text, 2 * d);
            b = b * 10 + DeviceDigit(text, 2 * d + 1);
        }
        row.devicesA.Append(a);
        row.devicesB.Append(b);
    }
}

void TXML_params::DumpLevelRow(ParamDump& dump) const {
    const LevelRow& row = levelRow;
    dump.Field("LevelRow.level", row.level);
    dump.Field("LevelRow.startValueA", row.startValueA);
    dump.Field("LevelRow.startValueB", row.startValueB);
    dump.Field("LevelRow.expertTime", row.expertTime);
    dump.Field("LevelRow.masterTime", row.masterTime);
    dump.Field("LevelRow.expertBonus", row.expertBonus);
    dump.Field("LevelRow.masterBonus", row.masterBonus);
    dump.Field("LevelRow.brandPerSmile", row.brandPerSmile);
    dump.Field("LevelRow.baseBrand", row.baseBrand);
    dump.Field("LevelRow.startCash", row.startCash);
    dump.Field("LevelRow.valueC", row.valueC);
    dump.Field("LevelRow.staffCode", row.staffCode);
    dump.List(row.deviceCells);
    dump.Field("LevelRow.moneyTarget", row.moneyTarget);
    dump.Field("LevelRow.smilesTarget", row.smilesTarget);
    dump.Field("LevelRow.clientsTarget", row.clientsTarget);
    dump.Field("LevelRow.staffTarget", row.staffTarget);
    dump.Field("LevelRow.cookFoods", row.cookFoods);
    dump.Field("LevelRow.sellFoods", row.sellFoods);
    dump.Field("LevelRow.deviceToBuy", row.deviceToBuy);
    dump.List(row.devicesA);
    dump.List(row.devicesB);
}
