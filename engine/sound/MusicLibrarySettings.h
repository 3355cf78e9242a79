#pragma once

// Where the music back ends find their library: the shared object beside the
// program, played into the process-wide mixer, unless a caller (a tool, a
// test) points them elsewhere or hands them a table of entries of its own.

#include <functional>
#include <memory>
#include <string>

namespace Kivo {

namespace Platform {
class AudioMixer;
class MusicLibrary;
}

// Answers an entry point by name, null when missing.
using MusicEntryLookup = std::function<void*(const std::string& name)>;

struct MusicLibrarySettings {
    std::string path;                       // empty: "libkivomusic.so" in the program's folder
    Platform::AudioMixer* mixer = nullptr;  // null: the process-wide mixer
    MusicEntryLookup lookup;                // set: no library is loaded, entries come from here
};

void SetMusicLibrarySettings(const MusicLibrarySettings& settings);
const MusicLibrarySettings& GetMusicLibrarySettings();

// The entries of the configured library. Fails (false) only when the library
// file cannot be loaded; owner keeps a loaded library open.
bool OpenMusicEntries(std::unique_ptr<Platform::MusicLibrary>* owner, MusicEntryLookup* lookup);

// Names of this platform's symbols: no leading '_' and no "@n" argument-size suffix.
std::string UndecoratedEntryName(const std::string& name);

} // namespace Kivo
