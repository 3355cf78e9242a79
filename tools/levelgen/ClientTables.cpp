#include "tools/levelgen/ClientTables.h"

#include <algorithm>
#include <string>

namespace {

// Cells of a level table row, counted from 0 (the level number is cell 0).
constexpr size_t kExpertTime = 3, kStoves = 12, kFoodUpgrades = 13, kSides = 15, kClients = 18, kSell = 21;
constexpr int kOrdersPerLevel = 8;

int Number(const TableRow& row, size_t cell) {
    if (cell >= row.size()) return 0;
    try {
        return std::stoi(row[cell].text);
    } catch (...) {
        return 0;
    }
}

// The devices of a family the level owns or sells (1-based): presence digit set,
// or absent with an image code that offers it. `none` is a presence that means no machine.
std::vector<int> Makeable(const TableRow& row, size_t cell, int devices, char none) {
    std::vector<int> found;
    if (cell >= row.size()) return found;
    const std::string& text = row[cell].text;
    for (int d = 0; d < devices; ++d) {
        const size_t at = size_t(2 * d);
        if (at + 1 >= text.size()) break;
        const char presence = text[at], image = text[at + 1];
        if (presence == none) continue;
        if (presence != '0' || image != '0') found.push_back(d + 1);
    }
    return found;
}

TableCell Text(const std::string& text, bool number = false) { return TableCell{text, number}; }

// Whether the level's sell cell ("CODE" and a two-digit count, joined by '_') names a
// side dish ("sfsKB") or a burger.
bool Sells(const TableRow& row, bool sideDish) {
    if (kSell >= row.size()) return false;
    const std::string& text = row[kSell].text;
    for (size_t at = 0; at + 7 <= text.size(); at += 8)
        if ((text[at] == 's') == sideDish && text[at] != '0') return true;
    return false;
}

// The side dishes the level's sell cell names, as order items "sKB", in the cell's order.
std::vector<std::string> SoldSides(const TableRow& row) {
    std::vector<std::string> found;
    if (kSell >= row.size()) return found;
    const std::string& text = row[kSell].text;
    for (size_t at = 0; at + 7 <= text.size(); at += 8)
        if (text.compare(at, 3, "sfs") == 0) found.push_back("s" + text.substr(at + 3, 2));
    return found;
}

// The topped burgers the level's sell cell names, as orders "BLLL" (burger, three layer
// flags), in the cell's order, when its stove and every layer it needs are there.
std::vector<std::string> SoldBurgers(const TableRow& row, const std::vector<int>& stoves, const std::vector<int>& layers) {
    std::vector<std::string> found;
    if (kSell >= row.size()) return found;
    const std::string& text = row[kSell].text;
    auto has = [](const std::vector<int>& list, int v) { return std::find(list.begin(), list.end(), v) != list.end(); };
    for (size_t at = 0; at + 7 <= text.size(); at += 8) {
        const std::string order = text.substr(at, 4);
        if (order[0] == 's' || order[0] == '0' || !has(stoves, order[0] - '0')) continue;
        bool makeable = true;
        for (int l = 1; l <= 3; ++l) makeable = makeable && (order[size_t(l)] != '1' || has(layers, l));
        if (makeable) found.push_back(order);
    }
    return found;
}

} // namespace

TableRow ClientTables::Header(const char* what) { return {Text("Level"), Text(what)}; }

std::vector<TableRow> ClientTables::StoryArrivals(const std::vector<TableRow>& story, int gap) {
    std::vector<TableRow> rows;
    for (const TableRow& level : story) {
        const int count = std::max(Number(level, kClients), 4);
        const int span = gap > 0 ? count * gap : std::max(Number(level, kExpertTime) * 7 / 10, count * 2);
        TableRow row{level.empty() ? Text("0", true) : level[0]};
        int previous = 0;
        for (int k = 0; k < count; ++k) {
            const int at = std::max(3 + k * span / count, previous + 1);
            row.push_back(Text(std::to_string(at), true));
            previous = at;
        }
        rows.push_back(row);
    }
    return rows;
}

std::vector<TableRow> ClientTables::StoryOrders(const std::vector<TableRow>& story) {
    std::vector<TableRow> rows;
    for (const TableRow& level : story) {
        const std::vector<int> stoves = Makeable(level, kStoves, 3, '\0');
        const std::vector<int> layers = Makeable(level, kFoodUpgrades, 3, '\0');
        const std::vector<int> sides = Makeable(level, kSides, 5, '5');
        // A food the level asks to sell is one of its orders as it stands, so that the task
        // does not hang on chance: a topped burger takes the place of one of the topped
        // orders, a side dish comes ahead of the other kinds (a full list drops its last
        // orders). The rest of a kind the level sells is ordered of any kind, which lets the
        // game pick the task's food for some of them.
        const bool sellBurgers = Sells(level, false), sellSides = Sells(level, true);
        std::vector<std::string> orders;
        for (int s : stoves) orders.push_back(std::to_string(s));
        if (!layers.empty()) {
            const std::vector<std::string> soldBurgers = SoldBurgers(level, stoves, layers);
            for (size_t i = 0; i < stoves.size(); ++i)
                orders.push_back(i < soldBurgers.size() ? soldBurgers[i]
                                 : sellBurgers        ? std::string("RRRR")
                                                      : std::to_string(stoves[i]) + "RRR");
        }
        std::vector<int> otherSides = sides;
        for (const std::string& sold : SoldSides(level)) {
            auto kind = std::find(otherSides.begin(), otherSides.end(), sold[1] - '0');
            if (kind == otherSides.end()) continue; // no machine of its kind: left to chance
            orders.push_back(sold);
            otherSides.erase(kind);
        }
        for (int k : otherSides) orders.push_back(sellSides ? std::string("sRR") : "s" + std::to_string(k) + "R");
        if (!stoves.empty() && !sides.empty()) orders.push_back("R,sRR");
        if (orders.empty()) orders.push_back("R");
        TableRow row{level.empty() ? Text("0", true) : level[0]};
        for (size_t i = 0; i < orders.size() && int(i) < kOrdersPerLevel; ++i) row.push_back(Text(orders[i]));
        rows.push_back(row);
    }
    return rows;
}

std::vector<TableRow> ClientTables::ModeArrivals(int count, int firstGap, int lastGap, bool endsWithGap) {
    std::vector<TableRow> rows;
    for (int level = 1; level <= count; ++level) {
        // Each level's clients come a little quicker than the one before.
        const int gap = count > 1 ? firstGap + (lastGap - firstGap) * (level - 1) / (count - 1) : firstGap;
        TableRow row{Text(std::to_string(level), true)};
        if (endsWithGap) {
            // The first client at 3 s, or sooner where the gap is shorter: the list must rise.
            row.push_back(Text(std::to_string(std::min(3, gap - 1)), true));
            row.push_back(Text(std::to_string(gap), true));
        } else {
            for (int k = 1; k <= 6; ++k) row.push_back(Text(std::to_string(3 + (k - 1) * std::max(gap, 1)), true));
        }
        rows.push_back(row);
    }
    return rows;
}

std::vector<TableRow> ClientTables::ModeOrders(int count) {
    std::vector<TableRow> rows;
    for (int level = 1; level <= count; ++level)
        rows.push_back({Text(std::to_string(level), true), Text("R"), Text("RR"), Text("RRR"), Text("sRR"), Text("R,sRR")});
    return rows;
}
