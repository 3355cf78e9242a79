#pragma once

// The game's one parameter record: every tunable number, position and table
// of a level from the files under "data/properties", and the row of the level
// last loaded. Loaders only store; readers take the fields directly, lists
// through ParamList::At. Devices and screens keep the record's address, so it
// is never moved or replaced during a run: reloads refill the same object.
//
// Every number starts at zero and every list empty until its element is read.
// Loading appends to lists and never empties them, so a second load doubles a
// list and the readers, indexing from the front, keep the first values.

#include "game/data/ParamDump.h"
#include "game/data/ParamList.h"
#include "game/data/ParamLoader.h"
#include "game/data/ParamRecords.h"
#include "engine/graphics/Rect.h"

#include <array>
#include <map>
#include <string>

// The fields filled from the row of one level of "data/properties/levels.xml".
struct LevelRow {
    int level = -2; // the row's level: -2 before any load, -1 while searching or when not found
    int startValueA = 0;
    int startValueB = 0;
    int expertTime = 0; // ticks
    int masterTime = 0; // ticks
    int expertBonus = 0;
    int masterBonus = 0;
    int brandPerSmile = 0;
    int baseBrand = 0;
    int startCash = 0;
    int valueC = 0;
    std::string staffCode;
    ParamList<std::string> deviceCells{"LevelRow.deviceCells"}; // cells 13 to 16
    int moneyTarget = 0;
    int smilesTarget = 0;
    int clientsTarget = 0;
    int staffTarget = 0;
    std::map<std::string, int> cookFoods; // cell 21 as a key, value 0
    std::map<std::string, int> sellFoods; // cell 22 as a key, value 0
    int deviceToBuy = 0;
    // Decoded device cells: A the device levels at set-up, B the levels applied;
    // entry 0 stoves, 1 food-upgrade machines, 2 unused, 3 side-dish makers.
    ParamList<int> devicesA{"LevelRow.devicesA"};
    ParamList<int> devicesB{"LevelRow.devicesB"};
};

class TXML_params {
public:
    // Registers itself as the game's parameter record.
    TXML_params();
    virtual ~TXML_params() = default;
    TXML_params(const TXML_params&) = delete;
    TXML_params& operator=(const TXML_params&) = delete;

    // The fixed paths, relative to the game's folder.
    static constexpr const char* kSettingsPath = "data/properties/settings_ingame.xml";
    static constexpr const char* kGlobalPath = "data/properties/global.xml";
    static constexpr const char* kUpgradesPath = "data/properties/upgrades.xml";
    static constexpr const char* kLevelsPath = "data/properties/levels.xml";

    // Put before the fixed paths; empty in the game (its working folder).
    // Tools and tests point it at another game folder ("/tmp/x/").
    std::string dataRoot;

    // Each reads its file when it can be opened; a missing file changes nothing.
    // The Load operations answer whether the file was opened (callers of the
    // game ignore it; the dump program names a missing file).
    bool LoadInGameSettings();
    bool LoadGlobal();
    bool LoadUpgrades();
    // True when the level's row was found.
    bool LoadLevelRow(int level);
    void DecodeTaskCells();
    // Whether the levels file could be opened by the last LoadLevelRow.
    bool LevelFileFound() const { return mLevelFileFound; }

    // The sections of settings_ingame.xml in the loader's order.
    static const ParamLoading::LoaderTable& InGameSettingsTable();

    void DumpInGameSettings(ParamDump& dump) const;
    void DumpUpgrades(ParamDump& dump) const;
    void DumpLevelRow(ParamDump& dump) const;

    // --- upgrades.xml: machine job times (ticks), bonus times, provisions ---
    ParamList<int> Stove_Time{"Stove_Time"};
    ParamList<double> FoodUpgrades_Time{"FoodUpgrades_Time"};
    ParamList<int> SingleFoodMakers_Time{"SingleFoodMakers_Time"};
    // Entry 0 stoves, 1 food-upgrade machines, 2 side-dish makers (file order).
    ParamList<int> Time_Bonus{"Time_Bonus"};
    int FoodUpgrades_Provision = 0;
    int SingleFoodMakers_Provision = 0;
    // One entry per Food_N element, in file order.
    ParamList<std::array<int, 3>> Foods_Provision{"Foods_Provision"};

    // --- the row of the level last loaded ---
    LevelRow levelRow;

