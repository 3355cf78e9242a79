// The game's own readers of its layout and table files, through the objects the
// game reads them with: one input is written as the files of a scratch game folder
// that one of them reads (the level tutorials' layout, the survival and relax
// tables, the sound list, the settings, every mode's arrival and order lists), the
// others left empty. Its first byte picks the reader, and among that reader's
// walks of the file the one this input pays for, so that each input costs one
// reader's work, most of them one walk: the tutorial windows read one level's
// steps or one bonus window's record; the tables, or the lists, are checked as
// before a level (one of the lists an input); one layout file's numbers and the data's paths are checked as at
// the start; the menus and the level's interface read the settings; the
// application reads its settings and its sounds (the voice folders scanned); or
// one of the loading screen, the help and credits screens, the "to be continued"
// screen and the dialog lays itself out.

#include "engine/platform/DebugOutput.h"
#include "game/data/DataGuard.h"
#include "game/data/DataRegistry.h"
#include "game/data/TXML_params.h"
#include "game/play/TToBeContinue.h"
#include "game/play/TutorialLayout.h"
#include "game/screens/MenuSettings.h"
#include "game/shell/GameApp.h"
#include "game/shell/HelpWidget.h"
#include "game/shell/LoadingLayout.h"
#include "game/shell/SoundIds.h"
#include "game/shell/TMyDialog.h"
#include "game/ui/SettingsLayout.h"

#include "tools/fuzz/support/ScratchGame.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Where each file stands in the list below.
enum File : size_t { kTutorial, kSurvival, kRelax, kSound, kSettings, kFirstList };

std::vector<std::string> FuzzedFiles() {
    std::vector<std::string> files = {DataRegistry::kTutorialFile,         "data/properties/levels_survival.xml",
                                      "data/properties/levels_relax.xml",  "data/properties/sound.xml",
                                      "data/properties/settings.xml"};
    for (const std::string& path : DataRegistry::ArrivalFiles()) files.push_back(path);
    for (const std::string& path : DataRegistry::OrderFiles()) files.push_back(path);
    return files;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const KivoFuzz::ScratchGame game("readers", FuzzedFiles());
    if (size == 0) return 0;
    Kivo::Platform::SetDebugOutputEnabled(false);
    const int reader = data[0] % 7;
    const int walk = data[0] / 7; // which of the reader's walks, where it has several
    // The files the reader reads: the start's layout check one of the layout files
    // (DataGuard::LayoutFiles: the settings, the sound list, the tutorials' layout), its
    // path check every file present; the lists' check reads every list, one of them fed.
    std::vector<size_t> read;
    switch (reader) {
    case 0: read = {kTutorial}; break;
    case 1: read = {kSurvival, kRelax}; break;
    case 2: read = {kFirstList + size_t(walk) % (game.files.size() - kFirstList)}; break;
    case 3: read = {std::vector<size_t>{kSettings, kSound, kTutorial}[size_t(walk % 3)]}; break;
    case 5: read = {kSettings, kSound}; break;
    default: read = {kSettings}; break;
    }
    game.WriteSome(read, data + 1, size - 1);
    const KivoFuzz::ScratchGame::Entered entered(game);

    switch (reader) {
    case 0:
        // One of the three tutorial levels or a bonus window of each kind of record (the
        // reader is one walk whatever the number; more numbers would only read the file again).
        if (walk % 5 < 3) TutorialLayout::Load(DataRegistry::kTutorialFile, walk % 5 + 1, -1);
        else TutorialLayout::Load(DataRegistry::kTutorialFile, -1, walk % 5 == 3 ? 0 : 55);
        break;
    case 1:
        DataGuard::ModeTableProblems("data/properties/levels_survival.xml", "Levels_survival");
        DataGuard::ModeTableProblems("data/properties/levels_relax.xml", "Levels_relax");
        break;
    case 2:
        DataGuard::ClientListProblems();
        break;
    case 3:
        // The start's checks of one layout's numbers and of the data's paths.
        DataGuard::LayoutProblems(game.files[read.front()]);
        DataGuard::PathProblems();
        break;
    case 4: {
        // The menus' and the level's interface readers of the settings.
        GameScreens::ReadMenuSettings("data/properties/settings.xml", [](const GameScreens::MenuElement& element) {
            element.Int("x");
            element.Double("y");
        });
        const SettingsLayout layout;
        layout.Get("Settings/Buttons", "Normal_1", "pic_x");
        layout.ElementsIn("Settings/InGame/UI");
        break;
    }
    default: {
        // One application for the run, its readers' lists emptied as a new start finds them.
        static Kivo::GameApp app;
        if (reader == 5) {
            app.logoNames.clear();
            app.clientVoicePrefixes.clear();
            app.clientVoicePaths.clear();
            app.clientVoiceFolders.clear();
            for (Kivo::SoundDescriptor& descriptor : app.soundDescriptors) descriptor = Kivo::SoundDescriptor();
            app.loadingWorkTotal = 0;
            app.loadingWorkDone = 0;
            app.loadingError.clear();
            SoundId::ResetAll();
            ClientVoices::ResetAll();
            app.ReadSettings();
            // The music list is the data's own, not the input's, and no song is in the scratch
            // folder: its look-ups, the same whatever the input, are made for the first input
            // only; the sound list and the voice folders it names are read for every one.
            static bool musicLookedUp = false;
            if (!musicLookedUp) {
                musicLookedUp = true;
                app.LoadSoundsAndMusic();
            } else {
                app.ReadSoundConfig();
                int voices = 0;
                app.ScanClientVoices(voices);
                app.LoadSounds();
            }
        } else {
            // The settings' own record, for the screens that read it (only its data folder,
            // empty here whether it is there or not). Building and dropping it, the same for
            // every input, was most of such an input's work: the first input does it.
            static bool recordBuilt = false;
            std::optional<TXML_params> params;
            if (!recordBuilt) {
                recordBuilt = true;
                params.emplace();
            }
            switch (walk % 5) {
            case 0: LoadingLayout().Read(); break;
            case 1: HelpWidget('h'); break;
            case 2: HelpWidget('c'); break;
            case 3: TToBeContinue(); break;
            default: TMyDialog(); break;
            }
        }
        break;
    }
    }
    return 0;
}
