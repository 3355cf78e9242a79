#pragma once

// Checks a game folder's data set against what the code relies on (the lists
// of DataRegistry), reading it as the game does, main.pak first: the archive is
// whole, every fixed file is there and reads to its end, no data path leaves the
// game folder, every picture decodes, no preloaded picture is named like a
// client's or a stage's, the string table holds every text id the code names,
// every number the parameter readers meet is whole and in range, every resource
// group loads and holds every resource the game binds, every sound effect loads, every client type has
// voices, every voice and song decodes, the start-up image
// folders hold images, the in-game settings have the counts and element orders
// the code indexes by, and the level tables have every column in its place, with
// door and exit points on the screen. Every level of every mode has its arrival
// and order rows, the arrivals rise and a story order names only what its level
// owns or can buy; every client type has its pictures at each stage it walks at;
// the level's screens, bonuses and tasks have their pictures, and each layout drawn on a
// picture lies inside it; no text id is defined twice; no two stages share the drawing of
// their street or floors. Each problem is one line of text; none are found in a
// complete data set.

#include <map>
#include <set>
#include <string>
#include <vector>

namespace Kivo {
class KivoAppBase;
}

class DataCheck {
public:
    // Paths are read relative to the current folder, which must be the game's
    // folder (the one holding data/). The application loads resources.
    explicit DataCheck(Kivo::KivoAppBase& app) : mApp(app) {}

    std::vector<std::string> Run();

    // One start element of an XML file.
    struct Element {
        std::string section;
        std::string name;
        std::map<std::string, std::string> attributes;
    };

private:
    void Problem(const std::string& text) { mProblems.push_back(text); }
    // Reads the whole file; false (with a problem noted) when it is missing or malformed.
    bool ReadElements(const std::string& path, std::vector<Element>* elements);

    // main.pak, when there, is a whole archive; its files are read as the game reads them.
    void CheckArchive();
    void CheckFiles();
    // No path in the data climbs out of the game's folder or starts at the root.
    void CheckDataPaths();
    void CheckStrings();
    void CheckResources();
    // Every sound effect loads; every client type has voices, and each decodes.
    void CheckSounds();
    // Every song the game loads decodes whole.
    void CheckMusic();
    // The effect file reads whole, as the game's particle manager reads it.
    void CheckParticles();
    // The Ogg Vorbis file decodes whole through the file layer; "what" names it in the problem.
    void CheckSoundDecodes(const std::string& path, const char* what);
    void CheckImageFolders();
    // No preloaded picture outside the client and stage folders holds CLIENTS or STAGE.
    void CheckPreloadNames();
    // Every picture of the data set decodes.
    void CheckPicturesDecode();
    // Every image a device family loads by its fixed names.
    void CheckDeviceImages();
    void CheckClientPlaceImages();
    void CheckInGameSettings();
    void CheckClientTypes(const std::vector<Element>& elements);
    void CheckStaffLooks(const std::vector<Element>& elements);
    void CheckStages(const std::vector<Element>& elements);
    // Every stage's room pictures, the interior buttons' pictures and the decorative items.
    void CheckInterior(const std::vector<Element>& elements);
    void CheckStoryTable();
    void CheckModeTable(const std::string& path, const std::string& root, bool survival);
    // The game's parameter readers on the set: upgrade lists and every story level's row.
    void CheckGameLoaders();
    void CheckMap();
    void CheckTableImages();
    // The task board, window and icons, with the icon of every story level's purchase task,
    // and a place on each task layout for every task of a story level.
    void CheckTaskImages();
    void CheckTutorial();
    // Every level of every mode has its arrival and order rows, and the arrivals rise.
    void CheckClientLists();
    // The level's screens: their pictures, the intro zones' texts, and every layout
    // drawn on a picture (texts and buttons) inside that picture.
    void CheckScreens();
    // No two stages share the drawing of their street, their clients' floor or their kitchen
    // floor: each pair's edge maps differ over a clear share of their edge pixels, so a stage
    // recoloured from another is found.
    void CheckStageDrawings();
    void CheckClientFolders(const std::string& type, const std::vector<const Element*>& elements);

    Kivo::KivoAppBase& mApp;
    std::vector<std::string> mProblems;
    std::vector<std::string> mBadFiles; // reported once, skipped by later checks
    int mLastStoryLevel = -1;
    int mSurvivalLevels = 0; // the "Task_" rows of the survival table
    // Cells 13 to 16 (stoves, food upgrades, order counters, side dishes) of each story
    // level's row, by level; what its orders may name.
    std::map<int, std::vector<std::string>> mDeviceCells;
    std::map<int, int> mDevicePurchases; // cell 23 of each story level's row: the machines to buy
    std::map<int, int> mStoryTasks;      // how many tasks each story level sets
    std::set<std::string> mTextIds; // of the string table, once read
    bool mHaveTextIds = false;
};
