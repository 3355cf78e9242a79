#include "tools/levelgen/StoryTable.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdlib>

namespace {

// The curves every design gives; the first four follow the stage's ease.
constexpr std::array<const char*, 10> kCurveNames = {
    "expert_time", "master_time", "money", "clients", "expert_bonus",
    "master_bonus", "brand_per_smile", "base_brand", "start_cash", "smiles_cap"};
constexpr int kEasedCurves = 4;

// Keys whose value holds for later levels until set again.
constexpr std::array<const char*, 6> kCarriedKeys = {"exit", "staff", "stoves", "foodupg", "counters", "sides"};

// Per-level keys: tasks, start foods and overrides of the curves.
// The side-dish cell carries no start foods: its ten device digits reach into
// the place where they would begin.
constexpr std::array<const char*, 8> kLevelKeys = {
    "food_stoves", "food_foodupg", "food_counters", "cook", "sell", "device", "smiles", "staff_target"};

// The toppings of the foods a task cell names, "CODE*COUNT,..." ("21100*2" has four): a
// side dish or a plain burger is made as quickly as the clients' own, a topped one
// waits for its machines in turn.
long long TaskToppings(const std::string& items) {
    long long count = 0;
    size_t start = 0;
    while (start < items.size()) {
        size_t comma = items.find(',', start);
        if (comma == std::string::npos) comma = items.size();
        const std::string item = items.substr(start, comma - start);
        if (item.size() > 6 && item[0] != 's' && item[5] == '*')
            count += std::atoll(item.c_str() + 6) * std::count(item.begin() + 1, item.begin() + 4, '1');
        start = comma + 1;
    }
    return count;
}

// The side dishes a task cell names, each kind and variant once ("sfs11*2,sfs32*3" has two).
long long TaskSides(const std::string& items) {
    long long count = 0;
    for (size_t at = items.find("sfs"); at != std::string::npos; at = items.find("sfs", at + 3)) ++count;
    return count;
}

bool IsOneOf(const std::string& key, const auto& names) {
    for (const char* name : names)
        if (key == name) return true;
    return false;
}

bool AllDigits(const std::string& text) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

class RowBuilder {
public:
    RowBuilder(const LevelDesign& design, int level, int line) : mDesign(design), mLevel(level), mLine(line) {}

    [[noreturn]] void Fail(const std::string& text) const {
        std::string where = mLine > 0 ? "line " + std::to_string(mLine) : "level " + std::to_string(mLevel);
        throw DesignError("level design, " + where + " (level " + std::to_string(mLevel) + "): " + text);
    }

    int Int(const std::string& text, const std::string& key) const {
        char* end = nullptr;
        errno = 0;
        long value = std::strtol(text.c_str(), &end, 10);
        if (text.empty() || *end != '\0' || errno != 0 || value < 0 || value > INT_MAX)
            Fail(key + ": '" + text + "' is not a whole number of 0 or more");
        return static_cast<int>(value);
    }

    // "PPP/CCC": presence and image digits of a family of `count` devices.
    std::string Devices(const std::string& value, const std::string& key, size_t count, const std::string& presenceDigits) const {
        size_t slash = value.find('/');
        std::string presence = value.substr(0, slash);
        std::string images = slash == std::string::npos ? "" : value.substr(slash + 1);
        if (presence.size() != count || images.size() != count || !AllDigits(presence) || !AllDigits(images))
            Fail(key + ": '" + value + "' is not " + std::to_string(count) + " presence digits '/' " + std::to_string(count) + " image digits");
        for (char c : presence)
            if (presenceDigits.find(c) == std::string::npos) Fail(key + ": presence digit '" + std::string(1, c) + "' is not one of " + presenceDigits);
        for (char c : images)
            if (c > '4') Fail(key + ": image digit '" + std::string(1, c) + "' is not 0..4");
        return StoryTable::InterleaveDigits(presence, images);
    }

