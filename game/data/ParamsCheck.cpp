#include "game/data/ParamsCheck.h"

#include "engine/foundation/Common.h"
#include "game/data/TXML_params.h"

#include <cstdarg>
#include <initializer_list>
#include <utility>

using Kivo::FormatToString;

namespace {

constexpr int kStoves = 3;
constexpr int kFoodUpgradeMachines = 3;
constexpr int kSideDishMachines = 5;
constexpr int kButtonsPerMachine = 3;
constexpr int kTables = 4;
constexpr int kCounters = 3;
constexpr int kLooks = 3;
constexpr int kClientTypes = 10;
constexpr int kPasserKinds = 10; // kind 9 is the clown's promoter
constexpr int kBurgerCostEntries = 3;
constexpr int kStageCount = 8;
constexpr int kComfortLevels = 4;

class Checker {
public:
    std::vector<std::string> problems;

    void Fail(std::string text) { problems.push_back(std::move(text)); }

    // A device family whose zone elements also land in the device list.
    void Devices(const char* section, const char* what, int devices, int zones, int needed) {
        if (devices < needed) Fail(FormatToString("%s: %d %s, %d needed", section, devices, what, needed));
        if (zones < needed) Fail(FormatToString("%s: %d zones, %d needed", section, zones, needed));
    }

    void AtLeast(const char* section, const char* what, int count, int needed) {
        if (count < needed) Fail(FormatToString("%s: %d %s, %d needed", section, count, what, needed));
    }

    // Rows and columns of cel grids.
    void PositiveGrid(const std::string& section, const ParamList<IntPair>& list) {
        for (int i = 0; i < list.Size(); ++i) {
            if (list.At(i).x < 1) PositiveAt(list.At(i).x, "%s: %s[%d] rows", section.c_str(), list.Name().c_str(), i);
            if (list.At(i).y < 1) PositiveAt(list.At(i).y, "%s: %s[%d] columns", section.c_str(), list.Name().c_str(), i);
        }
    }

    void Positive(const char* where, int value) {
        if (value < 1) Fail(FormatToString("%s is %d, at least 1 needed", where, value));
    }

    // As Positive, the place formatted only for a value that fails: every entry of every
    // list is checked on each load.
    void PositiveAt(int value, const char* format, ...) __attribute__((format(printf, 3, 4))) {
        if (value >= 1) return;
        va_list args;
        va_start(args, format);
        const std::string where = Kivo::VFormatToString(format, args);
        va_end(args);
        Positive(where.c_str(), value);
    }

    // Every entry of a per-type or per-look list of ints at least 1.
    void PositiveEntries(const std::string& section, const ParamList<int>& list) {
        for (int i = 0; i < list.Size(); ++i) {
            if (list.At(i) < 1) PositiveAt(list.At(i), "%s: %s[%d]", section.c_str(), list.Name().c_str(), i);
        }
    }