    // --- settings_ingame.xml: the hand, order counters, client places, stars ---
    struct {
        int Foods_num = 0;
    } Hand;
    struct {
        ParamList<DevicePlacement> Article{"Articles.Article"};
        IntPair Upgrade_cost;
        ParamList<IntPair> Food{"Articles.Food"};
    } Articles;
    ParamList<DevicePlacement> Article_Zone{"Article_Zone"};
    ParamList<IntPair> FoodLine{"FoodLine"};
    ParamList<IntPair> Foods_Cost{"Foods_Cost"};
    ParamList<IntPair> Foods_Cost_value{"Foods_Cost_value"};
    struct {
        int dx = 0;
        int dy = 0;
    } Food_box;
    ParamList<IntPair> TurnList{"TurnList"};
    struct {
        ParamList<DevicePlacement> Client_Article{"Client_Articles.Client_Article"};
    } Client_Articles;
    struct {
        int balloon_x = 0;
        int balloon_y = 0;
    } Orders;
    IntPair Thinking;
    struct {
        int x = 0;
        int y = 0;
        int delay = 0;
    } Thinking_menu_book;
    struct {
        int x_1 = 0;
        int y_1 = 0;
        int xs_1 = 0;
        int ys_1 = 0;
    } Burger_Food;
    ParamList<IntPair> Simple_Food_num_1{"Simple_Food_num_1"};
    ParamList<IntPair> Simple_Food_num_1_s{"Simple_Food_num_1_s"};
    ParamList<IntPair> Simple_Food_num_2{"Simple_Food_num_2"};
    ParamList<IntPair> Simple_Food_num_2_s{"Simple_Food_num_2_s"};
    ParamList<IntPair> Simple_Food_num_3{"Simple_Food_num_3"};
    ParamList<IntPair> Simple_Food_num_4{"Simple_Food_num_4"};
    ParamList<int> Star_Num{"Star_Num"};
    ParamList<int> Star_Inc{"Star_Inc"};

    // --- food-upgrade machines, side-dish makers and their buttons, foods ---
    struct UpgradeCost {
        int value_c_x = 0;
        int value_c_y = 0;
        int bttn_x = 0;
        int bttn_y = 0;
    };
    struct Offset {
        int dx = 0;
        int dy = 0;
    };
    struct Spot {
        int c_x = 0;
        int c_y = 0;
    };
    ParamList<DevicePlacement> FoodsUpgrade{"FoodsUpgrade"};
    ParamList<DevicePlacement> FoodsUpgradeZone{"FoodsUpgradeZone"};
    struct {
        UpgradeCost Upgrade_cost;
        Spot Food;
        Offset Scale;
        Offset Pyro;
        ParamList<StaffWorkAnimParams> Device{"FoodsUpgrades.Device"};
    } FoodsUpgrades;
    ParamList<DevicePlacement> SimpleFoodMaker{"SimpleFoodMaker"};
    ParamList<DevicePlacement> SimpleFoodMakerZone{"SimpleFoodMakerZone"};
    struct {
        UpgradeCost Upgrade_cost;
        ParamList<IntPair> Food{"SimpleFoodMakers.Food"};
        ParamList<IntPair> Scale{"SimpleFoodMakers.Scale"};
        Offset Pyro;
        ParamList<StaffWorkAnimParams> Device{"SimpleFoodMakers.Device"};
    } SimpleFoodMakers;
    ParamList<Kivo::Rect> Food_1_{"Food_1_"};
    ParamList<Kivo::Rect> Food_2_{"Food_2_"};
    ParamList<Kivo::Rect> Food_3_{"Food_3_"};
    ParamList<Kivo::Rect> Food_4_{"Food_4_"};
    ParamList<Kivo::Rect> Food_5_{"Food_5_"};
    // Entry k: the three buttons of the side-dish machine of kind k.
    ParamList<ParamList<IntPair>> SimpleFoodMaker_buttons_pos{"SimpleFoodMaker_buttons_pos"};
    ParamList<ParamList<Kivo::Rect>> SimpleFoodMaker_buttons_rect{"SimpleFoodMaker_buttons_rect"};
    // The group being built; a "Button_1" empties them, a "Button_3" commits them.
    ParamList<IntPair> SimpleFoodMaker_buttons_scratch_pos{"SimpleFoodMaker_buttons_scratch_pos"};
    ParamList<Kivo::Rect> SimpleFoodMaker_buttons_scratch_rect{"SimpleFoodMaker_buttons_scratch_rect"};
    int Food_dY = 0;
    ParamList<int> FoodCost_meat_cost{"FoodCost_meat_cost"}; // by burger food code
    ParamList<int> Upgrade_upg_cost{"Upgrade_upg_cost"};     // by burger layer
    // Entry k: the prices of a side item of machine kind k at machine levels 1 to 4.
    ParamList<ParamList<int>> Simple_Food_cost{"Simple_Food_cost"};
    // Burgers take entry 0, a side item of machine kind k entry 3 + k.
    ParamList<IntPair> Food_pyro{"Food_pyro"};
    ParamList<int> Food_pyro_time{"Food_pyro_time"};
    int Sauce_cost = 0;
    ParamList<IntPair> Foods_xy{"Foods_xy"};
    int Additive_alpha = 0;
    struct {
        int dtime = 0;
        float speed = 0.0f;
    } Anim;
    Spot Cursor;
    struct {
        double dY = 0.0;
        int dY_limit = 0;
        double vel_min = 0.0;
        double vel_max = 0.0;
        double len = 0.0;
    } FlyFood;