    // Start-food groups of seven digits, comma separated, after the device digits.
    std::string StartFoods(const std::string& cell, const std::string& groups, const std::string& key) const {
        if (groups.empty()) return cell;
        std::string result = cell;
        size_t start = 0;
        int count = 0;
        while (start <= groups.size()) {
            size_t comma = groups.find(',', start);
            std::string group = groups.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
            if (group.size() != 7 || !AllDigits(group)) Fail(key + ": '" + group + "' is not a group of seven digits");
            if (++count > 6) Fail(key + ": a cell holds at most six start foods");
            result += '_' + group;
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
        return result;
    }

    // Task items CODE*COUNT, comma separated; "0" when there are none.
    std::string TaskItems(const std::string& items, const std::string& key) const {
        if (items.empty() || items == "0") return "0";
        std::string result;
        size_t start = 0;
        int count = 0;
        while (true) {
            size_t comma = items.find(',', start);
            std::string item = items.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
            size_t star = item.find('*');
            std::string code = item.substr(0, star);
            if (star == std::string::npos || code.size() != 5) Fail(key + ": '" + item + "' is not CODE*COUNT with a five-character code");
            bool sideDish = code[0] == 's';
            if (sideDish ? (code[2] != 's' || code[3] < '1' || code[3] > '5' || code[4] < '1' || code[4] > '3')
                         : (!AllDigits(code) || code[0] == '0'))
                Fail(key + ": '" + code + "' is neither a burger code nor a side dish s?sKB");
            int amount = Int(item.substr(star + 1), key);
            if (amount < 1 || amount > 99) Fail(key + ": a count lies in 1..99");
            if (++count > 7) Fail(key + ": a cell holds at most seven items");
            char digits[3] = {static_cast<char>('0' + amount / 10), static_cast<char>('0' + amount % 10), '\0'};
            if (!result.empty()) result += '_';
            result += code + digits;
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
        return result;
    }

    // A value on the curve at this level, eased within its stage.
    int Curve(const std::string& name, bool eased, int lastLevel, int stagePos, int stageSpan) const {
        auto it = mDesign.curves.find(name);
        if (it == mDesign.curves.end()) Fail("the design has no curve '" + name + "'");
        long long scaleNum = 1;
        long long scaleDen = 1;
        if (eased && stageSpan > 0) {
            long long ease = mDesign.easePercent;
            scaleNum = (100 - ease) * stageSpan + 2 * ease * stagePos;
            scaleDen = 100LL * stageSpan;
        }
        long long value = it->second.ValueAt(mLevel - 1, lastLevel, scaleNum, scaleDen);
        if (value < 0 || value > INT_MAX) Fail("curve '" + name + "' leaves 0.." + std::to_string(INT_MAX));
        return static_cast<int>(value);
    }

private:
    const LevelDesign& mDesign;
    int mLevel;
    int mLine;
};

// Checks that every member of a staff code has a present device to work at.
void CheckStaffCode(const RowBuilder& row, const std::string& code, const std::string& stoves, const std::string& foodUpg,
                    const std::string& counters, const std::string& sides) {
    if (code == "0") return;
    if (code.empty() || code.size() % 3 != 2) row.Fail("staff: '" + code + "' is not members of two characters joined by '_'");
    // Side-dish machines are numbered in the order they are made: kinds without
    // a machine (5) are skipped, and at most three machines exist.
    std::string machines;
    for (size_t k = 0; k < 5 && machines.size() < 3; ++k)
        if (sides[2 * k] != '5') machines += sides[2 * k];
    for (size_t i = 0; i < code.size(); i += 3) {
        if (i + 2 < code.size() && code[i + 2] != '_') row.Fail("staff: members are joined by '_'");
        char family = code[i];
        int device = code[i + 1] - '0';
        std::string presence;
        if (family == '0') presence = {stoves[0], stoves[2], stoves[4]};
        else if (family == '1') presence = {foodUpg[0], foodUpg[2], foodUpg[4]};
        else if (family == '2') presence = {counters[0], counters[2], counters[4]};
        else if (family == '4') presence = machines;
        else row.Fail("staff: family '" + std::string(1, family) + "' is not 0 (stove), 1 (food upgrade), 2 (counter) or 4 (side dish)");
        if (device < 1 || device > static_cast<int>(presence.size()) || presence[device - 1] < '1' || presence[device - 1] > '3')
            row.Fail("staff: member '" + code.substr(i, 2) + "' names a device the level does not have");
    }
}

} // namespace

std::string StoryTable::InterleaveDigits(const std::string& presence, const std::string& images) {
    std::string cell;
    for (size_t i = 0; i < presence.size() && i < images.size(); ++i) {
        cell += presence[i];
        cell += images[i];
    }
    return cell;
}

TableRow StoryTable::Header() {
    static const char* const names[kCellCount] = {
        "Level", "Exit_X", "Exit_Y", "Expert_Time", "Master_Time", "Expert_Bonus", "Master_Bonus", "Brand_Per_Smile",
        "Base_Brand", "Start_Cash", "Smiles_Max", "Staff", "Stoves", "Food_Upgrades", "Counters", "Side_Dishes",
        "Money", "Smiles", "Clients", "Staff_Target", "Cook", "Sell", "Device"};
    TableRow row;
    for (const char* name : names) row.push_back({name, false});
    return row;
}

std::vector<TableRow> StoryTable::Build(const LevelDesign& design, const StageRangeList& stages, int lastLevel) {
    if (lastLevel < 1) throw DesignError("the settings give no last story level");
    if (!design.levels.empty() && design.levels.rbegin()->first > lastLevel)
        throw DesignError("level design, line " + std::to_string(design.levels.rbegin()->second.line) + ": level " +
                          std::to_string(design.levels.rbegin()->first) + " lies past the last story level " + std::to_string(lastLevel));
    std::map<std::string, std::string> carried;
    std::vector<TableRow> rows;
    for (int level = 1; level <= lastLevel; ++level) {
        auto line = design.levels.find(level);
        std::map<std::string, std::string> own;
        RowBuilder row(design, level, line == design.levels.end() ? 0 : line->second.line);
        if (line != design.levels.end()) {
            for (const auto& [key, value] : line->second.values) {
                if (IsOneOf(key, kCarriedKeys)) carried[key] = value;
                else if (IsOneOf(key, kLevelKeys) || IsOneOf(key, kCurveNames)) own[key] = value;
                else row.Fail("unknown key '" + key + "'");
            }
        }
        for (const char* key : kCarriedKeys)
            if (!carried.count(key)) row.Fail(std::string("'") + key + "' is not given at this level or before");

        int stagePos = 0;
        int stageSpan = 0;
        bool inStage = false;
        for (const auto& [first, last] : stages) {
            if (level >= first && level <= last) {
                stagePos = level - first;
                stageSpan = last - first;
                inStage = true;
                break;
            }
        }
        if (!inStage) row.Fail("the level lies in no stage range of the settings");

        auto number = [&](const char* name, int index) {
            auto given = own.find(name);
            int value = given != own.end() ? row.Int(given->second, name) : row.Curve(name, index < kEasedCurves, lastLevel, stagePos, stageSpan);
            return TableCell{std::to_string(value), true};
        };
        auto ownInt = [&](const char* name) {
            auto given = own.find(name);
            return TableCell{std::to_string(given == own.end() ? 0 : row.Int(given->second, name)), true};
        };
        auto ownText = [&](const char* name) {
            auto given = own.find(name);
            return given == own.end() ? std::string() : given->second;
        };

        const std::string& exit = carried["exit"];
        size_t comma = exit.find(',');
        if (comma == std::string::npos) row.Fail("exit: '" + exit + "' is not X,Y");
        std::string stoves = row.Devices(carried["stoves"], "stoves", 3, "0123");
        std::string foodUpg = row.Devices(carried["foodupg"], "foodupg", 3, "0123");
        std::string counters = row.Devices(carried["counters"], "counters", 3, "0123");
        std::string sides = row.Devices(carried["sides"], "sides", 5, "01235");
        CheckStaffCode(row, carried["staff"], stoves, foodUpg, counters, sides);

        TableCell clients = number("clients", 3);
        TableCell expert, master;
        long long modelGold = 0;
        if (design.pace.given) {
            // The gold time from the level's work: every client served, shared by the player
            // and the staff he starts with, the toppings the tasks' foods need, the side
            // dishes to sell and a smiles target; with the stage's slack.
            const DesignPace& pace = design.pace;
            const long long hands = 1 + (carried["staff"] == "0" ? 0 : (long long)(carried["staff"].size() + 1) / 3);
            const long long served = std::stoll(clients.text);
            const long long toppings = TaskToppings(ownText("cook")) + TaskToppings(ownText("sell"));
            const long long sides = TaskSides(ownText("sell"));
            const long long smileTask = std::stoi(ownInt("smiles").text) > 0 ? 1 : 0;
            const long long slack = pace.slackFirst + (stageSpan > 0 ? (pace.slackLast - pace.slackFirst) * stagePos / stageSpan : 0);
            // Tenths of a second, then whole seconds to the nearest ten.
            const long long work = 10LL * pace.fixed + served * pace.client + served * pace.staffed / hands + 10LL * pace.taskTopping * toppings +
                                   10LL * pace.taskSide * sides + 10LL * pace.taskSmiles * smileTask;
            modelGold = (work * (100 + slack) + 50 * 100) / (100 * 100) * 10;
        }
        // A level's own gold time stands beside the model's silver time.
        expert = modelGold && !own.count("expert_time") ? TableCell{std::to_string(modelGold), true} : number("expert_time", 0);
        master = modelGold && !own.count("master_time")
                     ? TableCell{std::to_string((modelGold * design.pace.silver + 500) / 1000 * 10), true}
                     : number("master_time", 1);
        if (std::stoi(expert.text) > std::stoi(master.text)) row.Fail("the expert time is longer than the master time");
        TableCell smilesCap = number("smiles_cap", 9);
        TableCell smiles = ownInt("smiles");
        if (std::stoi(smiles.text) > std::stoi(smilesCap.text)) row.Fail("the smiles target lies above the smiles cap");
        TableCell device = ownInt("device");
        int deviceValue = std::stoi(device.text);
        if (deviceValue != 0 && (deviceValue < 11 || deviceValue > 45 || deviceValue % 10 == 0))
            row.Fail("device: tens are the family 1..4, units the number of devices");

        TableRow cells = {
            {std::to_string(level), true},
            {std::to_string(row.Int(exit.substr(0, comma), "exit")), true},
            {std::to_string(row.Int(exit.substr(comma + 1), "exit")), true},
            expert,
            master,
            number("expert_bonus", 4),
            number("master_bonus", 5),
            number("brand_per_smile", 6),
            number("base_brand", 7),
            number("start_cash", 8),
            smilesCap,
            {carried["staff"], false},
            {row.StartFoods(stoves, ownText("food_stoves"), "food_stoves"), false},
            {row.StartFoods(foodUpg, ownText("food_foodupg"), "food_foodupg"), false},
            {row.StartFoods(counters, ownText("food_counters"), "food_counters"), false},
            {sides, false},
            number("money", 2),
            smiles,
            clients,
            ownInt("staff_target"),
            {row.TaskItems(ownText("cook"), "cook"), false},
            {row.TaskItems(ownText("sell"), "sell"), false},
            device,
        };
        rows.push_back(std::move(cells));
    }
    return rows;
}
