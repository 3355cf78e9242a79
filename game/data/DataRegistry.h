#pragma once

// What the game's code relies on in its data set, in one place: the counts it
// indexes by, the files it reads at fixed paths, the resource groups it loads,
// the text ids it looks up and the image folders it preloads. The game uses
// these names, and the data checker proves the shipped data set holds them, so
// the two cannot drift apart. Each later subsystem adds its own lists here.

#include <string>
#include <vector>

class DataRegistry {
public:
    // Counts the code indexes by.
    static constexpr int kStages = 8;
    static constexpr int kLevelsPerStage = 8;       // a level's number within its stage: level - 8 x (stage - 1)
    static constexpr int kClientTypes = 10;
    static constexpr int kPasserKinds = 10;         // the tenth kind is the clown's promoter
    static constexpr int kStaffLooks = 3;           // man, woman, blonde
    static constexpr int kStoves = 3;
    static constexpr int kFoodUpgradeMachines = 3;
    static constexpr int kSideDishKinds = 5;        // ice cream, cake, juice, potatoes, tea
    static constexpr int kSideDishButtons = 3;
    static constexpr int kOrderCounters = 3;
    static constexpr int kClientPlaces = 5;         // three, and one more for each of two map bonuses
    static constexpr int kTables = 4;
    static constexpr int kBurgerKinds = 3;          // one per stove; their price entries precede the side dishes'
    static constexpr int kLevelRowCells = 23;
    static constexpr int kMusicTracks = 8;          // "data/music/track_%d.ogg", 1..8
    static constexpr int kSideDishCellDigits = 10;  // levels.xml cell 16: presence and upgrade digit per kind
    static constexpr int kDeviceLevels = 3;         // a machine's level, 0 (not owned) to 3
    static constexpr int kScreenWidth = 800, kScreenHeight = 600;
    static constexpr int kExitLeftOfDoor = 50;      // the level's exit point, left of its door point
    static constexpr int kHirePrices = 12;          // at most 12 devices to staff, one price for each hire
    // The face of the tutorials' OK picture ("gui/map/buttons/button_0"): the part
    // that must lie on the window; the rest is its glow.
    static constexpr int kTutorialOkFace[4] = {11, 12, 73, 39};

    struct DataFile {
        std::string path;
        std::string format; // "properties", "manifest", "xml" or "spreadsheet"
    };

    // The data files read at fixed paths, relative to the game's folder.
    static const std::vector<DataFile>& DataFiles();
    // Resource groups the start-up loads.
    static const std::vector<std::string>& StartupResourceGroups();
    // Text ids the code looks up in the string table: every id the game's and the
    // engine's sources name whole, collected from them by the build.
    static const std::vector<std::string>& TextIds();
    // Image folders loaded whole at start-up, and those loaded for every level
    // (stage and client folders are formed from the settings and are not listed).
    static const std::vector<std::string>& StartupImageFolders();
    static const std::vector<std::string>& LevelImageFolders();

    // The elements every client type section and every staff look section of
    // settings_ingame.xml holds, each exactly once: a missing one shifts every
    // later type's or look's values.
    static const std::vector<std::string>& ClientTypeElements();
    static const std::vector<std::string>& StaffLookElements();
    // The staff look sections, in the order the looks are numbered.
    static const std::vector<std::string>& StaffLookSections();

