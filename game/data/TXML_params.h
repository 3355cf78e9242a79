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
const ParamLoading::LoaderTable& Stages();
void DumpStages(const TXML_params& params, ParamDump& dump);
} // namespace ParamSections
