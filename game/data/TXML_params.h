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
    // Withdraws itself when it is still the registered record, so none dangles.
    virtual ~TXML_params();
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
    // What the loads met since it was last emptied, a line each, naming the
    // file and the element and attribute (or the level row and cell): a file
    // that is missing or breaks off, a malformed or out-of-range number.
    std::vector<std::string> loadProblems;

    // The sections of settings_ingame.xml in the loader's order.
    static const ParamLoading::LoaderTable& InGameSettingsTable();

    // Every section, or those of one section path ("Settings/InGame/Stoves");
    // false when no section matches.
    bool DumpInGameSettings(ParamDump& dump, const std::string& section = {}) const;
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
        int walk_y = 0;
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

    // --- staff: hiring prices, timing, looks ---
    struct {
        ParamList<DevicePlacement> Box{"Staffs.Box"};
        ParamList<float> Box_buy_cost{"Staffs.Box_buy_cost"};
        ParamList<int> Box_num{"Staffs.Box_num"};
        ParamList<IntPair> Box_cost{"Staffs.Box_cost"};
        ParamList<IntPair> Box_num_pos{"Staffs.Box_num_pos"};
        IntPair NoMoney;
        ParamList<int> Costs{"Staffs.Costs"}; // hire price by staff count
    } Staffs;
    struct {
        int Article_action_delay = 0;       // ticks
        int Article_action_bonus_delay = 0; // ticks, while the coffee boost runs
        double scale = 0.0;
        ParamList<double> speed{"Personnel.speed"}; // by staff level - 1
        double speed_bonus = 0.0;
        int order_bring_a = 0;
        int order_bring_b = 0;
        ParamList<int> food_take_time{"Personnel.food_take_time"}; // by staff level - 1
        int food_take_time_bonus = 0;
        int Additive_alpha = 0;
        Offset Food_box;
        // Per look section (0 male, 1 female, 2 blonde), in file order.
        StaffAnimLists Stand{"Personnel.Stand"}, Stand_B{"Personnel.Stand_B"}, Stand_F{"Personnel.Stand_F"};
        StaffAnimLists Walk_S{"Personnel.Walk_S"}, Walk_N{"Personnel.Walk_N"}, Walk_E{"Personnel.Walk_E"},
            Walk_W{"Personnel.Walk_W"};
        StaffAnimLists Work_N{"Personnel.Work_N"}, Work2_N{"Personnel.Work2_N"}, Work_E{"Personnel.Work_E"},
            Work_W{"Personnel.Work_W"}, Work_S{"Personnel.Work_S"};
        StaffAnimLists Work_SimpleFoodDevice{"Personnel.Work_SimpleFoodDevice"};
        StaffAnimLists Greet{"Personnel.Greet"}, JoyWin{"Personnel.JoyWin"};
        HandFoodList Hand_food_S{"Personnel.Hand_food_S"};
        HandFoodList Hand_food_N{"Personnel.Hand_food_N"};
        HandFoodList Hand_food_E{"Personnel.Hand_food_E"};
        HandFoodList Hand_food_W{"Personnel.Hand_food_W"};
        StaffInOutLists InOut_stove{"Personnel.InOut_stove"};
        StaffInOutLists InOut_foodupgade{"Personnel.InOut_foodupgade"};
        StaffInOutLists InOut_articles{"Personnel.InOut_articles"};
        StaffInOutLists InOut_client_articles{"Personnel.InOut_client_articles"};
        StaffInOutLists InOut_simplefood{"Personnel.InOut_simplefood"};
        ParamList<IntPair> Cursor{"Personnel.Cursor"}; // by look
    } Personnel;

    // --- tables, chairs, interior, recycler, barrier, cashier, client switches ---
    struct {
        TablePlacementList Table{"Tables.Table"};
        ParamList<DevicePlacement> Table_Zone{"Tables.Table_Zone"};
        ParamList<IntPair> Places{"Tables.Places"};
        struct {
            int down_smile = 0;
            int delta_time = 0;
        } Smiles;
        IntPair Scale;
        Spot Foods;
        int Cost = 0;
        struct {
            int value = 0;
            int value_upg_1 = 0;
            int value_upg_2 = 0;
            int value_upg_3 = 0;
            int value_clown = 0;
        } Tips;
        struct {
            int anim_delay = 0;
            int delay = 0;
            int twink_num = 0;
            int create_percent = 0;
        } MiniBonus;
    } Tables;
    struct {
        ParamList<IntPair> Chair_1{"Chairs.Chair_1"};
        ParamList<IntPair> Chair_2{"Chairs.Chair_2"};
        ParamList<Kivo::Rect> rect{"Chairs.rect"};
    } Chairs;
    struct {
        struct {
            int rand = 0; // -1 the usual choice, -10 in turn, n: every client of type n - 1
            int voices_num = 0;
        } Clients;
    } Settings;
    struct {
        int num = 0; // interior levels
        int max_pers = 0;
        struct {
            int value_c_x = 0;
            int value_c_y = 0;
        } Upgrade_cost;
        ParamList<IntPair> bttn{"Interier.bttn"};
        struct {
            struct {
                int outside_front_x = 0;
                int outside_front_y = 0;
            } outside_front;
        } Street;
        IntPair Unique;
        struct {
            Kivo::Rect text_pic;
        } Upgrade;
        ParamList<int> ComeLevels{"Interier.ComeLevels"};
        struct {
            IntPair window;
            ParamList<IntPair> upg{"Interier.UpgradeWindow.upg"};
        } UpgradeWindow;
    } Interier;
    struct {
        DevicePlacement Cashier;  // first seven fields
        IntPair Barrier;
        DevicePlacement Recycler; // first seven fields
    } InGame;
    struct {
        ParamList<DevicePlacement> Table{"InterierTable.Table"}; // no priority
        ParamList<IntPair> grid{"InterierTable.grid"};           // {num_rows, num_cols}, 0 read as 1
        ParamList<std::string> img_path{"InterierTable.img_path"};
    } InterierTable;

    // --- client types: one entry per "Type_" section, in file order ---
    struct {
        ParamList<float> Speed{"Move.Speed"};
    } Move;
    struct {
        ParamList<int> Hungry_value{"Scale.Hungry_value"};
    } Scale;
    struct {
        ParamList<int> Num{"Heart.Num"};
        ParamList<ParamList<int>> Delta{"Heart.Delta"}; // by interior comfort level 0 to 3
    } Heart;
    struct {
        ParamList<int> Min{"EatingTime.Min"};
        ParamList<int> Max{"EatingTime.Max"};
    } EatingTime;
    struct {
        ParamList<int> Min{"ThinkTime.Min"};
        ParamList<int> Max{"ThinkTime.Max"};
    } ThinkTime;
    ClientAnimLists eating_1{"eating_1"}, eating_2{"eating_2"}, eating_3{"eating_3"};
    ClientAnimLists stand{"stand"}, stand_tray{"stand_tray"};
    struct ThinkingLists : ClientAnimLists {
        ThinkingLists() : ClientAnimLists("stand_thinking") {}
        ParamList<int> freeze_frame{"stand_thinking.freeze_frame"};
    } stand_thinking;
    ClientAnimLists walk_S{"walk_S"}, walk_N{"walk_N"}, walk_E{"walk_E"}, walk_W{"walk_W"};
    ClientAnimLists walk_tray_S{"walk_tray_S"}, walk_tray_N{"walk_tray_N"}, walk_tray_E{"walk_tray_E"},
        walk_tray_W{"walk_tray_W"};
    ClientAnimLists walk_food_S{"walk_food_S"}, walk_food_N{"walk_food_N"}, walk_food_E{"walk_food_E"},
        walk_food_W{"walk_food_W"};
    ClientAnimLists fury{"fury"}, middle{"middle"}, joy{"joy"}, dance{"dance"};
    struct {
        ParamList<int> freeze_delay{"Stand_anim.freeze_delay"};
    } Stand_anim;
    struct {
        // Per type, one point per table.
        ParamList<ParamList<IntPair>> hand_1{"Table.hand_1"};
        ParamList<ParamList<IntPair>> hand_3{"Table.hand_3"};
        ParamList<ParamList<IntPair>> foot_1{"Table.foot_1"};
        ParamList<ParamList<IntPair>> foot_3{"Table.foot_3"};
    } Table;
    // One type's table points while its "Table_1" to "Table_4" are read.
    struct {
        ParamList<IntPair> hand_1{"Table_scratch.hand_1"};
        ParamList<IntPair> hand_3{"Table_scratch.hand_3"};
        ParamList<IntPair> foot_1{"Table_scratch.foot_1"};
        ParamList<IntPair> foot_3{"Table_scratch.foot_3"};
    } Table_scratch;
    struct {
        ParamList<IntPair> side_1{"Chair.side_1"};
        ParamList<IntPair> side_3{"Chair.side_3"};
    } Chair;
    // Per type, entry stage - 1: the image sub-folder, "-" when the type skips the stage.
    ParamList<ParamList<std::string>> Stages{"Stages"};

    // --- clients, tax, bonuses, passers-by ---
    ParamList<PasserKind> Passers{"Passers"}; // kind 9 is the clown's promoter
    ParamList<IntPair> Smiles{"Smiles"};      // entry 0: the mood bubble's offset
    struct {
        int Num = 0; // client types in play
    } Clients;
    struct {
        int time = 0;
        int money = 0;
    } Tax2;
    BonusTimes Personnel_speed;
    BonusTimes Personnel_speed_upg;
    BonusTimes Music;
    BonusTimes Music_upg;
    struct {
        int delta_time_min = 0;
        int delta_time_max = 0;
    } Clown;
    struct SaucePlacement : DevicePlacement {
        int foundation_y = 0;
        int table_dx = 0;
        int table_dy = 0;
    } Sauce;

    // --- the in-game interface layout ---
    struct {
        int x = 0;
        int y = 0;
        int wid = 0;
        int hei = 0;
    } UI;
    struct {
        int x_4 = 0;
        int y_4 = 0;
        int x_5 = 0;
        int y_5 = 0;
        int dTime = 0;
        int dScale = 0;
        int smiles_num_x = 0;
        int smiles_num_y = 0;
        int smiles_num_limit_x = 0;
        int smiles_num_limit_y = 0;
        int pyro_smile_x = 0;
        int pyro_smile_y = 0;
    } Attract_smile;
    struct {
        int x = 0;
        int y = 0;
        int pic_x = 0;
        int pic_y = 0;
        int pic_wid = 0;
        int pic_hei = 0;
    } Task_ui;
    // A board that shows one task only lays it across the board (Task_ui's "Lone" element, relative
    // to the board): its wide well's corner, its large icon, its count's point and its done mark.
    struct {
        int well_x = 0;
        int well_y = 0;
        int x = 0;
        int y = 0;
        int text_x = 0;
        int text_y = 0;
        int check_x = 0;
        int check_y = 0;
    } Task_ui_lone;
    struct {
        int x = 0;
        int y = 0;
        int pic_x = 0;
        int pic_y = 0;
        int pic_wid = 0;
        int pic_hei = 0;
    } UI_TUpgrade;
    struct {
        int x = 0;
        int y = 0;
    } Smile;
    struct {
        int x = 0;
        int y = 0;
        int value_x = 0;
        int value_y = 0;
        int pyro_money_x = 0;
        int pyro_money_y = 0;
    } Money;
    struct {
        int x = 0;
        int y = 0;
        int bg_x = 0;
        int bg_y = 0;
    } Trophy;
    struct {
        int x = 0;
        int y = 0;
    } Menu_button;
    struct {
        int time_bg_x = 0;
        int time_bg_y = 0;
        int curr_time_c_x = 0;
        int curr_time_c_y = 0;
    } Surv_Relax;
    struct {
        int Time_x = 0;
        int Time_y = 0;
        int Task_x = 0;
        int Task_y = 0;
    } Texts;
    struct {
        int cost_c_x = 0;
        int cost_c_y = 0;
        int scale_pic_x = 0;
        int scale_pic_y = 0;
        int scale_pic_wid = 0;
        int scale_pic_hei = 0;
    } UI_bttn;
    struct {
        int delta_time = 0;
    } Inter_UI;
    struct {
        int scale_x = 0;
        int scale_y = 0;
        int scale_pic_x = 0;
        int scale_pic_y = 0;
        int scale_pic_wid = 0;
        int scale_pic_hei = 0;
    } Attract;
    struct {
        int delay = 0;
    } Cursor_mode;
    struct {
        int delay = 0;
        int xlop_freeze_time = 0;
        int da = 0;
        int Start_Y = 0;
        int dY = 0;
    } Win_process;
    struct {
        int eye_x = 0;
        int eye_y = 0;
        int mouth_x = 0;
        int mouth_y = 0;
    } Attract_Smiles;
    struct {
        int x = 0;
        int y = 0;
        int curr_time_x = 0;
        int curr_time_y = 0;
        int limit_time_x = 0;
        int limit_time_y = 0;
        ParamList<int> time_color{"Timer.time_color"}; // red, green, blue
    } Timer;
    UiButtonLayout Staff_bttn;
    UiButtonLayout StaffUpgrade_bttn;
    UiButtonLayout Stove_bttn;
    UiButtonLayout FoodUpgrade_bttn;
    UiButtonLayout SimpleFood_bttn;
    ParamList<InterUiZone> Zones{"Zones"}; // zone n + 1 shows hint text n + 1
    ParamList<IntPair> TaskUi_xy{"TaskUi_xy"};
    ParamList<IntPair> TaskUi_text_xy{"TaskUi_text_xy"};
    ParamList<IntPair> TaskUi_check_xy{"TaskUi_check_xy"};
    ParamList<int> Clients_enter_delay{"Clients_enter_delay"};
    ParamList<int> Hearts_num{"Hearts_num"}; // five smile totals, then 999999
    struct {
        ParamList<int> surv_money_levels{"FullSmilesIsCollected.surv_money_levels"};
        ParamList<int> relax_money_levels{"FullSmilesIsCollected.relax_money_levels"};
        int surv_start_smile = 0;
        int surv_smile_limit = 0;
        int relax_smile_limit = 0;
        int relax_money = 0;
    } FullSmilesIsCollected;
    ParamList<IntPair> Attract_Stars{"Attract_Stars"};

    // --- upgrade prices and windows, task dialog, statistic screen ---
    struct {
        ParamList<int> Article{"Upgrade.Article"};
        ParamList<int> FoodUpg{"Upgrade.FoodUpg"}; // by level
        ParamList<int> FoodFinalUpg{"Upgrade.FoodFinalUpg"};
        ParamList<int> SingleFoodMakers{"Upgrade.SingleFoodMakers"};
        ParamList<int> Stove{"Upgrade.Stove"};
        ParamList<int> Staff{"Upgrade.Staff"}; // by staff level - 1
    } Upgrade;
    struct {
        int pic_x = 0;
        int pic_y = 0;
        int pic_wid = 0;
        int pic_hei = 0;
    } Tab;
    struct {
        int pic_x = 0;
        int pic_y = 0;
        int pic_wid = 0;
        int pic_hei = 0;
    } Tab_floor;
    struct {
        int pic_x = 0;
        int pic_y = 0;
        int pic_wid = 0;
        int pic_hei = 0;
    } Tab_staff;
    struct {
        int pic_x = 0;
        int pic_y = 0;
        int pic_wid = 0;
        int pic_hei = 0;
    } Tab_walls;
    struct {
        int x = 0;
        int y = 0;
        int ok_x = 0;
        int ok_y = 0;
        int cancel_x = 0;
        int cancel_y = 0;
    } Buy_window;
    struct {
        int value = 0;
    } Random_OrderGetFromTask_Probability;
    struct {
        int bttn_x = 0;
        int bttn_y = 0;
    } Tablo;
    struct {
        int x_up = 0;
        int y_up = 0;
        int x_vert = 0;
        int y_vert = 0;
        int x_down = 0;
        int y_down = 0;
    } LastTaskParticle;
    struct {
        int x = 0;
        int y = 0;
    } Title_text;
    struct {
        int text_x = 0;
        int text_y = 0;
        int task_text_x = 0;
        int task_text_y = 0;
        int scores_text_x = 0;
        int scores_text_y = 0;
        int num_c_x = 0;
        int num_c_y = 0;
    } Stat_Title;
    struct {
        int time_x = 0;
        int time_y = 0;
        int brand_x = 0;
        int brand_y = 0;
    } Stat_Gold;
    struct {
        int time_x = 0;
        int time_y = 0;
        int brand_x = 0;
        int brand_y = 0;
    } Stat_Silver;
    struct {
        int text_c_x = 0;
        int text_c_y = 0;
        int brand_x = 0;
        int brand_y = 0;
    } Stat_Level_score;
    struct {
        int brand_x = 0;
        int brand_y = 0;
        int text_X1_x = 0;
        int text_X1_y = 0;
    } Stat_Smile_score;
    struct {
        int title_x = 0;
        int title_y = 0;
        int name_x = 0;
        int name_y = 0;
        int value_x = 0;
        int value_y = 0;
    } Stat_BestTime;
    ParamList<IntPair> Money_ico{"Money_ico"};       // layout 1, layout 2
    ParamList<IntPair> Upg_cost{"Upg_cost"};
    ParamList<IntPair> Text_Effects{"Text_Effects"}; // layout 1; layout 2 before, after
    ParamList<Kivo::Rect> Text_Rect{"Text_Rect"};
    ParamList<IntPair> TaskDialog_xy{"TaskDialog_xy"};
    ParamList<IntPair> TaskDialog_curr_num_c{"TaskDialog_curr_num_c"};
    ParamList<IntPair> TaskDialog_num_c{"TaskDialog_num_c"};
    ParamList<IntPair> TaskDialog_check{"TaskDialog_check"};
    ParamList<Kivo::Rect> TaskDialog_text_rect{"TaskDialog_text_rect"};
    ParamList<IntPair> StatTask_xy{"StatTask_xy"};
    ParamList<IntPair> StatTask_num{"StatTask_num"};
    ParamList<Kivo::Rect> StatTask_text_rect{"StatTask_text_rect"};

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
const ParamLoading::LoaderTable& Staff();
void DumpStaff(const TXML_params& params, ParamDump& dump);
const ParamLoading::LoaderTable& Tables();
void DumpTables(const TXML_params& params, ParamDump& dump);
const ParamLoading::LoaderTable& ClientTypes();
void DumpClientTypes(const TXML_params& params, ParamDump& dump);
const ParamLoading::LoaderTable& ClientsAndTax();
const ParamLoading::LoaderTable& BonusesAndPassers();
void DumpClients(const TXML_params& params, ParamDump& dump);
const ParamLoading::LoaderTable& Interface();
void DumpInterface(const TXML_params& params, ParamDump& dump);
const ParamLoading::LoaderTable& Windows();
void DumpWindows(const TXML_params& params, ParamDump& dump);
const ParamLoading::LoaderTable& Stages();
void DumpStages(const TXML_params& params, ParamDump& dump);
} // namespace ParamSections
