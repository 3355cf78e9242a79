// The game's own readers of its layout and table files, through the objects the
// game reads them with: one input is written as the files of a scratch game folder
// that one of them reads (the level tutorials' layout, the survival and relax
// tables, the sound list, the settings, every mode's arrival and order lists), the
// others left empty. Its first byte picks the reader, so that each input costs one
// reader's work: the
// tutorial windows read their steps; the tables, or the lists, are checked as
// before a level; the layouts' numbers and the data's paths are checked as at the
// start; the menus and the level's interface read the settings; the application
// reads its settings and its sounds (the voice folders scanned); or the loading
// screen, the help and credits screens, the "to be continued" screen and the
// dialog lay themselves out.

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
    // The files the reader reads: the start's layout check reads the settings, the sound
    // list and the tutorials' layout, its path check every file present.
    std::vector<size_t> read;
    switch (reader) {
    case 0: read = {kTutorial}; break;
    case 1: read = {kSurvival, kRelax}; break;
    case 2:
        for (size_t i = kFirstList; i < game.files.size(); ++i) read.push_back(i);
        break;
    case 3: read = {kSettings, kSound, kTutorial}; break;
    case 5: read = {kSettings, kSound}; break;
    default: read = {kSettings}; break;
    }
    game.WriteSome(read, data + 1, size - 1);
    const KivoFuzz::ScratchGame::Entered entered(game);

    switch (reader) {
    case 0:
        // The three tutorial levels and a bonus window of each kind of record (the reader is
        // one walk whatever the number; more numbers would only read the file again).
        for (int level = 1; level <= 3; ++level) TutorialLayout::Load(DataRegistry::kTutorialFile, level, -1);
        for (int bonus : {0, 55}) TutorialLayout::Load(DataRegistry::kTutorialFile, -1, bonus);
        break;
    case 1:
        DataGuard::ModeTableProblems("data/properties/levels_survival.xml", "Levels_survival");
        DataGuard::ModeTableProblems("data/properties/levels_relax.xml", "Levels_relax");
        break;
    case 2:
        DataGuard::ClientListProblems();
        break;
    case 3:
        // The start's checks of the layouts' numbers and of the data's paths.
        for (const std::string& path : DataGuard::LayoutFiles()) DataGuard::LayoutProblems(path);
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
            app.LoadSoundsAndMusic();
        } else {
            TXML_params params; // the settings' own record, for the screens that read it
            LoadingLayout().Read();
            HelpWidget('h');
            HelpWidget('c');
            TToBeContinue();
            TMyDialog();
        }
        break;
    }
    }
    return 0;
}
