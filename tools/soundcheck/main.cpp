// soundcheck [-data=DIR]: reads data/properties/sound.xml below the game's root
// folder DIR (default: the current folder) and scans the client voices as the
// game does, without audio. Prints every sound effect (file, volume, duck), the
// voice lists per client type and kind, and the loading total; lists the files
// that are missing and then ends with status 1.

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/foundation/PakInterface.h"
#include "engine/platform/DebugOutput.h"
#include "game/shell/GameApp.h"
#include "game/shell/SoundIds.h"
#include "tools/support/GameFolder.h"
#include "tools/support/ToolOptions.h"

namespace {

const char* const kKinds[ClientVoices::kKinds] = {"hello", "leave", "menu", "status", "succeed", "long succeed"};

// The engine adds the extension itself.
bool SoundFileExists(const std::string& name) {
    for (const char* extension : {".wav", ".ogg", ".au"}) {
        if (Kivo::PakFileHandle* file = Kivo::GetPakInterface()->FOpen(name + extension, "rb")) {
            Kivo::GetPakInterface()->FClose(file);
            return true;
        }
    }
    return false;
}

} // namespace

const ToolOptions::Spec kOptions{"soundcheck", "usage: soundcheck [-data=DIR]\n", {{"-data", ToolOptions::Option::Text}}, 0, 0};

int main(int argc, char** argv) {
    ToolOptions::Check(argc, argv, kOptions);
    std::string root;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("-data=", 0) == 0) {
            root = arg.substr(6);
        } else {
            std::fprintf(stderr, "usage: soundcheck [-data=DIR]\n");
            return 2;
        }
    }
    if (!GameFolder::Enter("soundcheck", root)) return 1;
    Kivo::Platform::SetDebugOutputEnabled(false);
    Kivo::GetPakInterface()->AddPakFile("main.pak");

    Kivo::GameApp app;
    app.ReadSoundConfig();
    int voices = 0;
    app.ScanClientVoices(voices);

    std::vector<std::string> missing;
    std::printf("Sound effects:\n");
    for (int sound = 0; sound < SoundId::kCount; ++sound) {
        const Kivo::SoundDescriptor& d = app.soundDescriptors[sound];
        std::printf("  %-26s file=\"%s\" vol=%g", SoundId::GetName(sound), d.file.c_str(), d.volume);
        if (d.ducks) std::printf(" duck=%g for %d s", d.duckLevel, d.duckTime);
        std::printf("\n");
        if (d.file.empty() || !SoundFileExists(d.file)) missing.push_back(std::string(SoundId::GetName(sound)) + ": \"" + d.file + "\"");
    }
    std::printf("Client voices (volume %g):\n", app.clientVoiceVolume);
    for (size_t type = 0; type < app.clientVoiceFolders.size(); ++type) {
        const Kivo::ClientVoiceFolder& folder = app.clientVoiceFolders[type];
        std::printf("  type %zu: %s\n", type + 1, folder.descriptor.file.c_str());
        bool any = false;
        for (int kind = 0; kind < ClientVoices::kKinds; ++kind) {
            if (folder.names[kind].empty()) continue;
            any = true;
            std::printf("    %s:", kKinds[kind]);
            for (const std::string& name : folder.names[kind]) std::printf(" %s", name.c_str());
            std::printf("\n");
        }
        if (!any) missing.push_back("type " + std::to_string(type + 1) + " voices: \"" + folder.descriptor.file + "\"");
    }
    std::printf("Music:\n");
    std::vector<std::string> music;
    for (int track = 1; track <= 8; ++track) music.push_back("data/music/track_" + std::to_string(track) + ".ogg");
    music.push_back("data/music/mainmenu.ogg");
    music.push_back("data/music/world_map.ogg");
    for (const std::string& file : music) {
        Kivo::PakFileHandle* handle = Kivo::GetPakInterface()->FOpen(file, "rb");
        std::printf("  %s%s\n", file.c_str(), handle ? "" : " (missing)");
        if (handle) Kivo::GetPakInterface()->FClose(handle);
        else missing.push_back(file);
    }
    std::printf("Loading total: %d (10 music files, %d effects, %d voice files)\n", 10 + SoundId::kCount + voices,
                SoundId::kCount, voices);
    if (missing.empty()) return 0;
    std::printf("Missing:\n");
    for (const std::string& line : missing) std::printf("  %s\n", line.c_str());
    return 1;
}
