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
    // Collected from the sources by the build: every id the code names whole.
    static const std::vector<std::string> ids = {
#include "CodeTextIds.inc"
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

std::vector<std::string> DataRegistry::SideDishImages() {
    const std::string objects = "data/images/gfx/objects/";
    std::vector<std::string> images = {objects + "prgrss_ind_sm", objects + "tick", "data/images/gfx/Upgrade/tab",
                                       "data/images/gfx/Upgrade/tab_2", "data/images/gfx/Upgrade/out_of_order"};
    for (int kind = 0; kind < kSideDishKinds; ++kind) {
        const std::string machine = objects + "SingleFoodMaker/ice_table_" + std::to_string(kind);
        for (int level = 1; level <= kDeviceLevels; ++level) images.push_back(machine + "_0_" + std::to_string(level));
        images.push_back(machine + "_2");
        for (int button = 1; button <= kSideDishButtons; ++button)
            images.push_back(objects + "SingleFoodMaker/butt_sfood_" + std::to_string(kind + 1) + "_" + std::to_string(button));
    }
    const char* const looks[kStaffLooks] = {"man", "female", "blonde"};
    const char* const work[kSideDishKinds] = {"ice", "cake", "juice", "potato", "coffee"};
    for (const char* look : looks)
        for (int level = 1; level <= 3; ++level)
            for (const char* name : work)
                for (int variant = 1; variant <= kSideDishButtons; ++variant)
                    images.push_back(std::string("data/images/gfx/chars/staffs/") + look + "/" + std::to_string(level) + "/Simple/" +
                                     name + "_" + std::to_string(variant));
    return images;
}

const std::vector<DataRegistry::NumberedPictures>& DataRegistry::NumberedPictureCounts() {
    static const std::vector<NumberedPictures> counts = {kLoadingBackgrounds, kHelpPages};
    return counts;
}

std::string DataRegistry::StaffBadgeImage(int number) {
    return "data/images/gfx/chars/staffs/badge_" + std::to_string(number);
}

const std::vector<std::string>& DataRegistry::MapImages() {
    static const std::vector<std::string> images = [] {
        std::vector<std::string> list;
        for (const char* name : {"map_bg_1", "map_bg_2", "map_bg_3", "ui", "ui_2", "list", "point_incompl", "point_curr",
                                 "point_compl", "cup_s", "cup_g", "star_map", "coin_map", "select", "wreath", "light_big",
                                 "light_small", "button_play", "button_play_0", "button_play_1",
                                 "bonuses/cup_surv_relax_0", "bonuses/cup_survival", "bonuses/cup_relax"})
            list.push_back(std::string("data/images/gui/map/") + name);
        for (const char* name : {"info_window", "info_lvl", "info_bonus", "info_award", "direction", "info_cup_s", "info_cup_g",
                                 "tut_window", "tut_glow", "tut_select_glow", "buttons/button_0", "buttons/button_1"})
            list.push_back(std::string("data/images/gui/map/") + name);
        return list;
    }();
    return images;
}

const std::vector<std::string>& DataRegistry::MapAwardImagePatterns() {
    static const std::vector<std::string> patterns = {
        "data/images/gui/map/bonuses/bonus_%d_0", "data/images/gui/map/bonuses/bonus_%d_1",
        "data/images/gui/map/bonuses/bonus_%d_2",
    };
    return patterns;
}

const std::vector<std::string>& DataRegistry::MapRivalNamePatterns() {
    static const std::vector<std::string> patterns = {"IDS_MAP_STORY_NAME_%d", "IDS_MAP_SURVIVAL_NAME_%d",
                                                      "IDS_MAP_RELAX_NAME_%d"};
    return patterns;
}

const std::vector<std::string>& DataRegistry::StageImages() {
    static const std::vector<std::string> patterns = {
        "data/images/gfx/bgs/stage_%d/client_floor_%n", "data/images/gfx/bgs/stage_%d/walls_%n",
        "data/images/gfx/bgs/stage_%d/staff_floor",     "data/images/gfx/bgs/stage_%d/outside_street",
        "data/images/gfx/bgs/stage_%d/door",            "data/images/gfx/bgs/stage_%d/door_2",
    };
    return patterns;
}

const std::vector<std::string>& DataRegistry::InteriorButtonImages() {
    static const std::vector<std::string> paths = {
        "data/images/gfx/Upgrade/tab_floor", "data/images/gfx/Upgrade/tab_floor_2",
        "data/images/gfx/Upgrade/tab_walls", "data/images/gfx/Upgrade/tab_walls_2",
    };
    return paths;
}

const std::vector<std::string>& DataRegistry::TableImages() {
    static const std::vector<std::string> images = {
        "data/images/gfx/bgs/stage_%d/table/table_1_0",     "data/images/gfx/bgs/stage_%d/table/table_2_0",
        "data/images/gfx/bgs/stage_%d/table/chair_1_1",     "data/images/gfx/bgs/stage_%d/table/chair_1_3",
        "data/images/gfx/bgs/stage_%d/table/chair_2_1",     "data/images/gfx/bgs/stage_%d/table/chair_2_3",
        "data/images/gfx/bgs/stage_%d/table/table_chair_1", "data/images/gfx/bgs/stage_%d/table/table_chair_2",
        "data/images/gfx/objects/table/food",               "data/images/gfx/objects/table/food_end",
        "data/images/gfx/objects/table/food_end_glow",      "data/images/gfx/objects/bonuses/mini_bonuses/money",
        "data/images/gfx/objects/prgrss_ind_sm",            "data/images/gfx/objects/table/food_half",
    };
    return images;
}

const std::vector<std::string>& DataRegistry::ClientPlaceImages() {
    static const std::vector<std::string> images = {
        "data/images/gfx/bgs/stage_%d/articles/client_article_0",
        "data/images/gfx/chars/clients/order_bg_1",
        "data/images/gfx/chars/clients/menu",     // 6 x 4
        "data/images/gfx/objects/articles/pack_b", // 4 x 6
        "data/images/gfx/objects/articles/pack_t", // 4 x 6
        "data/images/gfx/objects/articles/cost_ico",
        "data/images/gfx/objects/articles/tick",
        "data/images/gfx/objects/articles/order_table1_0", "data/images/gfx/objects/articles/order_table1_1",
        "data/images/gfx/objects/articles/order_table2_0", "data/images/gfx/objects/articles/order_table2_1",
        "data/images/gfx/objects/articles/order_table3_0", "data/images/gfx/objects/articles/order_table3_1",
    };
    return images;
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

const std::vector<int>& DataRegistry::TutorialPanelHeights() {
    static const std::vector<int> heights = {120, 130, 140, 150, 160, 170, 180, 190, 200, 210, 220};
    return heights;
}

std::string DataRegistry::TutorialPanelImage(int height) {
    return "data/images/gui/map/tut_panel_" + std::to_string(height);
}

const std::vector<int>& DataRegistry::BonusWindowHeights() {
    static const std::vector<int> heights = {115, 125, 135, 145, 155, 165, 175};
    return heights;
}

std::string DataRegistry::BonusWindowImage(int height) {
    const std::string window = "data/images/gui/map/tut_window";
    return height == BonusWindowHeights().back() ? window : window + "_" + std::to_string(height);
}

const std::vector<std::string>& DataRegistry::TutorialImages() {
    static const std::vector<std::string> images = [] {
        std::vector<std::string> list = {
        "data/images/gui/map/tut_window", "data/images/gui/map/info_bonus", "data/images/gui/map/direction",
        "data/images/gui/map/ticks", "data/images/gui/map/buttons/button_0", "data/images/gui/map/buttons/button_1",
        "data/images/gfx/tutorial/glow_money", "data/images/gfx/tutorial/glow_smile",
        "data/images/gfx/tutorial/glow_task", "data/images/gfx/tutorial/mouse2", "data/images/gfx/tutorial/text_cover",
        };
        for (int h : TutorialPanelHeights()) list.push_back(TutorialPanelImage(h));
        for (int h : BonusWindowHeights())
            if (h != BonusWindowHeights().back()) list.push_back(BonusWindowImage(h));
        return list;
    }();
    return images;
}

const std::vector<std::string>& DataRegistry::InGameScreenImages() {
    static const std::vector<std::string> images = {
        "data/images/gui/statistic/tasks", "data/images/gui/statistic/statistics", "data/images/gui/statistic/smile",
        "data/images/gui/statistic/gal", "data/images/gui/statistic/star_mini", "data/images/gui/statistic/stars",
        "data/images/gui/statistic/gold_cup", "data/images/gui/statistic/silver_cup", "data/images/gui/statistic/no_cup",
        "data/images/gui/map/stat_infowindow", "data/images/gui/ingame/hint_window", "data/images/gui/map/star_map", "data/images/gui/map/start_level",
        "data/images/gui/map/level_lose", "data/images/gui/map/info_bonus", "data/images/gfx/ui/trophy_expert",
        "data/images/gfx/ui/trophy_master", "data/images/gui/PauseMenu/bg", "data/images/gui/PauseMenu/b_options_pause_0",
        "data/images/gui/PauseMenu/b_options_pause_1", "data/images/gui/PauseMenu/b_help_pause_0",
        "data/images/gui/PauseMenu/b_help_pause_1", "data/images/gui/PauseMenu/b_restart_pause_0",
        "data/images/gui/PauseMenu/b_restart_pause_1", "data/images/gui/mainmenu/window_quit",
        "data/images/gui/buttons/medium_warn_0", "data/images/gui/buttons/medium_warn_1",
        "data/images/gfx/Upgrade/buy_window", "data/images/gfx/Upgrade/upg_direction", "data/images/gfx/money_ico",
        "data/images/gfx/upgrade/tab_floor", "data/images/gfx/upgrade/tab_walls", "data/images/gfx/upgrade/tab_tables",
        "data/images/gfx/upgrade/arrow", "data/images/gfx/upgrade/offer_window", "data/images/gfx/upgrade/offer_0",
        "data/images/gfx/upgrade/offer_1", "data/images/gfx/UI/b_staff_0", "data/images/gfx/UI/b_staff_1",
        "data/images/gfx/ui/price_coin",
        "data/images/gfx/UI/b_staff_3", "data/images/gfx/UI/b_staff_4", "data/images/gfx/ui/b_scale_2",
    };
    return images;
}

const std::vector<std::string>& DataRegistry::MusicFiles() {
    static const std::vector<std::string> files = [] {
        std::vector<std::string> list;
        for (int track = 1; track <= kMusicTracks; ++track) list.push_back("data/music/track_" + std::to_string(track) + ".ogg");
        list.push_back("");
        list.push_back("data/music/mainmenu.ogg");
        list.push_back("data/music/world_map.ogg");
        return list;
    }();
    return files;
}

const std::vector<std::string>& DataRegistry::ArrivalFiles() {
    static const std::vector<std::string> files = {"data/properties/clients.xml", "data/properties/clients_survival.xml",
                                                   "data/properties/clients_relax.xml"};
    return files;
}

const std::vector<std::string>& DataRegistry::OrderFiles() {
    static const std::vector<std::string> files = {"data/properties/orders.xml", "data/properties/orders_survival.xml",
                                                   "data/properties/orders_relax.xml"};
    return files;
}

const std::vector<std::string>& DataRegistry::BonusImages() {
    static const std::vector<std::string> images = [] {
        const std::string bonuses = "data/images/gfx/objects/bonuses/";
        std::vector<std::string> list;
        for (const char* name : {"bonus_6_7/bonus_6", "bonus_6_7/bonus_7", "bonus_6_7/right_table", "bonus_10_11/bonus_10",
                                 "bonus_10_11/bonus_11", "bonus_10_11/note1", "bonus_10_11/note2", "scale_bg", "scale",
                                 "bonus_17_18/candies_plate_1_0", "bonus_17_18/candies_plate_1_1",
                                 "bonus_17_18/candies_plate_2_0", "bonus_17_18/candies_plate_2_1", "bonus_17_18/candy_1",
                                 "bonus_17_18/candy_2", "bonus_15/bonus_15", "bonus_15/left_table", "bonus_15/drop"})
            list.push_back(bonuses + name);
        list.push_back("data/images/gfx/chars/passers/bonus_clown/s_promo");
        list.push_back("data/images/gfx/chars/passers/bonus_clown/s_promo_glow");
        return list;
    }();
    return images;
}

const std::vector<std::string>& DataRegistry::TaskIconFolders() {
    static const std::vector<std::string> folders = {"data/images/gfx/tasks/", "data/images/gfx/tasks/smalls/"};
    return folders;
}

const std::vector<std::string>& DataRegistry::TaskImages() {
    static const std::vector<std::string> images = [] {
        std::vector<std::string> list = {"data/images/gui/ingame/task_ui", "data/images/gui/ingame/task_ui_2",
                                         "data/images/gui/ingame/task_well", "data/images/gui/ingame/task_well_lone",
                                         "data/images/gui/ingame/menu_taskslist",
                                         "data/images/gfx/objects/dirty_service/dirty_service"};
        for (const std::string& folder : TaskIconFolders())
            for (const char* name : {"money", "guests", "personnels", "smiles", "sell_food", "resource", "task_check"})
                list.push_back(folder + name);
        return list;
    }();
    return images;
}

std::string DataRegistry::TaskDeviceIcon(int deviceToBuy) {
    switch (deviceToBuy / 10) {
    case 1: return "upgrade_stove";
    case 2: return "upgrade_foodupg_" + std::to_string(deviceToBuy % 10);
    case 4: return "upgrade_single_" + std::to_string(deviceToBuy % 10);
    default: return {};
    }
}
