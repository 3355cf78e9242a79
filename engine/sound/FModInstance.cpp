#include "engine/sound/FModInstance.h"

#include "engine/platform/MusicLibrary.h"
#include "engine/sound/MusicLibrarySettings.h"
#include "engine/sound/SoundHost.h"

#include <memory>

namespace Kivo {

namespace {

// The library's one instance and its users. Both back ends load and release it
// on the main thread only, so a plain count says all there is.
int gFModUsers = 0;
std::unique_ptr<FMOD_INSTANCE> gFMod;

[[noreturn]] void Fail(const std::string& text) {
    --gFModUsers;  // no instance came of this call
    SoundFatalExit(text, "Error", kSoundFatalExitStatus);
}

} // namespace

FMOD_INSTANCE::FMOD_INSTANCE(const std::function<void*(const std::string&)>& lookup, std::string* missing) {
    missing->clear();
    auto bind = [&](const char* decorated, auto* out) {
        void* address = lookup(UndecoratedEntryName(decorated));
        if (!address && missing->empty()) *missing = decorated;
        *out = reinterpret_cast<std::remove_pointer_t<decltype(out)>>(address);
    };
    bind("_FSOUND_SetBufferSize@4", &FSOUND_SetBufferSize);
    bind("_FSOUND_SetHWND@4", &FSOUND_SetHWND);
    bind("_FSOUND_Init@12", &FSOUND_Init);
    bind("_FSOUND_Close@0", &FSOUND_Close);
    bind("_FSOUND_Sample_Load@16", &FSOUND_Sample_Load);
    bind("_FSOUND_Sample_Alloc@28", &FSOUND_Sample_Alloc);
    bind("_FSOUND_Sample_Free@4", &FSOUND_Sample_Free);
    bind("_FSOUND_Sample_Lock@28", &FSOUND_Sample_Lock);
    bind("_FSOUND_Sample_Unlock@20", &FSOUND_Sample_Unlock);
    bind("_FSOUND_Sample_SetLoopPoints@12", &FSOUND_Sample_SetLoopPoints);
    bind("_FSOUND_Sample_GetLength@4", &FSOUND_Sample_GetLength);
    bind("_FSOUND_Sample_GetDefaults@20", &FSOUND_Sample_GetDefaults);
    bind("_FSOUND_Sample_GetMode@4", &FSOUND_Sample_GetMode);
    bind("_FSOUND_PlaySound@8", &FSOUND_PlaySound);
    bind("_FSOUND_StopSound@4", &FSOUND_StopSound);
    bind("_FSOUND_SetVolume@8", &FSOUND_SetVolume);
    bind("_FSOUND_SetPaused@8", &FSOUND_SetPaused);
    bind("_FSOUND_SetLoopMode@8", &FSOUND_SetLoopMode);
    bind("_FSOUND_IsPlaying@4", &FSOUND_IsPlaying);
    bind("_FSOUND_Stream_OpenFile@12", &FSOUND_Stream_OpenFile);
    bind("_FSOUND_Stream_Close@4", &FSOUND_Stream_Close);
    bind("_FSOUND_Stream_Play@8", &FSOUND_Stream_Play);
    bind("_FMUSIC_LoadSong@4", &FMUSIC_LoadSong);
    bind("_FMUSIC_PlaySong@4", &FMUSIC_PlaySong);
    bind("_FMUSIC_StopSong@4", &FMUSIC_StopSong);
    bind("_FMUSIC_SetLooping@8", &FMUSIC_SetLooping);
    bind("_FMUSIC_SetOrder@8", &FMUSIC_SetOrder);
    bind("_FMUSIC_SetPaused@8", &FMUSIC_SetPaused);
    bind("_FMUSIC_SetMasterVolume@8", &FMUSIC_SetMasterVolume);
    bind("_FMUSIC_IsPlaying@4", &FMUSIC_IsPlaying);
}

FMOD_INSTANCE::~FMOD_INSTANCE() = default;

FMOD_INSTANCE& LoadFModLibrary() {
    ++gFModUsers;
    if (gFMod) return *gFMod;
    std::unique_ptr<Platform::MusicLibrary> library;
    MusicEntryLookup lookup;
    if (!OpenMusicEntries(&library, &lookup)) Fail("Can't find fmod.dll.");
    std::string missing;
    auto instance = std::make_unique<FMOD_INSTANCE>(lookup, &missing);
    if (!missing.empty()) Fail("\"" + missing + "\" function not found in fmod.dll");
    instance->library = std::move(library);
    gFMod = std::move(instance);
    return *gFMod;
}

void ReleaseFModLibrary() {
    if (gFMod && --gFModUsers < 1) {
        gFMod.reset();
        gFModUsers = 0;
    }
}

FMOD_INSTANCE* GetFModLibrary() { return gFMod.get(); }

} // namespace Kivo
