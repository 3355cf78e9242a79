#pragma once

// The table of the first music library's entry points, one shared instance
// per process counted by its users. A missing library or required entry ends
// the program with a message.

#include "engine/platform/MusicLibraryApi.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace Kivo {

namespace Platform {
class MusicLibrary;
}

class BASS_INSTANCE {
public:
    // Looks up every entry through lookup; reports the first missing required one
    // in missing (empty when all were found).
    BASS_INSTANCE(const std::function<void*(const std::string&)>& lookup, std::string* missing);
    virtual ~BASS_INSTANCE();
    BASS_INSTANCE(const BASS_INSTANCE&) = delete;
    BASS_INSTANCE& operator=(const BASS_INSTANCE&) = delete;

    bool SetMusicAttribute(uint32_t handle, uint32_t value);
    bool ChannelRestart(uint32_t handle);
    bool ChannelResume(uint32_t handle);
    bool MusicPlayAt(uint32_t module, int order, uint32_t flags);
    bool StreamPlay(uint32_t stream, bool restart, uint32_t flags);

    bool newerGeneration = false;
    std::unique_ptr<Platform::MusicLibrary> library;

    BASS_InitFn BASS_Init = nullptr;         // newer generation
    BASS_InitOldFn BASS_InitOld = nullptr;   // older generation, the same entry
    BASS_VoidFn BASS_Free = nullptr;
    BASS_VoidFn BASS_Stop = nullptr;
    BASS_VoidFn BASS_Start = nullptr;
    BASS_SetGlobalVolumesFn BASS_SetGlobalVolumes = nullptr;
    BASS_SetVolumeFn BASS_SetVolume = nullptr;
    BASS_SetConfigFn BASS_SetConfig = nullptr;
    BASS_GetConfigFn BASS_GetConfig = nullptr;
    BASS_ChannelFn BASS_ChannelStop = nullptr;
    BASS_ChannelPlayFn BASS_ChannelPlay = nullptr;
    BASS_ChannelFn BASS_ChannelPause = nullptr;
    BASS_ChannelSetAttributesFn BASS_ChannelSetAttributes = nullptr;
    BASS_ChannelSetPositionFn BASS_ChannelSetPosition = nullptr;
    BASS_ChannelIsActiveFn BASS_ChannelIsActive = nullptr;
    BASS_ChannelSetFlagsFn BASS_ChannelSetFlags = nullptr;
    BASS_MusicLoadFn BASS_MusicLoad = nullptr;          // newer generation
    BASS_MusicLoadOldFn BASS_MusicLoadOld = nullptr;    // older generation
    BASS_ChannelFn BASS_MusicFree = nullptr;
    BASS_MusicSetAttributeFn BASS_MusicSetAttribute = nullptr;
    BASS_StreamCreateFileFn BASS_StreamCreateFile = nullptr;
    BASS_ChannelFn BASS_StreamFree = nullptr;

private:
    std::map<std::string, void*> entries;
};

// Takes a user of the shared instance, creating it on the first call.
BASS_INSTANCE& LoadBassLibrary();
void ReleaseBassLibrary();
BASS_INSTANCE* GetBassLibrary();

} // namespace Kivo
