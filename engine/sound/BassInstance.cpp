#include "engine/sound/BassInstance.h"

#include "engine/platform/MusicLibrary.h"
#include "engine/sound/MusicLibrarySettings.h"
#include "engine/sound/SoundHost.h"

#include <memory>

namespace Kivo {

namespace {

struct EntryNeed {
    const char* name;
    enum { Required, Optional, NewerOnly } need;
};

// In the order they are looked up.
constexpr EntryNeed kEntries[] = {
    {"BASS_Init", EntryNeed::Required}, {"BASS_Free", EntryNeed::Required}, {"BASS_Stop", EntryNeed::Required},
    {"BASS_Start", EntryNeed::Required}, {"BASS_SetGlobalVolumes", EntryNeed::Optional},
    {"BASS_SetVolume", EntryNeed::Optional}, {"BASS_SetConfig", EntryNeed::Optional},
    {"BASS_GetConfig", EntryNeed::Optional}, {"BASS_GetVolume", EntryNeed::Required},
    {"BASS_GetInfo", EntryNeed::Required}, {"BASS_GetVersion", EntryNeed::Required},
    {"BASS_ChannelStop", EntryNeed::Required}, {"BASS_ChannelPlay", EntryNeed::Required},
    {"BASS_ChannelPause", EntryNeed::Required}, {"BASS_ChannelSetAttributes", EntryNeed::Required},
    {"BASS_ChannelGetAttributes", EntryNeed::Required}, {"BASS_ChannelSetPosition", EntryNeed::Required},
    {"BASS_ChannelGetPosition", EntryNeed::Required}, {"BASS_ChannelIsActive", EntryNeed::Required},
    {"BASS_ChannelSetFlags", EntryNeed::Required}, {"BASS_ChannelSlideAttributes", EntryNeed::Required},
    {"BASS_ChannelIsSliding", EntryNeed::Required}, {"BASS_ChannelGetLevel", EntryNeed::Required},
    {"BASS_ChannelSetSync", EntryNeed::Required}, {"BASS_ChannelRemoveSync", EntryNeed::Required},
    {"BASS_ChannelGetData", EntryNeed::Required}, {"BASS_FXSetParameters", EntryNeed::Required},
    {"BASS_FXGetParameters", EntryNeed::Required}, {"BASS_ChannelSetFX", EntryNeed::Required},
    {"BASS_ChannelRemoveFX", EntryNeed::Required}, {"BASS_MusicLoad", EntryNeed::Required},
    {"BASS_MusicFree", EntryNeed::Required}, {"BASS_MusicGetAttribute", EntryNeed::Required},
    {"BASS_MusicSetAttribute", EntryNeed::Required}, {"BASS_StreamCreateFile", EntryNeed::Required},
    {"BASS_StreamFree", EntryNeed::Required}, {"BASS_MusicGetOrders", EntryNeed::Required},
    {"BASS_MusicGetOrderPosition", EntryNeed::Required}, {"BASS_SampleLoad", EntryNeed::Required},
    {"BASS_SampleFree", EntryNeed::Required}, {"BASS_SampleSetInfo", EntryNeed::Required},
    {"BASS_SampleGetInfo", EntryNeed::Required}, {"BASS_SampleGetChannel", EntryNeed::Required},
    {"BASS_SampleStop", EntryNeed::Required}, {"BASS_ErrorGetCode", EntryNeed::Required},
    {"BASS_PluginLoad", EntryNeed::NewerOnly}, {"BASS_ChannelGetLength", EntryNeed::NewerOnly},
    {"BASS_ChannelPreBuf", EntryNeed::NewerOnly},
};

// The library's one instance and its users. Both back ends load and release it
// on the main thread only, so a plain count says all there is.
int gBassUsers = 0;
std::unique_ptr<BASS_INSTANCE> gBass;

[[noreturn]] void fail(const std::string& text) {
    --gBassUsers;  // no instance came of this call
    SoundFatalExit(text, "Error", kSoundFatalExitStatus);
}

template <typename Fn>
void Bind(const std::map<std::string, void*>& entries, const char* name, Fn* out) {
    auto found = entries.find(name);
    *out = found == entries.end() ? nullptr : reinterpret_cast<Fn>(found->second);
}

} // namespace

BASS_INSTANCE::BASS_INSTANCE(const std::function<void*(const std::string&)>& lookup, std::string* missing) {
    missing->clear();
    newerGeneration = lookup("BASS_SetConfig") != nullptr;
    for (const EntryNeed& entry : kEntries) {
        if (entry.need == EntryNeed::NewerOnly && !newerGeneration) continue;
        void* address = lookup(entry.name);
        if (address) entries[entry.name] = address;
        else if (entry.need == EntryNeed::Required && missing->empty()) *missing = entry.name;
    }
    if (missing->empty() && !entries.count("BASS_SetGlobalVolumes") && !entries.count("BASS_SetVolume"))
        *missing = "BASS_SetGlobalVolumes|BASS_SetVolume";
    if (newerGeneration) {
        Bind(entries, "BASS_Init", &BASS_Init);
        Bind(entries, "BASS_MusicLoad", &BASS_MusicLoad);
    } else {
        Bind(entries, "BASS_Init", &BASS_InitOld);
        Bind(entries, "BASS_MusicLoad", &BASS_MusicLoadOld);
    }
    Bind(entries, "BASS_Free", &BASS_Free);
    Bind(entries, "BASS_Stop", &BASS_Stop);
    Bind(entries, "BASS_Start", &BASS_Start);
    Bind(entries, "BASS_SetGlobalVolumes", &BASS_SetGlobalVolumes);
    Bind(entries, "BASS_SetVolume", &BASS_SetVolume);
    Bind(entries, "BASS_SetConfig", &BASS_SetConfig);
    Bind(entries, "BASS_GetConfig", &BASS_GetConfig);
    Bind(entries, "BASS_ChannelStop", &BASS_ChannelStop);
    Bind(entries, "BASS_ChannelPlay", &BASS_ChannelPlay);
    Bind(entries, "BASS_ChannelPause", &BASS_ChannelPause);
    Bind(entries, "BASS_ChannelSetAttributes", &BASS_ChannelSetAttributes);
    Bind(entries, "BASS_ChannelSetPosition", &BASS_ChannelSetPosition);
    Bind(entries, "BASS_ChannelIsActive", &BASS_ChannelIsActive);
    Bind(entries, "BASS_ChannelSetFlags", &BASS_ChannelSetFlags);
    Bind(entries, "BASS_MusicFree", &BASS_MusicFree);
    Bind(entries, "BASS_MusicSetAttribute", &BASS_MusicSetAttribute);
    Bind(entries, "BASS_StreamCreateFile", &BASS_StreamCreateFile);
    Bind(entries, "BASS_StreamFree", &BASS_StreamFree);
}

BASS_INSTANCE::~BASS_INSTANCE() = default;

bool BASS_INSTANCE::SetMusicAttribute(uint32_t handle, uint32_t value) {
    return BASS_MusicSetAttribute(handle, 0, value) != 0;
}

bool BASS_INSTANCE::ChannelRestart(uint32_t handle) { return BASS_ChannelPlay(handle, 1) != 0; }

bool BASS_INSTANCE::ChannelResume(uint32_t handle) { return BASS_ChannelPlay(handle, 0) != 0; }

bool BASS_INSTANCE::MusicPlayAt(uint32_t module, int order, uint32_t flags) {
    BASS_ChannelStop(module);
    // The 32-bit value 0x80000000 | order, sign-extended: the start (row 0) of that order.
    const int32_t position = static_cast<int32_t>(0x80000000u | (static_cast<uint32_t>(order) & 0xFFFFu));
    BASS_ChannelSetPosition(module, static_cast<uint64_t>(static_cast<int64_t>(position)));
    BASS_ChannelSetFlags(module, flags);
    return BASS_ChannelPlay(module, 0) != 0;
}

bool BASS_INSTANCE::StreamPlay(uint32_t stream, bool restart, uint32_t flags) {
    BASS_ChannelSetFlags(stream, flags);
    return BASS_ChannelPlay(stream, restart ? 1 : 0) != 0;
}

BASS_INSTANCE& LoadBassLibrary() {
    ++gBassUsers;
    if (gBass) return *gBass;
    std::unique_ptr<Platform::MusicLibrary> library;
    MusicEntryLookup lookup;
    if (!OpenMusicEntries(&library, &lookup)) fail("Can't find bass.dll.");
    std::string missing;
    auto instance = std::make_unique<BASS_INSTANCE>(lookup, &missing);
    if (missing == "BASS_SetGlobalVolumes|BASS_SetVolume")
        fail("Neither BASS_SetGlobalVolumes or BASS_SetVolume found in bass.dll");
    if (!missing.empty()) fail(missing + " function not found in bass.dll");
    instance->library = std::move(library);
    gBass = std::move(instance);
    return *gBass;
}

void ReleaseBassLibrary() {
    if (gBass && --gBassUsers < 1) {
        gBass.reset();
        gBassUsers = 0;
    }
}

BASS_INSTANCE* GetBassLibrary() { return gBass.get(); }

} // namespace Kivo
