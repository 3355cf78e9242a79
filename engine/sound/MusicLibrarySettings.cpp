#include "engine/sound/MusicLibrarySettings.h"

#include "engine/platform/AudioMixer.h"
#include "engine/platform/MusicLibrary.h"

namespace Kivo {

namespace {

MusicLibrarySettings& Settings() {
    static MusicLibrarySettings settings;
    return settings;
}

} // namespace

void SetMusicLibrarySettings(const MusicLibrarySettings& settings) { Settings() = settings; }

const MusicLibrarySettings& GetMusicLibrarySettings() { return Settings(); }

bool OpenMusicEntries(std::unique_ptr<Platform::MusicLibrary>* owner, MusicEntryLookup* lookup) {
    const MusicLibrarySettings& settings = Settings();
    if (settings.lookup) {
        *lookup = settings.lookup;
        return true;
    }
    const std::string path = settings.path.empty() ? Platform::MusicLibrary::DefaultPath() : settings.path;
    Platform::AudioMixer* mixer = settings.mixer ? settings.mixer : &Platform::AudioMixer::Shared();
    *owner = Platform::MusicLibrary::Open(path, mixer);
    if (!*owner) return false;
    Platform::MusicLibrary* library = owner->get();
    *lookup = [library](const std::string& name) { return library->Lookup(name); };
    return true;
}

std::string UndecoratedEntryName(const std::string& name) {
    std::string result = name;
    if (!result.empty() && result[0] == '_') result.erase(0, 1);
    const size_t at = result.rfind('@');
    if (at != std::string::npos) result.erase(at);
    return result;
}

} // namespace Kivo
