#pragma once

// What the programs that play one level headless share: finding the game's
// folder and the level's result line that the tests compare.

#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <system_error>

#include "game/data/Levels_Manager.h"
#include "game/data/Profile.h"
#include "game/data/TInstances.h"
#include "game/play/GameManager.h"
#include "game/play/TGame.h"
#include "game/shell/Stage.h"

namespace LevelRun {

// The game's root folder holds data/ (the build tree), main.pak (an installation), or both.
inline bool IsGameRoot(const std::filesystem::path& folder) {
    std::error_code error;
    return std::filesystem::is_directory(folder / "data" / "properties", error) ||
           std::filesystem::is_regular_file(folder / "main.pak", error);
}

// Makes the first of the roots that holds the game the working folder; false when none does.
inline bool ChangeToGameRoot(std::initializer_list<std::filesystem::path> roots) {
    for (const std::filesystem::path& root : roots) {
        if (!IsGameRoot(root)) continue;
        std::error_code error;
        std::filesystem::current_path(root, error);
        if (!error) return true;
    }
    return false;
}

// The level's line, from the running level or from the one the game screen left.
inline std::string LevelLine(const TGame& game) {
    char line[160];
    std::snprintf(line, sizeof line, "result=%c clock=%d cash=%d smiles=%d served=%d brand=%d", game.resultLetter,
                  game.clock, game.cash, game.smiles, game.servedClients, game.levelBrand);
    return line;
}

inline const char* ModeName(int mode) {
    return mode == Levels_Manager::kSurvival ? "survival" : mode == Levels_Manager::kRelax ? "relax" : "story";
}

// The mode a -mode option names; false, with mode untouched, for another word.
inline bool ParseMode(const std::string& name, int& mode) {
    for (int m : {Levels_Manager::kStory, Levels_Manager::kSurvival, Levels_Manager::kRelax}) {
        if (name != ModeName(m)) continue;
        mode = m;
        return true;
    }
    return false;
}

// A new player as the headless level programs make one: through the in-level
// tutorials of the first levels and the map's already, which would hold a level otherwise.
inline bool NewPlayer(const std::string& name) {
    GamePlay::Profile& profile = GamePlay::Profile::GetInstance();
    if (!profile.CreateUser(name)) return false;
    for (int tutorial : {1, 4, 6}) profile.SetInteger("GAME_Tutor_enabled_" + std::to_string(tutorial), 1);
    profile.SetInteger("MAP_Tutor_enabled", 1);
    profile.SaveUser();
    return true;
}

// The world map's choice of mode and level for one level played headless; the
// level's line reaches OnLevelEnd when the game screen closes, after the result
// is recorded as usual.
class Manager : public GameManager {
public:
    Manager(int level, int mode, int currentLevel)
        : GameManager('l'), level(level), mode(mode), currentLevel(currentLevel) {}
    // The mode and level as the world map leaves them; the main menu, coming up
    // meanwhile, sets its own, so they are set again when the level is built.
    void Choose() const {
        Levels_Manager& levels = Levels_Manager::GetInstance();
        levels.SetMode(mode);
        levels.currentLevel = currentLevel;
        GameTheater::Stage::GetInstance().selectedLevel = level;
    }
    // The loading screen preloads the chosen level's stage: it comes up after the main
    // menu, which set a choice of its own.
    void OnActorAdded(std::string name) override {
        if (name == "LoadThread") Choose();
        GameManager::OnActorAdded(name);
    }
    void OnActorClosed(std::string name, int code) override {
        if (name == "LoadThread") Choose();
        // The main menu, shown again under the closing loading screen, forgot the choice; the
        // finished level is recorded as the map's choice, as in the game.
        if (name == "Game") GameTheater::Stage::GetInstance().selectedLevel = level;
        TGame* game = TInstances::GetInstance().game;
        const std::string line = name == "Game" && game ? LevelLine(*game) : std::string();
        GameManager::OnActorClosed(name, code);
        if (!line.empty()) OnLevelEnd(line);
    }
    virtual void OnLevelEnd(const std::string& line) = 0;

    int level, mode, currentLevel;
};

} // namespace LevelRun
