#pragma once

// The table of the second music library's entry points, one shared instance
// per process counted by its users. All entries are required; a missing
// library or entry ends the program with a message.

#include "engine/platform/MusicLibraryApi.h"

#include <functional>
#include <memory>
#include <string>

namespace Kivo {

namespace Platform {
class MusicLibrary;
}

class FMOD_INSTANCE {
public:
    // Looks up the entries (by their names without the argument-size decoration);
    // missing gets the decorated name of the first one not found.
    FMOD_INSTANCE(const std::function<void*(const std::string&)>& lookup, std::string* missing);
    virtual ~FMOD_INSTANCE();
    FMOD_INSTANCE(const FMOD_INSTANCE&) = delete;
    FMOD_INSTANCE& operator=(const FMOD_INSTANCE&) = delete;

    std::unique_ptr<Platform::MusicLibrary> library;

    FSOUND_IntFn FSOUND_SetBufferSize = nullptr;
    FSOUND_SetHWNDFn FSOUND_SetHWND = nullptr;
    FSOUND_InitFn FSOUND_Init = nullptr;
    FSOUND_CloseFn FSOUND_Close = nullptr;
    FSOUND_Sample_LoadFn FSOUND_Sample_Load = nullptr;
    FSOUND_Sample_AllocFn FSOUND_Sample_Alloc = nullptr;
    FSOUND_Sample_FreeFn FSOUND_Sample_Free = nullptr;
    FSOUND_Sample_LockFn FSOUND_Sample_Lock = nullptr;
    FSOUND_Sample_UnlockFn FSOUND_Sample_Unlock = nullptr;
    FSOUND_Sample_SetLoopPointsFn FSOUND_Sample_SetLoopPoints = nullptr;
    FSOUND_Sample_GetLengthFn FSOUND_Sample_GetLength = nullptr;
    FSOUND_Sample_GetDefaultsFn FSOUND_Sample_GetDefaults = nullptr;
    FSOUND_Sample_GetModeFn FSOUND_Sample_GetMode = nullptr;
    FSOUND_PlaySoundFn FSOUND_PlaySound = nullptr;
    FSOUND_ChannelFn FSOUND_StopSound = nullptr;
    FSOUND_ChannelIntFn FSOUND_SetVolume = nullptr;
    FSOUND_ChannelIntFn FSOUND_SetPaused = nullptr;
    FSOUND_ChannelIntFn FSOUND_SetLoopMode = nullptr;
    FSOUND_ChannelFn FSOUND_IsPlaying = nullptr;
    FSOUND_Stream_OpenFileFn FSOUND_Stream_OpenFile = nullptr;
    FSOUND_Stream_CloseFn FSOUND_Stream_Close = nullptr;
    FSOUND_Stream_PlayFn FSOUND_Stream_Play = nullptr;
    FMUSIC_LoadSongFn FMUSIC_LoadSong = nullptr;
    FMUSIC_ModuleFn FMUSIC_PlaySong = nullptr;
    FMUSIC_ModuleFn FMUSIC_StopSong = nullptr;
    FMUSIC_ModuleIntFn FMUSIC_SetLooping = nullptr;
    FMUSIC_ModuleIntFn FMUSIC_SetOrder = nullptr;
    FMUSIC_ModuleIntFn FMUSIC_SetPaused = nullptr;
    FMUSIC_ModuleIntFn FMUSIC_SetMasterVolume = nullptr;
    FMUSIC_ModuleFn FMUSIC_IsPlaying = nullptr;
};

FMOD_INSTANCE& LoadFModLibrary();
void ReleaseFModLibrary();
FMOD_INSTANCE* GetFModLibrary();

} // namespace Kivo
