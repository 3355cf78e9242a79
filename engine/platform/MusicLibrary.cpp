#include "engine/platform/MusicLibrary.h"

#include "engine/platform/AudioMixer.h"
#include "engine/platform/MusicLibraryApi.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>

namespace Kivo::Platform {

namespace {

int AddStream(void* mixer, KivoMusicRenderFn function, void* user) {
    return static_cast<AudioMixer*>(mixer)->AddStream(function, user);
}

void RemoveStream(void* mixer, int id) { static_cast<AudioMixer*>(mixer)->RemoveStream(id); }

} // namespace

std::unique_ptr<MusicLibrary> MusicLibrary::Open(const std::string& path, AudioMixer* mixer) {
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) return nullptr;
    std::unique_ptr<MusicLibrary> library(new MusicLibrary(handle));
    if (auto attach = reinterpret_cast<KivoMusic_AttachMixerFn>(library->Lookup("KivoMusic_AttachMixer"))) {
        library->link = {mixer, AddStream, RemoveStream};
        attach(mixer ? &library->link : nullptr);
    }
    return library;
}

MusicLibrary::~MusicLibrary() {
    if (auto attach = reinterpret_cast<KivoMusic_AttachMixerFn>(Lookup("KivoMusic_AttachMixer"))) attach(nullptr);
    dlclose(handle);
}

void* MusicLibrary::Lookup(const std::string& name) const { return dlsym(handle, name.c_str()); }

std::string MusicLibrary::GetProgramFolder() {
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (length <= 0) return ".";
    std::string result(path, static_cast<size_t>(length));
    const size_t slash = result.rfind('/');
    return slash == std::string::npos ? std::string(".") : result.substr(0, slash);
}

std::string MusicLibrary::DefaultPath() { return GetProgramFolder() + "/libkivomusic.so"; }

} // namespace Kivo::Platform