    template <class T>
    void Length(const std::string& section, const ParamList<T>& list, int expected, const char* per) {
        if (list.Size() == expected) return;
        // Joined rather than formatted: a damaged file fails most of these at once.
        std::string text;
        text.reserve(section.size() + 64);
        text.append(section).append(": ");
        list.AppendName(text);
        text.append(" has ").append(std::to_string(list.Size())).append(" entries, ");
        text.append(std::to_string(expected)).append(" ").append(per);
        Fail(std::move(text));
    }
};

void CheckDevices(Checker& c, const TXML_params& p) {
    c.Devices("Settings/InGame/Stoves", "stoves", p.Stoves.Stove.Size() - p.Stove_Zone.Size(), p.Stove_Zone.Size(), kStoves);
    c.AtLeast("Settings/InGame/Stoves", "staff animations", p.Stoves.Device.Size(), kStoves);
    c.Devices("Settings/InGame/FoodsUpgrades", "food-upgrade machines", p.FoodsUpgrade.Size(), p.FoodsUpgradeZone.Size(),
              kFoodUpgradeMachines);
    c.AtLeast("Settings/InGame/FoodsUpgrades", "staff animations", p.FoodsUpgrades.Device.Size(), kFoodUpgradeMachines);
    c.Devices("Settings/InGame/SimpleFoodMakers", "side-dish machines", p.SimpleFoodMaker.Size(),
              p.SimpleFoodMakerZone.Size(), kSideDishMachines);
    c.AtLeast("Settings/InGame/SimpleFoodMakers", "staff animations", p.SimpleFoodMakers.Device.Size(), kSideDishMachines);
    c.AtLeast("Settings/InGame/SimpleFoodMakers", "button groups", p.SimpleFoodMaker_buttons_pos.Size(), kSideDishMachines);
    for (int g = 0; g < p.SimpleFoodMaker_buttons_pos.Size(); ++g) {
        const int buttons = p.SimpleFoodMaker_buttons_pos.At(g).Size();
        if (buttons != kButtonsPerMachine) {
            c.Fail(FormatToString("Settings/InGame/SimpleFoodMakers: button group %d has %d buttons, %d needed", g + 1,
                                  buttons, kButtonsPerMachine));
        }
    }
    // Side item k finds its effect at entry 3 + k only after exactly three burger prices.
    if (p.FoodCost_meat_cost.Size() != kBurgerCostEntries) {
        c.Fail(FormatToString("Settings/InGame/Foods: %d FoodCost_ elements, exactly %d needed", p.FoodCost_meat_cost.Size(),
                              kBurgerCostEntries));
    }
    c.AtLeast("Settings/InGame/Foods", "Simple_Food_ elements", p.Simple_Food_cost.Size(), kSideDishMachines);
    c.Devices("Settings/InGame/Tables", "tables", p.Tables.Table.Size() - p.Tables.Table_Zone.Size(),
              p.Tables.Table_Zone.Size(), kTables);
    c.AtLeast("Settings/InGame/Chairs", "chairs", p.Chairs.Chair_1.Size(), kTables);
    c.Positive("Settings/InGame/Provisions: Twink dtime", p.Twink.dtime);
}

// Counter n lies under client place n: its waiter packs and hands the food over on one
// spot, so for every look the two standing points must be the same point.
void CheckWaiterPoints(Checker& c, const TXML_params& p) {
    const auto& places = p.Client_Articles.Client_Article;
    const auto& counters = p.Articles.Article; // zones follow the counters in this list
    for (int n = 0; n < kCounters && n < counters.Size() && n < places.Size(); ++n) {
        const DevicePlacement& a = counters.At(n);
        const DevicePlacement& b = places.At(n);
        const struct {
            const char* look;
            int ax, ay, bx, by;
        } looks[] = {{"male", a.personal_male_x, a.personal_male_y, b.personal_male_x, b.personal_male_y},
                     {"FeMale", a.personal_FeMale_x, a.personal_FeMale_y, b.personal_FeMale_x, b.personal_FeMale_y},
                     {"Blonde", a.personal_Blonde_x, a.personal_Blonde_y, b.personal_Blonde_x, b.personal_Blonde_y}};
        for (const auto& l : looks) {
            const int counterX = a.x + l.ax, counterY = a.y + l.ay, placeX = b.x + l.bx, placeY = b.y + l.by;
            if (counterX != placeX || counterY != placeY) {
                c.Fail(FormatToString("Settings/InGame/Articles: counter %d stands the %s waiter at (%d, %d), client place %d "
                                      "at (%d, %d)",
                                      n + 1, l.look, counterX, counterY, n + 1, placeX, placeY));
            }
        }
    }
}

// A finished side dish waits in its slot to be clicked: its click box's centre, past the shared
// item point and the dishes' own shift (14, -7), must lie on the machine's picture.
void CheckSideDishSlots(Checker& c, const TXML_params& p) {
    const IntPair point = p.Foods_xy.Size() > 0 ? p.Foods_xy.At(0) : IntPair{};
    const ParamList<Kivo::Rect>* boxes[] = {&p.Food_1_, &p.Food_2_, &p.Food_3_, &p.Food_4_, &p.Food_5_};
    const int width = p.SimpleFoodMaker.Size() > 0 ? p.SimpleFoodMaker.At(0).pic_wid : 0;
    const int height = p.SimpleFoodMaker.Size() > 0 ? p.SimpleFoodMaker.At(0).pic_hei : 0;
    for (int kind = 0; kind < kSideDishMachines; ++kind) {
        for (int b = 0; b < kButtonsPerMachine && b < p.SimpleFoodMakers.Food.Size(); ++b) {
            const Kivo::Rect box = boxes[kind]->At(b);
            const int x = p.SimpleFoodMakers.Food.At(b).x + point.x + 14 + box.mX + box.mWidth / 2;
            const int y = p.SimpleFoodMakers.Food.At(b).y + point.y - 7 + box.mY + box.mHeight / 2;
            if (x < 0 || x >= width || y < 0 || y >= height) {
                c.Fail(FormatToString("Settings/InGame/SimpleFoodMakers: side dish %d of kind %d waits at (%d, %d), off its "
                                      "%dx%d machine",
                                      b + 1, kind + 1, x, y, width, height));
            }
        }
    }
}

void CheckLooks(Checker& c, const TXML_params& p) {
    const std::string section = "Settings/InGame/Personnel";
    const auto& s = p.Personnel;
    for (const StaffAnimLists* lists : {&s.Stand, &s.Stand_B, &s.Stand_F, &s.Walk_S, &s.Walk_N, &s.Walk_E, &s.Walk_W,
                                        &s.Work_N, &s.Work2_N, &s.Work_E, &s.Work_W, &s.Work_S,
                                        &s.Work_SimpleFoodDevice, &s.Greet, &s.JoyWin}) {
        c.Length(section, lists->rect, kLooks, "looks needed");
    }
    for (const HandFoodList* list : {&s.Hand_food_S, &s.Hand_food_N, &s.Hand_food_E, &s.Hand_food_W}) {
        c.Length(section, *list, kLooks, "looks needed");
    }
    for (const StaffInOutLists* lists :
         {&s.InOut_stove, &s.InOut_foodupgade, &s.InOut_articles, &s.InOut_client_articles, &s.InOut_simplefood}) {
        c.Length(section, lists->in_1, kLooks, "looks needed");
    }
    c.Length(section, s.Cursor, kLooks, "looks needed");
    // The cel grids the staff's animations are cut by.
    for (const StaffAnimLists* lists : {&s.Stand, &s.Stand_B, &s.Stand_F, &s.Walk_S, &s.Walk_N, &s.Walk_E, &s.Walk_W,
                                        &s.Work_N, &s.Work_E, &s.Work_W, &s.Work_S}) {
        c.PositiveGrid(section, lists->grid);
    }
    for (const StaffAnimLists* lists : {&s.Greet, &s.JoyWin}) {
        c.PositiveEntries(section, lists->row);
        c.PositiveEntries(section, lists->col);
    }
    for (const StaffInOutLists* lists :
         {&s.InOut_stove, &s.InOut_foodupgade, &s.InOut_articles, &s.InOut_client_articles, &s.InOut_simplefood}) {
        for (const ParamList<IntPair>* grid : {&lists->in_1, &lists->in_2, &lists->in_3, &lists->out_1, &lists->out_2, &lists->out_3}) {
            c.PositiveGrid(section, *grid);
        }
    }
}

void CheckClientTypes(Checker& c, const TXML_params& p) {
    const std::string section = "Settings/Clients/Type_";
    const int types = p.Stages.Size();
    if (types != kClientTypes) c.Fail(FormatToString("%s: %d client types, %d needed", section.c_str(), types, kClientTypes));
    // A type lacking an element shifts every later type: every per-type list has one entry per type.
    auto length = [&](const auto& list) { c.Length(section, list, types, "types"); };
    length(p.Move.Speed);
    length(p.Scale.Hungry_value);
    length(p.Heart.Num);
    length(p.Heart.Delta);
    length(p.EatingTime.Min);
    length(p.ThinkTime.Min);
    length(p.stand_thinking.freeze_frame);
    length(p.Stand_anim.freeze_delay);
    length(p.Table.hand_1);
    length(p.Chair.side_1);
    for (const ClientAnimLists* lists :
         {&p.eating_1, &p.eating_2, &p.eating_3, &p.stand, &p.stand_tray,
          static_cast<const ClientAnimLists*>(&p.stand_thinking), &p.walk_S, &p.walk_N, &p.walk_E, &p.walk_W,
          &p.walk_tray_S, &p.walk_tray_N, &p.walk_tray_E, &p.walk_tray_W, &p.walk_food_S, &p.walk_food_N,
          &p.walk_food_E, &p.walk_food_W, &p.fury, &p.middle, &p.joy, &p.dance}) {
        length(lists->img);
    }
    // Cel grids the clients divide by.
    for (const ClientAnimLists* lists : {&p.walk_S, &p.eating_1, &p.stand, &p.stand_tray,
                                         static_cast<const ClientAnimLists*>(&p.stand_thinking), &p.fury, &p.joy, &p.dance}) {
        c.PositiveEntries(section, lists->row);
        c.PositiveEntries(section, lists->col);
    }
    c.PositiveEntries(section, p.eating_1.row_hand);
    c.PositiveEntries(section, p.eating_1.col_hand);
    for (int t = 0; t < p.Heart.Delta.Size(); ++t) {
        const ParamList<int>& deltas = p.Heart.Delta.At(t);
        for (int i = 0; i < kComfortLevels; ++i) c.PositiveAt(deltas.At(i), "%s: Heart.Delta[%d][%d]", section.c_str(), t, i);
    }
    for (int t = 0; t < p.Table.hand_1.Size(); ++t) {
        if (p.Table.hand_1.At(t).Size() != kTables) {
            c.Fail(FormatToString("%s: type %d has %d table points, %d needed", section.c_str(), t + 1,
                                  p.Table.hand_1.At(t).Size(), kTables));
        }
    }
    for (int t = 0; t < types; ++t) {
        const ParamList<std::string>& stages = p.Stages.At(t);
        for (int s = 0; s < kStageCount; ++s) {
            // One character: the image sub-folder, or "-" for a stage the type skips.
            if (stages.At(s).size() != 1) {
                c.Fail(FormatToString("%s: type %d stage %d is \"%s\", one character needed", section.c_str(), t + 1, s + 1,
                                      stages.At(s).c_str()));
            }
        }
    }
    if (p.Clients.Num < 1 || p.Clients.Num > types) {
        c.Fail(FormatToString("Settings/InGame/Clients: Num is %d, 1 to %d needed", p.Clients.Num, types));
    }
    const int rand = p.Settings.Clients.rand;
    if (rand != -1 && rand != -10 && (rand < 1 || rand > types)) {
        c.Fail(FormatToString("Settings: Clients rand is %d, -1, -10 or 1 to %d needed", rand, types));
    }
}

void CheckBonuses(Checker& c, const TXML_params& p) {
    c.Positive("Settings/InGame/Bonus: Music row", p.Music.row);
    c.Positive("Settings/InGame/Bonus: Music col", p.Music.col);
    c.Positive("Settings/InGame/Bonus: Music_upg row", p.Music_upg.row);
    c.Positive("Settings/InGame/Bonus: Music_upg col", p.Music_upg.col);
}

void CheckPassers(Checker& c, const TXML_params& p) {
    const char* section = "Settings/InGame/Passers";
    c.AtLeast(section, "passer kinds", p.Passers.Size(), kPasserKinds);
    for (int k = 0; k < p.Passers.Size(); ++k) {
        c.PositiveAt(p.Passers.At(k).cols, "%s: kind %d cols", section, k + 1);
        c.PositiveAt(p.Passers.At(k).rows, "%s: kind %d rows", section, k + 1);
    }
}

} // namespace

std::vector<std::string> CheckParams(const TXML_params& params) {
    Checker checker;
    CheckDevices(checker, params);
    CheckWaiterPoints(checker, params);
    CheckSideDishSlots(checker, params);
    CheckLooks(checker, params);
    CheckClientTypes(checker, params);
    CheckBonuses(checker, params);
    CheckPassers(checker, params);
    return std::move(checker.problems);
}
