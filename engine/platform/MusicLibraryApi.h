#pragma once

// The entry points of our music library (libkivomusic.so), looked up by name
// at run time by the two music back ends. The library exports the functions
// of both back ends; their arguments are the ones the back ends pass.
//
// Units of the library itself: channel volumes 0..100; channel state of
// BASS_ChannelIsActive 0 stopped, 1 playing, 3 paused; play flags 4 loop,
// 0x200 ramping, 0x8000 position reset; a module position 0x80000000 | order
// starts that order; a stream position is a byte offset into the decoded
// 16-bit samples at the stream's own rate and channel count. Sample modes:
// 1 loop off, 2 loop normal, 0x08 8-bit, 0x10 16-bit, 0x20 mono, 0x40 stereo;
// FSOUND_SetLoopMode takes 1 (off) or 2 (normal); FMUSIC_SetLooping 0 or 1..2.

#include <cstdint>

extern "C" {

// ---- Our own: connects the library to the engine's mixer. ----
typedef void (*KivoMusicRenderFn)(void* user, int16_t* stereoOut, int frames);
struct KivoMusicMixerLink {
    void* mixer;
    int (*addStream)(void* mixer, KivoMusicRenderFn function, void* user);
    void (*removeStream)(void* mixer, int streamId);
};
// Called once after loading, before any other entry; a null link plays nowhere.
typedef void (*KivoMusic_AttachMixerFn)(const KivoMusicMixerLink* link);

// ---- The first back end's entries (newer generation forms). ----
typedef int (*BASS_InitFn)(int device, uint32_t frequency, uint32_t flags, void* window, void* classId);
typedef int (*BASS_InitOldFn)(int device, uint32_t frequency, uint32_t flags, void* window);
typedef int (*BASS_VoidFn)(void);
typedef int (*BASS_SetGlobalVolumesFn)(int musicVolume, int sampleVolume, int streamVolume);
typedef int (*BASS_SetVolumeFn)(uint32_t volume);
typedef int (*BASS_SetConfigFn)(uint32_t option, uint32_t value);
typedef uint32_t (*BASS_GetConfigFn)(uint32_t option);
typedef int (*BASS_ChannelFn)(uint32_t handle);
typedef int (*BASS_ChannelPlayFn)(uint32_t handle, int restart);
typedef int (*BASS_ChannelSetAttributesFn)(uint32_t handle, int frequency, int volume, int pan);
typedef int (*BASS_ChannelSetPositionFn)(uint32_t handle, uint64_t position);
typedef uint32_t (*BASS_ChannelIsActiveFn)(uint32_t handle);
typedef int (*BASS_ChannelSetFlagsFn)(uint32_t handle, uint32_t flags);
typedef uint32_t (*BASS_MusicLoadFn)(int inMemory, const void* file, uint64_t offset, uint32_t length, uint32_t flags,
                                     uint32_t frequency);
typedef uint32_t (*BASS_MusicLoadOldFn)(int inMemory, const void* file, uint32_t offset, uint32_t length,
                                        uint32_t flags);
typedef int (*BASS_MusicSetAttributeFn)(uint32_t handle, uint32_t attribute, uint32_t value);
typedef uint32_t (*BASS_StreamCreateFileFn)(int inMemory, const void* file, uint64_t offset, uint64_t length,
                                            uint32_t flags);

// ---- The second back end's entries. ----
struct FSOUND_SAMPLE;
struct FSOUND_STREAM;
struct FMUSIC_MODULE;
typedef int (*FSOUND_IntFn)(int value);
typedef int (*FSOUND_SetHWNDFn)(void* window);
typedef int (*FSOUND_InitFn)(int mixRate, int maxChannels, unsigned int flags);
typedef void (*FSOUND_CloseFn)(void);
typedef FSOUND_SAMPLE* (*FSOUND_Sample_LoadFn)(int index, const char* name, unsigned int mode, int offset);
typedef FSOUND_SAMPLE* (*FSOUND_Sample_AllocFn)(int index, int length, unsigned int mode, int frequency, int volume,
                                                int pan, int priority);
typedef void (*FSOUND_Sample_FreeFn)(FSOUND_SAMPLE* sample);
typedef int (*FSOUND_Sample_LockFn)(FSOUND_SAMPLE* sample, int offset, int length, void** part1, void** part2,
                                    unsigned int* length1, unsigned int* length2);
typedef int (*FSOUND_Sample_UnlockFn)(FSOUND_SAMPLE* sample, void* part1, void* part2, unsigned int length1,
                                      unsigned int length2);
typedef int (*FSOUND_Sample_SetLoopPointsFn)(FSOUND_SAMPLE* sample, int loopStart, int loopEnd);
typedef unsigned int (*FSOUND_Sample_GetLengthFn)(FSOUND_SAMPLE* sample);
typedef int (*FSOUND_Sample_GetDefaultsFn)(FSOUND_SAMPLE* sample, int* frequency, int* volume, int* pan,
                                           int* priority);
typedef unsigned int (*FSOUND_Sample_GetModeFn)(FSOUND_SAMPLE* sample);
typedef int (*FSOUND_ChannelFn)(int channel);
typedef int (*FSOUND_PlaySoundFn)(int channel, FSOUND_SAMPLE* sample);
typedef int (*FSOUND_ChannelIntFn)(int channel, int value);
typedef FSOUND_STREAM* (*FSOUND_Stream_OpenFileFn)(const char* name, unsigned int mode, int length);
typedef int (*FSOUND_Stream_CloseFn)(FSOUND_STREAM* stream);
typedef int (*FSOUND_Stream_PlayFn)(int channel, FSOUND_STREAM* stream);
typedef FMUSIC_MODULE* (*FMUSIC_LoadSongFn)(const char* name);
typedef int (*FMUSIC_ModuleFn)(FMUSIC_MODULE* module);
typedef int (*FMUSIC_ModuleIntFn)(FMUSIC_MODULE* module, int value);

} // extern "C"
