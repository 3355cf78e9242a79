#include "tools/levelgen/LevelDesign.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

std::vector<std::string> SplitWords(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream stream(line.substr(0, line.find('#')));
    std::string word;
    while (stream >> word) words.push_back(word);
    return words;
}

class LineReader {
public:
    LineReader(const std::string& name, int line) : mName(name), mLine(line) {}

    [[noreturn]] void Fail(const std::string& text) const {
        throw DesignError(mName + ":" + std::to_string(mLine) + ": " + text);
    }

    int Int(const std::string& text) const {
        char* end = nullptr;
        errno = 0;
        long value = std::strtol(text.c_str(), &end, 10);
        if (text.empty() || *end != '\0' || errno != 0 || value < INT_MIN || value > INT_MAX)
            Fail("'" + text + "' is not a whole number");
        return static_cast<int>(value);
    }

    // "FIRST..LAST" as a curve with rounding 1.
    DesignCurve Range(const std::string& text) const {
        size_t dots = text.find("..");
        if (dots == std::string::npos) Fail("'" + text + "' is not a range FIRST..LAST");
        DesignCurve curve;
        curve.first = Int(text.substr(0, dots));
        curve.last = Int(text.substr(dots + 2));
        return curve;
    }

    // key=value pairs from the words after the first `skip` ones.
    std::map<std::string, std::string> Pairs(const std::vector<std::string>& words, size_t skip) const {
        std::map<std::string, std::string> pairs;
        for (size_t i = skip; i < words.size(); ++i) {
            size_t equals = words[i].find('=');
            if (equals == std::string::npos || equals == 0) Fail("'" + words[i] + "' is not key=value");
            if (!pairs.emplace(words[i].substr(0, equals), words[i].substr(equals + 1)).second)
                Fail("'" + words[i].substr(0, equals) + "' is given twice");
        }
        return pairs;
    }

    void ModeTable(const std::map<std::string, std::string>& pairs, DesignModeTable& table, bool survival) const {
        int round = 1;
        bool gapGiven = false;
        for (const auto& [key, value] : pairs) {
            if (key == "rows") {
                table.rows = Int(value);
                if (table.rows < 1) Fail("a table needs at least one row");
            } else if (key == "money") {
                table.money = Range(value);
            } else if (key == "time") {
                table.time = Range(value);
            } else if (key == "gap") {
                table.gap = Range(value);
                gapGiven = true;
            } else if (key == "round") {
                round = Int(value);
            } else if (key == "staff_foodupg") {
                table.staffFoodUpg = Int(value);
            } else if (key == "staff_stove") {
                table.staffStove = Int(value);
            } else if (key == "staff_single") {
                table.staffSingle = Int(value);
            } else if (key == "staff_counter") {
                table.staffCounter = Int(value);
            } else if (survival && key == "client_index_limit") {
                table.clientIndexLimit = Int(value);
                table.hasClients = true;
            } else if (survival && key == "smile_delta_time") {
                table.smileDeltaTime = Int(value);
            } else if (survival && key == "smile_time_min") {
                table.smileTimeMin = Int(value);
            } else {
                Fail("unknown key '" + key + "'");
            }
        }
        if (round < 1) Fail("round must be 1 or more");
        if (!gapGiven) Fail("a table needs gap=FIRST..LAST");
        // The first client comes before the gap has passed once, and the list must rise.
        if (table.gap.first < 2 || table.gap.last < 2) Fail("a gap must be 2 s or more");
        table.money.round = table.time.round = round;
    }

    void Pace(const std::map<std::string, std::string>& pairs, DesignPace& pace) const {
        const char* const keys[] = {"gap", "fixed", "client", "staffed", "task_topping", "task_side", "task_smiles", "slack", "silver"};
        for (const char* key : keys)
            if (!pairs.count(key)) Fail(std::string("pace lacks '") + key + "'");
        for (const auto& [key, value] : pairs) {
            int* field = key == "gap" ? &pace.gap : key == "fixed" ? &pace.fixed : key == "client" ? &pace.client
                         : key == "staffed" ? &pace.staffed : key == "task_topping" ? &pace.taskTopping
                         : key == "task_side" ? &pace.taskSide : key == "task_smiles" ? &pace.taskSmiles
                         : key == "silver" ? &pace.silver : nullptr;
            if (key == "slack") {
                DesignCurve slack = Range(value);
                pace.slackFirst = slack.first, pace.slackLast = slack.last;
                if (slack.first < 0 || slack.last < 0) Fail("slack is a percent of 0 or more");
            } else if (!field) {
                Fail("unknown key '" + key + "'");
            } else if ((*field = Int(value)) < 0) {
                Fail(key + " must be 0 or more");
            }
        }
        if (pace.gap < 1) Fail("gap must be 1 second or more");
        if (pace.silver < 100) Fail("silver is a percent of 100 or more of the gold time");
        pace.given = true;
    }

private:
    std::string mName;
    int mLine;
};

} // namespace

long long DesignCurve::ValueAt(int index, int count, long long scaleNum, long long scaleDen) const {
    long long span = count > 1 ? count - 1 : 1;
    long long numerator = (first * span + static_cast<long long>(last - first) * index) * scaleNum;
    long long denominator = span * scaleDen;
    long long step = round;
    if (numerator < 0) return -((-2 * numerator + denominator * step) / (2 * denominator * step) * step);
    return (2 * numerator + denominator * step) / (2 * denominator * step) * step;
}

LevelDesign LevelDesign::Load(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw DesignError(path + ": cannot be read");
    std::ostringstream text;
    text << file.rdbuf();
    return Parse(text.str(), path);
}

LevelDesign LevelDesign::Parse(const std::string& text, const std::string& name) {
    LevelDesign design;
    std::istringstream stream(text);
    std::string line;
    int number = 0;
    while (std::getline(stream, line)) {
        ++number;
        std::vector<std::string> words = SplitWords(line);
        if (words.empty()) continue;
        LineReader reader(name, number);
        const std::string& kind = words[0];
        if (kind == "curve") {
            if (words.size() != 5) reader.Fail("curve NAME FIRST LAST ROUND expected");
            DesignCurve curve{reader.Int(words[2]), reader.Int(words[3]), reader.Int(words[4])};
            if (curve.round < 1) reader.Fail("ROUND must be 1 or more");
            if (!design.curves.emplace(words[1], curve).second) reader.Fail("curve '" + words[1] + "' is given twice");
        } else if (kind == "ease") {
            if (words.size() != 2) reader.Fail("ease PERCENT expected");
            design.easePercent = reader.Int(words[1]);
            if (design.easePercent < 0 || design.easePercent > 50) reader.Fail("ease must lie in 0..50");
        } else if (kind == "pace") {
            if (design.pace.given) reader.Fail("pace is given twice");
            reader.Pace(reader.Pairs(words, 1), design.pace);
        } else if (kind == "level") {
            if (words.size() < 2) reader.Fail("level N key=value ... expected");
            int level = reader.Int(words[1]);
            if (level < 1) reader.Fail("levels count from 1");
            DesignLevelLine entry{number, reader.Pairs(words, 2)};
            if (!design.levels.emplace(level, entry).second) reader.Fail("level " + words[1] + " is given twice");
        } else if (kind == "survival") {
            reader.ModeTable(reader.Pairs(words, 1), design.survival, true);
        } else if (kind == "relax") {
            reader.ModeTable(reader.Pairs(words, 1), design.relax, false);
        } else {
            reader.Fail("unknown line '" + kind + "'");
        }
    }
    return design;
}
