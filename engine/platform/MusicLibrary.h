#pragma once

// Run-time loading of the music library (a shared object beside the program)
// and the look-up of its entry points by name. On opening, the library is
// linked to a mixer so that its music plays into the same output as the sounds.

#include "engine/platform/MusicLibraryApi.h"
#include "engine/platform/SharedLibrary.h"

#include <memory>
#include <string>

namespace Kivo::Platform {

class AudioMixer;

class MusicLibrary {
public:
    // Null when the file cannot be loaded. A null mixer leaves the library playing nowhere.
    static std::unique_ptr<MusicLibrary> Open(const std::string& path, AudioMixer* mixer);
    ~MusicLibrary();
    MusicLibrary(const MusicLibrary&) = delete;
    MusicLibrary& operator=(const MusicLibrary&) = delete;

    // Null when the library has no such entry.
    void* Lookup(const std::string& name) const;

    // The folder of the running program, without a trailing separator.
    static std::string GetProgramFolder();
    // The library's file name beside the program: "libkivomusic.so" ("libkivomusic.dll" on Windows).
    static std::string DefaultPath();

private:
    MusicLibrary() = default;
    SharedLibrary library;
    KivoMusicMixerLink link{};  // lives as long as the library may call it
};

} // namespace Kivo::Platform