    // --- stoves, centre table, provisions, drinks tables ---
    struct {
        ParamList<DevicePlacement> Stove{"Stoves.Stove"};
        UpgradeCost Upgrade_cost;
        int Food_Num = 0;
        ParamList<IntPair> Food{"Stoves.Food"};
        Offset Scale;
        IntPair Icon;
        IntPair Tick;
        Offset Pyro;
        ParamList<StaffWorkAnimParams> Device{"Stoves.Device"};
    } Stoves;
    ParamList<IntPair> Stove_item{"Stove_item"};
    ParamList<DevicePlacement> Stove_Zone{"Stove_Zone"};
    DevicePlacement CTable;
    struct {
        Spot Food;
    } CenterTable;
    ParamList<DevicePlacement> Provision{"Provision"};
    ParamList<DevicePlacement> Box{"Box"};
    ParamList<float> Box_buy_cost{"Box_buy_cost"};
    ParamList<int> Box_num{"Box_num"};
    ParamList<IntPair> Box_cost{"Box_cost"};
    ParamList<IntPair> Box_num_pos{"Box_num_pos"};
    IntPair NoMoney;
    struct {
        int delta_alpha = 0;
        int dtime = 0;
        int num = 0;
    } Twink;
    ParamList<DevicePlacement> DrinksTable{"DrinksTable"};
    ParamList<int> DrinksTable_cost{"DrinksTable_cost"};
    ParamList<IntPair> DrinksTable_personal{"DrinksTable_personal"};

    // --- settings_ingame.xml "Settings/Stages" ---
    // Entry i - 1 is {first level, last level} of stage i.
    ParamList<IntPair> StageRanges{"StageRanges"};
    struct {
        int level_compl_ind = 0; // the last level of the story
    } GameComplete;
    // Per stage, entry stage - 1.
    ParamList<IntPair> Stage_Door_1{"Stage_Door_1"};
    ParamList<IntPair> Stage_Door_2{"Stage_Door_2"};
    ParamList<int> Stage_Orders{"Stage_Orders"};
    ParamList<int> Stage_Track{"Stage_Track"}; // music track from 1
    ParamList<int> Stage_Wall_Cost{"Stage_Wall_Cost"};
    ParamList<int> Stage_ClientFloor_Cost{"Stage_ClientFloor_Cost"};
    ParamList<int> Stage_Tables_Cost{"Stage_Tables_Cost"};

private:
    std::string PathOf(const char* path) const { return dataRoot + path; }
    void StoreRowCell(int cell, const std::string& text);

    bool mLevelFileFound = false;
};

// The tables of the settings file's sections, in the order the loader runs them.
namespace ParamSections {
const ParamLoading::LoaderTable& Counters();
void DumpCounters(const TXML_params& params, ParamDump& dump);
const ParamLoading::LoaderTable& FoodMachines();
void DumpFoodMachines(const TXML_params& params, ParamDump& dump);
const ParamLoading::LoaderTable& Stoves();
const ParamLoading::LoaderTable& DrinksTables();
void DumpStoves(const TXML_params& params, ParamDump& dump);
const ParamLoading::LoaderTable& Stages();
void DumpStages(const TXML_params& params, ParamDump& dump);
} // namespace ParamSections
