#include "game/data/DataRegistry.h"

const std::vector<DataRegistry::DataFile>& DataRegistry::DataFiles() {
    static const std::vector<DataFile> files = {
        {"data/properties/default.xml", "properties"},
        {"data/properties/resources.xml", "manifest"},
        {"data/properties/settings.xml", "xml"},
        {"data/properties/settings_ingame.xml", "xml"},
        {"data/properties/upgrades.xml", "xml"},
        {"data/properties/global.xml", "xml"},
        {"data/properties/sound.xml", "xml"},
        {"data/properties/levels.xml", "spreadsheet"},
        {"data/properties/levels_survival.xml", "xml"},
        {"data/properties/levels_relax.xml", "xml"},
        {"data/properties/game_tutorial.xml", "xml"},
    };
    return files;
}

const std::vector<std::string>& DataRegistry::StartupResourceGroups() {
    static const std::vector<std::string> groups = {"Init", "GUI", "MainMenu"};
    return groups;
}

const std::vector<std::string>& DataRegistry::TextIds() {
    static const std::vector<std::string> ids = {
        "IDS_GAME_FOLDER_NAME", // the profile folder's product name
        "IDS_GAME_TITLE", "IDS_URL", "IDS_OK", "IDS_Loading_thread",
        "IDS_3D_NOT_SUPPORTED_WINDOW_MODE", "IDS_3D_NOT_SUPPORTED_WINDOW_MODE_MESSAGE",
        // the level, its status panel, its tasks and the end of the story
        "IDS_Ui_Menu_Bttn", "IDS_Ui_Time", "IDS_Ui_Time_Relax_Text", "IDS_TASK_MONEY", "IDS_TASK_CLIENTS_NUM",
        "IDS_TASK_PERSONNEL_NUM", "IDS_TASK_SMILES_NUM", "IDS_TASK_SELL_FOODS", "IDS_TASK_BUY_DEVICE", "IDS_TASK_RAW_NUM",
        "IDS_GAME_CONTINUE_BTTN_MAINMENU", "IDS_GAME_CONTINUE_BTTN_QUIT",
        // the task board and dialog, the upgrade descriptions by kind and level
        "IDS_Ui_Task", "IDS_STATISTIC_TITLE_TASKS", "IDS_GAME_TASK_TABLO_BTTN_OK",
        "IDS_UPG_BW_STAFF_1", "IDS_UPG_BW_STAFF_2", "IDS_UPG_BW_STAFF_3", "IDS_UPG_BW_FOOD_UPG_1", "IDS_UPG_BW_FOOD_UPG_2",
        "IDS_UPG_BW_FOOD_UPG_3", "IDS_UPG_BW_SIMPLE_FOOD_1", "IDS_UPG_BW_SIMPLE_FOOD_2", "IDS_UPG_BW_SIMPLE_FOOD_3",
        "IDS_UPG_BW_STOVE_1", "IDS_UPG_BW_STOVE_2", "IDS_UPG_BW_STOVE_3", "IDS_UPG_BW_INTERIER_1", "IDS_UPG_BW_INTERIER_2",
        "IDS_UPG_BW_INTERIER_3",
    };
    return ids;
}

const std::vector<std::string>& DataRegistry::StartupImageFolders() {
    static const std::vector<std::string> folders = {
        "data/images/gui/Map", "data/images/gui/Help", "data/images/gui/Accounts", "data/images/gui/Options",
        "data/images/gui/Map/Buttons",
    };
    return folders;
}

const std::vector<std::string>& DataRegistry::LevelImageFolders() {
    static const std::vector<std::string> folders = {
        "data/images/gui/PauseMenu", "data/images/gfx/chars/passers", "data/images/gfx/objects", "data/images/gfx/ui",
        "data/images/gfx/tasks", "data/images/gui/ingame", "data/images/gui/Statistic",
        "data/images/gfx/tutorial",
    };
    return folders;
}

const std::vector<std::string>& DataRegistry::ClientTypeElements() {
    static const std::vector<std::string> names = {
        "eating_1", "eating_2", "eating_3", "stand", "stand_tray", "stand_thinking",
        "walk_S", "walk_N", "walk_E", "walk_W",
        "walk_tray_S", "walk_tray_N", "walk_tray_E", "walk_tray_W",
        "walk_food_S", "walk_food_N", "walk_food_E", "walk_food_W",
        "fury", "middle", "joy", "dance",
        "Table_1", "Table_2", "Table_3", "Table_4",
        "Chair", "Stand_anim", "Move", "Scale", "Heart", "EatingTime", "ThinkTime", "Stages",
    };
    return names;
}

const std::vector<std::string>& DataRegistry::StaffLookElements() {
    static const std::vector<std::string> names = {
        "Stand", "Stand_B", "Stand_F", "Walk_S", "Walk_N", "Walk_E", "Walk_W", "Work_N", "Work2_N", "Work_E",
        "Work_W", "Work_S", "Work_SimpleFoodDevice", "Greet", "JoyWin",
        "Hand_food_S", "Hand_food_N", "Hand_food_E", "Hand_food_W",
        "InOut_stove", "InOut_foodupgade", "InOut_articles", "InOut_client_articles", "InOut_simplefood",
        "Cursor",
    };
    return names;
}

const std::vector<std::string>& DataRegistry::StaffLookSections() {
    static const std::vector<std::string> sections = {
        "Settings/InGame/Personnel/Male", "Settings/InGame/Personnel/Female", "Settings/InGame/Personnel/Blonde",
    };
    return sections;
}

const std::vector<int>& DataRegistry::TutorialMinimumSteps() {
    static const std::vector<int> steps = {19, 13, 6};
    return steps;
}

const std::vector<int>& DataRegistry::BonusWindowNumbers() {
    // The fourteen bonus kinds, then the four tips of the tables.
    static const std::vector<int> numbers = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 55, 56, 57, 58};
    return numbers;
}

const std::vector<std::string>& DataRegistry::TutorialImages() {
    static const std::vector<std::string> images = {
        "data/images/gui/map/tut_window", "data/images/gui/map/info_bonus", "data/images/gui/map/direction",
        "data/images/gui/map/ticks", "data/images/gui/map/buttons/button_0", "data/images/gui/map/buttons/button_1",
        "data/images/gfx/tutorial/glow_money", "data/images/gfx/tutorial/glow_smile",
        "data/images/gfx/tutorial/glow_task", "data/images/gfx/tutorial/mouse2", "data/images/gfx/tutorial/text_cover",
    };
    return images;
}
