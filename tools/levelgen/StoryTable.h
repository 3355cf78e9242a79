#pragma once

// The story level table: one row of 23 cells per level 1..last, built from the
// level design and the stage ranges of the in-game settings. Each cell is a
// text; numbers are marked so the spreadsheet types them.

#include "tools/levelgen/LevelDesign.h"

#include <string>
#include <utility>
#include <vector>

struct TableCell {
    std::string text;
    bool number = false;
};

using TableRow = std::vector<TableCell>;

// First and last level of each stage, stage 1 first.
using StageRangeList = std::vector<std::pair<int, int>>;

class StoryTable {
public:
    static constexpr int kCellCount = 23;

    // Throws DesignError naming the design line (or the level) at fault.
    static std::vector<TableRow> Build(const LevelDesign& design, const StageRangeList& stages, int lastLevel);
    static TableRow Header();

    // Two numbers of a device family written digit by digit in turn, the
    // presence digit of each device first ("110/111" gives "111110").
    static std::string InterleaveDigits(const std::string& presence, const std::string& images);
};
