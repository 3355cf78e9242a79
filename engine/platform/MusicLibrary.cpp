#include "engine/platform/MusicLibrary.h"

#include "engine/platform/AudioMixer.h"
#include "engine/platform/MusicLibraryApi.h"

#include "engine/platform/Process.h"

namespace Kivo::Platform {

namespace {

int AddStream(void* mixer, KivoMusicRenderFn function, void* user) {
    return static_cast<AudioMixer*>(mixer)->AddStream(function, user);
}

void RemoveStream(void* mixer, int id) { static_cast<AudioMixer*>(mixer)->RemoveStream(id); }

} // namespace

std::unique_ptr<MusicLibrary> MusicLibrary::Open(const std::string& path, AudioMixer* mixer) {
    std::unique_ptr<MusicLibrary> library(new MusicLibrary());
    if (!library->library.Open(path)) return nullptr;
    if (auto attach = reinterpret_cast<KivoMusic_AttachMixerFn>(library->Lookup("KivoMusic_AttachMixer"))) {
        library->link = {mixer, AddStream, RemoveStream};
        attach(mixer ? &library->link : nullptr);
    }
    return library;
}

MusicLibrary::~MusicLibrary() {
    if (auto attach = reinterpret_cast<KivoMusic_AttachMixerFn>(Lookup("KivoMusic_AttachMixer"))) attach(nullptr);
}

void* MusicLibrary::Lookup(const std::string& name) const { return library.Symbol(name.c_str()); }

std::string MusicLibrary::GetProgramFolder() {
    const std::string result = GetExecutablePath();
    const size_t slash = result.find_last_of("/\\");
    return slash == std::string::npos ? std::string(".") : result.substr(0, slash);
}

std::string MusicLibrary::DefaultPath() { return GetProgramFolder() + "/" + SharedLibraryFileName("kivomusic"); }

} // namespace Kivo::Platform
