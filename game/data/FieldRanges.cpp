#include "game/data/FieldRanges.h"

#include "engine/foundation/Common.h"
#include "game/data/DataRegistry.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

using Range = FieldRanges::Range;

constexpr double kAny = 1e18;

std::string Lower(std::string text) {
    for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// A price: "cost", "meat_cost", "Wall_Cost", or a per-level "cost_0" .. "cost_3" (not
// "cost_x", the place its text is drawn at).
bool IsPrice(const std::string& key) {
    const std::string lower = Lower(key);
    if (EndsWith(lower, "cost") || EndsWith(lower, "price")) return true;
    return lower.size() == 6 && lower.compare(0, 5, "cost_") == 0 && std::isdigit(static_cast<unsigned char>(lower[5]));
}

// The devices the level places by their own point: these stand on the screen.
bool IsPlacedDevice(const std::string& element) {
    const size_t cut = element.find_last_not_of("0123456789");
    if (cut == std::string::npos || cut + 1 == element.size() || element[cut] != '_') return false;
    static const char* const families[] = {"Stove",       "Stove_Zone",     "FoodsUpgrade", "FoodsUpgradeZone",
                                           "SimpleFoodMaker", "SimpleFoodMakerZone", "Article", "Article_Zone",
                                           "Client_Article",  "Table_Zone"};
    for (const char* family : families)
        if (element.compare(0, cut, family) == 0 && std::char_traits<char>::length(family) == cut) return true;
    return false;
}

// A bound as the data files write it: whole numbers in full, others shortest.
std::string Number(double value) {
    if (value == double(static_cast<long long>(value))) return std::to_string(static_cast<long long>(value));
    return Kivo::FormatToString("%g", value);
}

// The range of a layout's number by its key.
Range LayoutRange(const std::string& key) {
    const std::string lower = Lower(key);
    std::vector<std::string> parts;
    for (size_t start = 0;;) {
        const size_t end = lower.find('_', start);
        parts.push_back(lower.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    auto part = [&](std::initializer_list<const char*> names) {
        for (const std::string& p : parts)
            for (const char* name : names)
                if (p == name) return true;
        return false;
    };
    const double w = DataRegistry::kScreenWidth, h = DataRegistry::kScreenHeight;
    if (lower.find("color") != std::string::npos || lower.find("alpha") != std::string::npos) return Range{0, 255, false};
    // A sound's volume and its music ducking are shares of the full level; a player's are 0..100.
    if (lower == "vol" || lower == "m" || lower == "volume") return Range{0, 1, false};
    if (lower.find("time") != std::string::npos || part({"delay", "t", "dt"})) return Range{0, FieldRanges::kMaxLayoutTime, false};
    if (lower.find("speed") != std::string::npos) return Range{0, w, true};
    if (part({"num", "cols", "rows", "count", "frames"})) return Range{0, FieldRanges::kMaxLayoutCount, false};
    if (part({"wid", "width", "w"})) return Range{0, 2 * w, false};
    if (part({"hei", "height", "h"})) return Range{0, 2 * h, false};
    // Positions and offsets: "x", "pic_x", "text_X1_x", "dX", "theY", "start_Y", "x_c".
    if (part({"x", "dx", "thex", "x1", "deltax"})) return Range{-w, 2 * w, false};
    if (part({"y", "dy", "they", "y1", "deltay"}) || lower == "deltay") return Range{-h, 2 * h, false};
    return Range{-FieldRanges::kMaxMoney, FieldRanges::kMaxMoney, false};
}

// The range of an attribute by its key, in an upgrade table or not, of a device placed by
// its own point or not.
std::optional<Range> AttributeRange(bool upgrades, bool placed, const std::string& key) {
    const Range money{0, FieldRanges::kMaxMoney, false};
    const Range positive{0, kAny, true};
    const Range count{0, kAny, false};
    if (IsPrice(key)) return money;
    // A machine's job at each level and under the coffee bonus, in seconds.
    if (upgrades && key.compare(0, 5, "Time_") == 0) return Range{0, FieldRanges::kMaxSeconds, true};
    static const char* const times[] = {"action_time", "recovery_time", "food_take_time_1", "food_take_time_2",
                                        "food_take_time_3", "food_take_time_bonus", "dtime", "dTime", "delta_time",
                                        "delta_time_min", "delta_time_max", "xlop_freeze_time"};
    for (const char* name : times)
        if (key == name) return positive;
    static const char* const speeds[] = {"Speed", "move_speed", "speed", "speed_0", "speed_1", "speed_2", "speed_3", "speed_bonus"};
    for (const char* name : speeds)
        if (key == name) return positive;
    static const char* const counts[] = {"Num", "num", "voices_num", "twink_num", "Foods_num"};
    for (const char* name : counts)
        if (key == name) return count;
    if (key == "num_rows" || key == "num_cols") return Range{1, kAny, false};
    const std::string lower = Lower(key);
    if (lower.find("color") != std::string::npos &&
        (EndsWith(lower, "_r") || EndsWith(lower, "_g") || EndsWith(lower, "_b") || EndsWith(lower, "_a")))
        return Range{0, 255, false};
    if (placed) {
        if (key == "x") return Range{0, DataRegistry::kScreenWidth - 1, false};
        if (key == "y") return Range{0, DataRegistry::kScreenHeight - 1, false};
    }
    // A passer's pauses, in ticks; 999999 marks one who never walks by on his own.
    if (key == "freeze_time_a" || key == "freeze_time_b") return Range{0, 999'999, false};
    // A carried food's effect time, which the side dishes give as a negative length.
    if (key == "pyro_time") return Range{-FieldRanges::kMaxLayoutTime, FieldRanges::kMaxLayoutTime, false};
    return FieldRanges::OfLayout(key);
}

} // namespace

std::string FieldRanges::Range::Text() const {
    if (aboveLow && high >= kAny) return "(above " + Number(low) + ")";
    if (aboveLow) return "(above " + Number(low) + ", at most " + Number(high) + ")";
    if (high >= kAny) return "(" + Number(low) + " or more)";
    return "(" + Number(low) + " to " + Number(high) + ")";
}

std::optional<Range> FieldRanges::OfAttribute(const std::string& section, const std::string& element, const std::string& key) {
    // The range hangs on the key and on two facts of its place only, and every file read
    // asks it for each number again: the answers are kept per thread by those three. The
    // keys a data set uses are few; a stream of made-up ones empties the store now and then.
    // The facts are asked for each number of an element in turn: kept for the last place.
    thread_local std::string lastSection, lastElement;
    thread_local bool upgrades = false, placed = false, any = false;
    if (!any || section != lastSection) {
        lastSection = section;
        upgrades = section.find("Upgrades") != std::string::npos;
    }
    if (!any || element != lastElement) {
        lastElement = element;
        placed = IsPlacedDevice(element);
    }
    any = true;
    thread_local std::unordered_map<std::string, std::optional<Range>> known;
    thread_local std::string probe;
    probe.assign(1, char('0' + (upgrades ? 1 : 0) + (placed ? 2 : 0)));
    probe.append(key);
    if (const auto found = known.find(probe); found != known.end()) return found->second;
    if (known.size() >= 4096) known.clear();
    const std::optional<Range> range = AttributeRange(upgrades, placed, key);
    known.emplace(probe, range);
    return range;
}

Range FieldRanges::OfLayout(const std::string& key) {
    // Asked for every number of every layout read; kept per thread by key, as above.
    thread_local std::unordered_map<std::string, Range> known;
    if (const auto found = known.find(key); found != known.end()) return found->second;
    if (known.size() >= 4096) known.clear();
    const Range range = LayoutRange(key);
    known.emplace(key, range);
    return range;
}

Range FieldRanges::OfProfileInteger(const std::string& id) {
    // A per-level value carries its level after the last '_': "Money_07".
    std::string base = id;
    if (const size_t cut = id.find_last_of('_'); cut != std::string::npos && cut + 1 < id.size() &&
                                                 id.find_first_not_of("0123456789", cut + 1) == std::string::npos)
        base = id.substr(0, cut);
    if (base == "MUSIC_VOLUME" || base == "SOUND_VOLUME") return Range{0, 100, false};
    static const char* const amounts[] = {"Money",  "ServedBran",    "Brand",         "SMoney",       "RMoney", "SReachedMoney",
                                          "RReachedMoney", "LastTotalBran", "SmilesNum", "Time", "Level"};
    for (const char* name : amounts)
        if (base == name) return Range{0, double(kMaxProfileAmount), false};
    // Flags, marks and letters: a small whole number either side of 0.
    return Range{-double(kMaxProfileAmount), double(kMaxProfileAmount), false};
}

std::optional<Range> FieldRanges::OfLevelCell(int cell) {
    switch (cell) {
    case 1: return Range{1, kAny, false}; // the level
    // The door point; the exit lies kExitLeftOfDoor left of it, and both on the screen.
    case 2: return Range{DataRegistry::kExitLeftOfDoor, DataRegistry::kScreenWidth - 1, false};
    case 3: return Range{0, DataRegistry::kScreenHeight - 1, false};
    case 4:
    case 5: return Range{0, kMaxSeconds, true}; // the expert's and the master's times
    case 6:
    case 7:
    case 8:
    case 9:
    case 10:
    case 17: return Range{0, kMaxMoney, false}; // bonuses, brand, start cash, the money target
    case 11:
    case 18:
    case 19:
    case 20:
    case 23: return Range{0, kAny, false}; // smiles, clients and staff targets, the machine to buy
    default: return std::nullopt;
    }
}

std::optional<Range> FieldRanges::OfModeTable(const std::string& element, const std::string& key) {
    if (element.find("Task_") != std::string::npos) {
        if (key == "Money") return Range{0, kMaxMoney, false};
        if (key == "Time") return Range{0, kMaxSeconds, true};
    }
    // At most one member for each machine of the family.
    if (element == "Start_Personnels" && key == "FoodUpg") return Range{0, double(DataRegistry::kFoodUpgradeMachines), false};
    if (element == "Start_Personnels" && key == "Stove") return Range{0, double(DataRegistry::kStoves), false};
    if (element == "Start_Personnels" && key == "Single") return Range{0, double(DataRegistry::kSideDishKinds), false};
    if (element == "Start_Personnels" && key == "Article") return Range{0, double(DataRegistry::kOrderCounters), false};
    if (element == "Clients") {
        if (key == "client_index_limit") return Range{1, double(DataRegistry::kClientTypes), false};
        if (key == "smile_delta_time") return Range{0, kAny, true};
        if (key == "smile_time_min") return Range{0, kAny, false};
    }
    return std::nullopt;
}

std::string FieldRanges::Refusal(const std::optional<Range>& range, double value) {
    if (!range || range->Holds(value)) return {};
    return "is out of range " + range->Text();
}

bool FieldRanges::IsWholeNumber(const std::string& text) {
    int value = 0;
    if (!Kivo::StringToInt(text, &value)) return false;
    std::string digits = text.substr(text[0] == '-' ? 1 : 0);
    // A lone sign reads as 0 to StringToInt, but a cell holding only "-" holds no number.
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) return false;
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
    return digits.size() < 10 || (digits.size() == 10 && digits <= "2147483647");
}
