#pragma once

// A run that records or replays a demo starts from a fresh player folder and fresh
// settings, in a scratch folder of its own that goes at exit: the recording then
// holds everything the run read, a replay runs the same in any user's folders and on
// any machine, and neither touches the user's own players or settings. Demo files
// named relative to the user's data folder stay there.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

#include "tools/support/ToolOptions.h"

class ScratchHome {
public:
    // The marker a recording made this way carries.
    static constexpr const char* kMarker = "fresh player folder";

    // True when the command line records or replays a demo.
    static bool Wanted(int argc, char** argv) {
        for (int i = 1; i < argc; ++i) {
            const std::string arg = ToolOptions::SingleDash(argv[i]);
            const std::string name = arg.substr(0, arg.find('='));
            if (name == "-record" || name == "-play" || name == "-recnum" || name == "-playnum") return true;
        }
        return false;
    }

    // Points the data and settings folders of this process at a new scratch folder.
    explicit ScratchHome(const std::string& program) {
        realData = DataFolder();
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && tmp[0] == '/' ? tmp : "/tmp") + "/" + program + "-home-XXXXXX";
        if (!mkdtemp(pattern.data())) return;
        folder = pattern;
        setenv("XDG_DATA_HOME", (folder + "/data").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (folder + "/config").c_str(), 1);
    }
    ~ScratchHome() {
        if (folder.empty()) return;
        std::error_code error;
        std::filesystem::remove_all(folder, error);
    }
    ScratchHome(const ScratchHome&) = delete;
    ScratchHome& operator=(const ScratchHome&) = delete;

    bool Made() const { return !folder.empty(); }

    // A path inside the scratch data folder as the same path in the user's own.
    std::string Outside(const std::string& path) const {
        const std::string scratch = folder + "/data";
        if (folder.empty() || realData.empty() || path.compare(0, scratch.size(), scratch) != 0) return path;
        return realData + path.substr(scratch.size());
    }

private:
    static std::string DataFolder() {
        if (const char* data = std::getenv("XDG_DATA_HOME"); data && data[0] == '/') return data;
        const char* home = std::getenv("HOME");
        return home && home[0] == '/' ? std::string(home) + "/.local/share" : std::string();
    }
    std::string folder, realData;
};