    // The images the side-dish machines load, without their extension: machines
    // of every kind and level, order buttons, the small progress cels, queue and
    // tab marks, and each staff look's and level's work strips.
    static std::vector<std::string> SideDishImages();
    // The badges staff members wear, one colour for each member (paths without their
    // extension): members of one look tell apart by them.
    static constexpr int kStaffBadges = 8;
    static std::string StaffBadgeImage(int number); // number 1..kStaffBadges
    // A side-dish presence digit: 0 absent, 1 to 3 present at that level, 5 no machine.
    static bool IsSideDishPresenceDigit(char digit) { return (digit >= '0' && digit <= '3') || digit == '5'; }
    // A side-dish upgrade digit: 0 keeps the level, 1 the map markers, 2 to 4 level 1 to 3.
    static bool IsSideDishUpgradeDigit(char digit) { return digit >= '0' && digit <= '4'; }
    // The world map's fixed pictures (paths without extension), and the
    // pictures formed per story award ("%d" the award's number, 1-based).
    static const std::vector<std::string>& MapImages();
    static const std::vector<std::string>& MapAwardImagePatterns();
    // Text ids formed per rival row of each mode ("%d" the row, 1-based).
    static const std::vector<std::string>& MapRivalNamePatterns();
    // The room's pictures of every stage, without extension: "%d" is the stage, and a
    // pattern with "%n" stands for each interior look 1 .. "Interier" "num". The
    // decorative items' pictures ("InterierTable" "img_path") lie in kStageItemFolder.
    static const std::vector<std::string>& StageImages();
    static constexpr const char* kStageItemFolder = "data/images/gfx/bgs/stage_%d/articles/";
    // Pictures at fixed paths the interior buttons show, without extension.
    static const std::vector<std::string>& InteriorButtonImages();
    // The images the tables and chairs draw; "%d" is the stage, 1 to kStages.
    static const std::vector<std::string>& TableImages();
    // Pictures the order counters and client places load, without extension; "%d" is
    // the stage, 1..kStages. Their cel grids are set by the code.
    static const std::vector<std::string>& ClientPlaceImages();
    // The in-level tutorials: the fewest step records each of the tutorials, in the
    // order of the layout file's "Level_" elements, must hold; the bonus numbers that
    // open a one-time window of their own (every bonus kind, then the tips); and the
    // pictures the tutorial windows draw.
    static constexpr const char* kTutorialFile = "data/properties/game_tutorial.xml";
    static const std::vector<int>& TutorialMinimumSteps();
    static const std::vector<int>& BonusWindowNumbers();
    static const std::vector<std::string>& TutorialImages();
    // The heights the tutorial panel is drawn in, rising; the tallest is the one its layout's
    // numbers are given for.
    static const std::vector<int>& TutorialPanelHeights();
    static std::string TutorialPanelImage(int height);
    // The bonus window's heights, lowest first; the tallest is its own picture ("tut_window").
    static const std::vector<int>& BonusWindowHeights();
    static std::string BonusWindowImage(int height);
    // The pictures of the level's screens (results, pause menu, purchase and interior
    // windows), without extension.
    static const std::vector<std::string>& InGameScreenImages();
    // The pictures of the map's bonuses in the level (coffee, music, candies, sauce, the
    // clown's promoter and their recharge bar), without extension.
    static const std::vector<std::string>& BonusImages();
    // The task panels' pictures: the board, the task window, the carried dirty dishes, and
    // each task icon that every level has (in both icon folders), without extension.
    static const std::vector<std::string>& TaskImages();
    // The two folders of task icons, large (task window, results) and small (the board).
    static const std::vector<std::string>& TaskIconFolders();
    // How far above its layout the task window's picture rests (its slide starts 40 px up
    // and ends 34 px down).
    static constexpr int kTaskWindowRest = 6;
    // The icon of a level's purchase task (its level-table cell: family * 10 + count),
    // "" where the panels draw none (family 3, or no purchase).
    static std::string TaskDeviceIcon(int deviceToBuy);
    // The folder of a client type's pictures at one stage: "%d" the type (1-based), "%c"
    // the stage letter of its "Stages" element; every "img" and "img_hand" lies in it.
    static constexpr const char* kClientImageFolder = "data/images/gfx/chars/clients/%d/%c/";
    // The music the game loads, by its song slot: the stages' tracks in slots 0 to 7,
    // the main menu's in 9 and the world map's in 10 ("" for the unused slot 8).
    static const std::vector<std::string>& MusicFiles();
    // The counts of the layout files that number pictures of the data set (a random
    // loading screen background, the help pages): pictures 1 .. the count must all be
    // there, or a screen draws a hole where one is missing. The count's range is thus
    // what the data set holds.
    struct NumberedPictures {
        const char* section;
        const char* element;
        const char* key;
        const char* folder; // the pictures are folder + number, without extension
    };
    static constexpr NumberedPictures kLoadingBackgrounds{"Settings", "LoadThread", "bgs_num", "data/images/gui/loading/load_bg_"};
    static constexpr NumberedPictures kHelpPages{"Settings/MainMenu/Help", "Frames", "num", "data/images/gui/help/help_"};
    static const std::vector<NumberedPictures>& NumberedPictureCounts();
    // The arrival and order lists of each mode (story, survival, relax).
    static const std::vector<std::string>& ArrivalFiles();
    static const std::vector<std::string>& OrderFiles();
};
