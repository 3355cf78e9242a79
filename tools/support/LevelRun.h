#pragma once

// What the programs that play one level headless share: finding the game's
// folder and the level's result line that the tests compare.

#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <system_error>

#include "game/play/TGame.h"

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

} // namespace LevelRun
