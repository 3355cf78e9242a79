// paramdump [-data=DIR] [-level=N] [-section=PATH] [-check]: loads the game's
// parameter files from the game folder DIR (the folder holding
// "data/properties"; by default the game's own, found as the game finds it) and prints every field of the
// parameter record as "name = value", lists with their index, then the row and
// the stage of level N, or of every level.
//   -section=PATH  only the settings fields of that section path ("Settings/InGame/Stoves")
//   -check         only the problems the parameter check finds; status 1 when there are any
// A file that cannot be opened is named on stderr and the exit status is 1.

#include "game/data/Levels_Manager.h"
#include "game/data/ParamDump.h"
#include "game/data/ParamsCheck.h"
#include "game/data/TXML_params.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include "tools/support/GameFolder.h"
#include "tools/support/ToolOptions.h"

namespace {

int Usage() {
    std::fprintf(stderr, "usage: paramdump [-data=DIR] [-level=N] [-section=PATH] [-check]\n");
    return 2;
}

bool Print(const ParamDump& dump) {
    const std::string text = dump.Text();
    return std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
}

int Missing(const TXML_params& params, const char* path) {
    std::fprintf(stderr, "paramdump: cannot open %s%s\n", params.dataRoot.c_str(), path);
    return 1;
}

// The row and the stage of one level; false when the row is not in the table.
bool DumpLevel(TXML_params& params, int level) {
    if (!params.LoadLevelRow(level)) return false;
    ParamDump dump;
    dump.Line("# level " + std::to_string(level));
    params.DumpLevelRow(dump);
    dump.Field("stage", Levels_Manager::GetInstance().GetStageOfLevel(level));
    Print(dump);
    return true;
}

} // namespace

const ToolOptions::Spec kOptions{"paramdump", "usage: paramdump [-data=DIR] [-level=N] [-section=PATH] [-check]\n",
                                 {{"-data", ToolOptions::Option::Text}, {"-level", ToolOptions::Option::Number}, {"-section", ToolOptions::Option::Text}, {"-check"}}, 0, 0};

int main(int argc, char** argv) {
    ToolOptions::Check(argc, argv, kOptions);
    std::string root;
    std::string section;
    bool check = false;
    bool oneLevel = false;
    int level = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("-data=", 0) == 0) {
            root = arg.substr(6);
            if (!root.empty() && root.back() != '/') root += '/';
        } else if (arg.rfind("-section=", 0) == 0) {
            section = arg.substr(9);
            if (section.empty()) return Usage();
        } else if (arg == "-check") {
            check = true;
        } else if (arg.rfind("-level=", 0) == 0) {
            char* end = nullptr;
            level = static_cast<int>(std::strtol(arg.c_str() + 7, &end, 10));
            if (end == arg.c_str() + 7 || *end != '\0') return Usage();
            oneLevel = true;
        } else {
            return Usage();
        }
    }

    // A folder given is read as it is (a missing file is named); the game's own must be found.
    if (root.empty()) {
        std::filesystem::path folder;
        if (!GameFolder::Locate("paramdump", "", folder)) return 1;
        root = folder.string() + "/";
    }
    TXML_params params;
    params.dataRoot = root;
    if (check || !section.empty()) {
        if (!params.LoadInGameSettings()) return Missing(params, TXML_params::kSettingsPath);
        if (check) {
            const std::vector<std::string> problems = CheckParams(params);
            for (const std::string& problem : problems) std::printf("%s\n", problem.c_str());
            return problems.empty() && std::fflush(stdout) == 0 ? 0 : 1;
        }
        ParamDump dump;
        if (!params.DumpInGameSettings(dump, section)) {
            std::fprintf(stderr, "paramdump: no settings section %s\n", section.c_str());
            return 1;
        }
        Print(dump);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    if (!params.LoadUpgrades()) return Missing(params, TXML_params::kUpgradesPath);
    if (!params.LoadInGameSettings()) return Missing(params, TXML_params::kSettingsPath);

    ParamDump dump;
    dump.Line("# upgrades");
    params.DumpUpgrades(dump);
    dump.Line("# settings");
    params.DumpInGameSettings(dump);
    Print(dump);

    if (oneLevel) {
        if (!DumpLevel(params, level)) {
            if (!params.LevelFileFound()) return Missing(params, TXML_params::kLevelsPath);
            std::fprintf(stderr, "paramdump: level %d is not in %s%s\n", level, root.c_str(), TXML_params::kLevelsPath);
            return 1;
        }
    } else {
        // Every story level, and any rows the table holds past the last one.
        for (int n = 1;; ++n) {
            if (!DumpLevel(params, n)) {
                if (!params.LevelFileFound()) return Missing(params, TXML_params::kLevelsPath);
                if (n > params.GameComplete.level_compl_ind) break;
                std::printf("# level %d\nmissing\n", n);
            }
        }
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
