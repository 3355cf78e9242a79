#pragma once

// A recording stores what the run reads from the user's folders at its start: the
// player files (those directly in the players' folder) and the settings file, one
// marker each at update 0, the marker's name being the tag, the file's name, a line
// end and the file's bytes. A replay runs in a scratch folder of its own, which goes
// at exit, as its players' and settings folders, and writes the recording's files
// there before the game starts: so it runs the same in any user's folders and on any
// machine, and never reads or writes the user's own players or settings. Demo files
// named relative to the user's data folder stay there.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/app/DemoFile.h"
#include "engine/platform/Folders.h"
#include "engine/platform/Process.h"
#include "game/data/Profile.h"
#include "tools/support/ToolOptions.h"

class ScratchHome {
public:
    static constexpr const char* kPlayerFileMarker = "player file ";
    static constexpr const char* kSettingsFileMarker = "settings file ";
    static constexpr const char* kDefaultDemo = "kivoapp.dmo"; // the engine's demo file without -demofile
    static constexpr size_t kLargestFile = 60000; // a marker's name holds at most 65535 bytes

    // The value of the last -name=VALUE option, or whether a -name option is given.
    static bool Given(int argc, char** argv, const std::string& option, std::string* value = nullptr) {
        bool found = false;
        for (int i = 1; i < argc; ++i) {
            const std::string arg = ToolOptions::SingleDash(argv[i]);
            const size_t equals = arg.find('=');
            if (arg.substr(0, equals) != option) continue;
            found = true;
            if (value) *value = equals == std::string::npos ? std::string() : arg.substr(equals + 1);
        }
        return found;
    }
    static bool Plays(int argc, char** argv) { return Given(argc, argv, "-play") || Given(argc, argv, "-playnum"); }

    static bool Records(int argc, char** argv) { return Given(argc, argv, "-record") || Given(argc, argv, "-recnum"); }

    // The user's player files and settings file as a recording's markers.
    static std::vector<std::string> Snapshot(const std::string& playerFolder) {
        std::vector<std::string> markers;
        std::error_code error;
        for (auto it = std::filesystem::directory_iterator(playerFolder, error);
             !error && it != std::filesystem::directory_iterator(); it.increment(error))
            if (it->is_regular_file(error) && it->path().extension() != ".dmo") // demos are no player's
                AddFile(markers, kPlayerFileMarker, it->path());
        const std::filesystem::path settings = SettingsFile();
        if (std::filesystem::is_regular_file(settings, error)) AddFile(markers, kSettingsFileMarker, settings);
        return markers;
    }

    // For a replay (-play), a scratch home holding the files its demo stores; none otherwise.
    // The demo is the one -demofile names (relative to the user's data folder, as the
    // engine reads it), else -play's own file there.
    static std::unique_ptr<ScratchHome> ForReplay(const std::string& program, int argc, char** argv) {
        if (!Plays(argc, argv)) return nullptr;
        const std::string userFolder = GamePlay::Profile::GetInstance().GetProfileFolder();
        std::string demo = Given(argc, argv, "-play") ? kDefaultDemo : "";
        Given(argc, argv, "-demofile", &demo);
        if (!demo.empty() && demo[0] != '/') demo = userFolder + "/" + demo;
        auto home = std::make_unique<ScratchHome>(program);
        if (!demo.empty()) home->Prepare(demo, GamePlay::Profile::GetInstance().GetProfileFolder());
        return home;
    }

    // Points the data and settings folders of this process at a new scratch folder.
    explicit ScratchHome(const std::string& program) {
        realData = DataFolder();
        folder = Kivo::Platform::MakeUniqueFolder(Kivo::Platform::GetTempFolder() + "/" + program + "-home-");
        if (folder.empty()) return;
        Kivo::Platform::SetEnvironmentValue("XDG_DATA_HOME", folder + "/data");
        Kivo::Platform::SetEnvironmentValue("XDG_CONFIG_HOME", folder + "/config");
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

    // Writes the files the demo's markers hold: player files into `playerFolder`, the
    // settings file where the settings are read. A demo that does not read writes nothing
    // (the engine says what is wrong with it).
    static void Prepare(const std::string& demoPath, const std::string& playerFolder) {
        Kivo::DemoFile demo;
        std::string error;
        if (!demo.Load(demoPath, "", error)) {
            const std::string version = demo.productVersion; // read before the version was compared
            demo = Kivo::DemoFile();
            if (!demo.Load(demoPath, version, error)) return;
        }
        std::error_code made;
        std::filesystem::create_directories(playerFolder, made);
        std::filesystem::create_directories(SettingsFile().parent_path(), made);
        for (const Kivo::DemoMarker& marker : demo.markers) {
            std::string name, bytes;
            if (Split(marker.name, kPlayerFileMarker, name, bytes))
                std::ofstream(std::filesystem::path(playerFolder) / name, std::ios::binary) << bytes;
            else if (Split(marker.name, kSettingsFileMarker, name, bytes))
                std::ofstream(SettingsFile(), std::ios::binary) << bytes;
        }
    }

    // Whether a recording's demo file was written at or after `since`: the engine loses a
    // file it cannot write without a word, and a program that recorded says so itself.
    static bool WrittenSince(const std::string& demoPath, std::filesystem::file_time_type since) {
        std::error_code error;
        const auto written = std::filesystem::last_write_time(demoPath, error);
        return !error && written >= since;
    }

    // The player files a demo stores, by file name.
    static std::vector<std::pair<std::string, std::string>> PlayerFiles(const Kivo::DemoFile& demo) {
        std::vector<std::pair<std::string, std::string>> files;
        std::string name, bytes;
        for (const Kivo::DemoMarker& marker : demo.markers)
            if (Split(marker.name, kPlayerFileMarker, name, bytes)) files.emplace_back(name, bytes);
        return files;
    }

private:
    static void AddFile(std::vector<std::string>& markers, const char* tag, const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (bytes.size() > kLargestFile) {
            std::fprintf(stderr, "%s is too large for a demo: a replay starts without it\n", path.string().c_str());
            return;
        }
        markers.push_back(tag + path.filename().string() + "\n" + bytes);
    }
    // The tagged marker's file name and bytes; false for another marker or an unsafe name.
    static bool Split(const std::string& marker, const std::string& tag, std::string& name, std::string& bytes) {
        const size_t end = marker.find('\n');
        if (marker.compare(0, tag.size(), tag) != 0 || end == std::string::npos) return false;
        name = marker.substr(tag.size(), end - tag.size());
        bytes = marker.substr(end + 1);
        return !name.empty() && name.find('/') == std::string::npos && name != "." && name != "..";
    }
    // The engine's settings file, as the settings store finds it.
    static std::filesystem::path SettingsFile() {
        const char* config = std::getenv("XDG_CONFIG_HOME");
        const char* home = std::getenv("HOME");
        const std::string base = config && config[0] == '/' ? config
                                 : home && home[0] == '/' ? std::string(home) + "/.config"
                                                          : std::string();
        return std::filesystem::path(base.empty() ? "kivo" : base + "/kivo") / "registry.txt";
    }
    static std::string DataFolder() {
        if (const char* data = std::getenv("XDG_DATA_HOME"); data && data[0] == '/') return data;
        const char* home = std::getenv("HOME");
        return home && home[0] == '/' ? std::string(home) + "/.local/share" : std::string();
    }
    std::string folder, realData;
};
