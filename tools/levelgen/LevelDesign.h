#pragma once

// The level design file: a few curves for the numbers that grow from level to
// level, one line per level where devices, staff or tasks change, and the rows
// of the survival and relax tables. Parsed into plain values; a design error
// names the file and line.

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

// A straight line from the value at the first level to the value at the last,
// rounded to a multiple of `round`.
struct DesignCurve {
    int first = 0;
    int last = 0;
    int round = 1;

    // The value at step `index` of `count` (0 gives first, count - 1 last),
    // scaled by scaleNum / scaleDen, rounded to the nearest multiple of round.
    // Integer arithmetic only, so every machine gives the same tables.
    long long ValueAt(int index, int count, long long scaleNum = 1, long long scaleDen = 1) const;
};

// One "level" line: what changes at that level. Devices, staff and the exit
// point carry over to later levels; tasks and overrides hold for this level only.
struct DesignLevelLine {
    int line = 0;
    std::map<std::string, std::string> values;
};

// The rows of a survival or relax table and its start staff.
struct DesignModeTable {
    int rows = 0;
    DesignCurve money;
    DesignCurve time;
    DesignCurve gap; // seconds between clients, first row to last
    int staffFoodUpg = 0;
    int staffStove = 0;
    int staffSingle = 0;
    int staffCounter = 0;
    bool hasClients = false; // survival only: the patience shortening
    int clientIndexLimit = 0;
    int smileDeltaTime = 0;
    int smileTimeMin = 0;
};

// The story's pace: how often clients come, and the model of a level's work that
// gives its gold and silver times. Seconds, and percents of the gold time.
struct DesignPace {
    bool given = false;
    int gap = 0;       // seconds between two clients
    int fixed = 0;     // a level's own time: the first client's way in, the last one's out
    int client = 0;    // tenths of a second of every client's serving
    int staffed = 0;   // tenths of a second of a client's work, shared by the player and his staff
    int taskTopping = 0; // seconds of every topping of the foods a cook or sell task names
    int taskSide = 0;    // seconds of every side dish a sell task names (it waits for the orders that bring it)
    int taskSmiles = 0;  // seconds of a smiles target (the player serves for moods, not for speed)
    int slackFirst = 0, slackLast = 0; // percent added at a stage's first and last level
    int silver = 100;  // the silver time in percent of the gold time
};

class DesignError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class LevelDesign {
public:
    // Throws DesignError for a file that cannot be read or a malformed line.
    static LevelDesign Load(const std::string& path);
    static LevelDesign Parse(const std::string& text, const std::string& name);

    std::map<std::string, DesignCurve> curves;
    int easePercent = 0;
    DesignPace pace;
    std::map<int, DesignLevelLine> levels; // by level number
    DesignModeTable survival;
    DesignModeTable relax;
};
