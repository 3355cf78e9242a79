#pragma once

// The game folder a tool reads, found as the game finds its own: the one given with
// -data=, else the build tree's game folder beside the program's (bin/../game), else
// the installed one (bin/../share/zumbrel). A game folder holds data/properties (the
// build tree) or main.pak (an installation).

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/platform/Process.h"

namespace GameFolder {

inline bool HoldsGame(const std::filesystem::path& folder) {
    std::error_code error;
    return std::filesystem::is_directory(folder / "data" / "properties", error) ||
           std::filesystem::is_regular_file(folder / "main.pak", error);
}

inline std::filesystem::path ProgramFolder() {
    const std::string self = Kivo::Platform::GetExecutablePath();
    return !self.empty() ? std::filesystem::path(self).parent_path() : std::filesystem::path(".");
}

// The folder given, or the first found beside the program; the build tree's when none holds the game.
inline std::filesystem::path Find(const std::string& given) {
    if (!given.empty()) return given;
    const std::filesystem::path bin = ProgramFolder();
    for (const std::filesystem::path& candidate : {bin / ".." / "game", bin / ".." / "share" / "zumbrel"})
        if (HoldsGame(candidate)) return std::filesystem::weakly_canonical(candidate);
    return bin / ".." / "game";
}

// The folder as Find gives it, checked: false, with a line naming the folder, when it holds no game.
inline bool Locate(const char* program, const std::string& given, std::filesystem::path& folder) {
    folder = Find(given);
    if (HoldsGame(folder)) return true;
    std::fprintf(stderr, "%s: no game data in %s (no data/properties, no main.pak); -data=DIR names the game folder\n",
                 program, folder.string().c_str());
    return false;
}

// Locate, then make the folder the working one.
inline bool Enter(const char* program, const std::string& given) {
    std::filesystem::path folder;
    if (!Locate(program, given, folder)) return false;
    std::error_code error;
    std::filesystem::current_path(folder, error);
    if (!error) return true;
    std::fprintf(stderr, "%s: cannot enter %s: %s\n", program, folder.string().c_str(), error.message().c_str());
    return false;
}

} // namespace GameFolder
