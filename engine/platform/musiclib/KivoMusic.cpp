// The music library: the entry points both music back ends look up by name,
// over Ogg Vorbis streams, tracker modules and in-memory samples, rendered
// into the engine's mixer through the link it hands over after loading.

#include "engine/platform/MusicLibraryApi.h"
#include "engine/platform/musiclib/MusicDecoders.h"

#include <xmp.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

#if defined(_WIN32)
#define KIVO_EXPORT extern "C" __declspec(dllexport)
#else
#define KIVO_EXPORT extern "C" __attribute__((visibility("default")))
#endif

namespace KivoMusic {
namespace {

constexpr int kRate = 44100;
constexpr uint32_t kFlagLoop = 4;

// A stream or a module: one playing thing with its own volume and state.
struct Channel {
    std::unique_ptr<PcmDecoder> decoder;  // streams
    Resampler resampler;
    xmp_context module = nullptr;         // modules
    std::vector<int16_t> moduleScratch;
    bool isModule = false;
    bool secondBackEnd = false;           // an FMUSIC song: BASS_Start and BASS_Stop leave it alone
    bool looping = false;
    bool moduleEnded = false;
    int state = 0;                        // 0 stopped, 1 playing, 3 paused
    int volume = 100;                     // 0..100
    float amplify = 1.0f;

    ~Channel() {
        if (module) {
            xmp_end_player(module);
            xmp_release_module(module);
            xmp_free_context(module);
        }
    }
};

struct Sample {
    std::shared_ptr<PcmData> data;
    unsigned int mode = 0;
    int frequency = 44100, volume = 255, pan = 128, priority = 0;
    int loopStart = 0, loopEnd = -1;  // in frames; end inclusive, -1: the last frame
    int Frames() const {
        const int bytes = data->bits / 8 * data->channels;
        return bytes > 0 ? static_cast<int>(data->bytes.size() / static_cast<size_t>(bytes)) : 0;
    }
};

struct Voice {
    Sample* sample = nullptr;
    double position = 0;  // in frames
    bool loop = false;
    bool paused = false;
    int volume = 100;
};

// Guards everything below. The mixer calls Render with its own lock held, so
// nothing here calls the mixer while holding this one.
// What Render reads is never destroyed: the audio device's thread may still
// call it while exit() runs the static destructors (a fatal error exits from
// any thread of the game, with music playing).
std::mutex& gLock = *new std::mutex;
const KivoMusicMixerLink* gLink = nullptr;
int gStreamId = 0;
int gUsers = 0;  // BASS_Init and FSOUND_Init each count once
bool gStarted = true;
uint32_t gNextHandle = 1;
std::map<uint32_t, std::unique_ptr<Channel>>& gChannels = *new std::map<uint32_t, std::unique_ptr<Channel>>;
std::set<Channel*>& gSongs = *new std::set<Channel*>;  // modules loaded through FMUSIC_LoadSong
std::set<Sample*>& gSamples = *new std::set<Sample*>;
std::map<int, Voice>& gVoices = *new std::map<int, Voice>;
int gStreamVolume = 100, gMusicVolume = 100;
std::vector<float>& gAccumulator = *new std::vector<float>;

void FreeAllSamples() {
    for (Sample* sample : gSamples) delete sample;
    gSamples.clear();
    gVoices.clear();
}

// Whatever is left when the library is unloaded.
struct LeftoverSamples {
    ~LeftoverSamples() {
        std::lock_guard lock(gLock);
        FreeAllSamples();
    }
} gLeftoverSamples;

Channel* FindChannel(uint32_t handle) {
    auto found = gChannels.find(handle);
    return found == gChannels.end() ? nullptr : found->second.get();
}

Channel* FindSong(FMUSIC_MODULE* module) {
    auto* channel = reinterpret_cast<Channel*>(module);
    return gSongs.count(channel) ? channel : nullptr;
}

bool ValidSample(FSOUND_SAMPLE* sample) { return gSamples.count(reinterpret_cast<Sample*>(sample)) != 0; }

void RenderChannel(Channel& channel, float* accumulator, int frames, float gain) {
    if (channel.isModule) {
        channel.moduleScratch.resize(static_cast<size_t>(frames) * 2);
        const int result = xmp_play_buffer(channel.module, channel.moduleScratch.data(), frames * 4,
                                           channel.looping ? 0 : 1);
        if (result != 0) {
            channel.state = 0;
            channel.moduleEnded = true;
            return;
        }
        for (int i = 0; i < frames * 2; ++i) accumulator[i] += channel.moduleScratch[i] * gain * channel.amplify;
        // A song played once that reached its end within this buffer has been padded with silence: it is over now.
        xmp_frame_info info;
        xmp_get_frame_info(channel.module, &info);
        if (!channel.looping && info.loop_count >= 1) {
            channel.state = 0;
            channel.moduleEnded = true;
        }
        return;
    }
    if (!channel.resampler.Render(*channel.decoder, accumulator, frames, gain, channel.looping)) channel.state = 0;
}

void RenderVoice(Voice& voice, float* accumulator, int frames) {
    const Sample& sample = *voice.sample;
    const int total = sample.Frames();
    if (total == 0) {
        voice.sample = nullptr;
        return;
    }
    const int loopEnd = sample.loopEnd < 0 || sample.loopEnd >= total ? total - 1 : sample.loopEnd;
    const int loopStart = std::clamp(sample.loopStart, 0, loopEnd);
    const double step = static_cast<double>(sample.frequency) / kRate;
    const float gain = voice.volume / 100.0f;
    const int channels = sample.data->channels;
    const int bytes = sample.data->bits / 8;
    for (int i = 0; i < frames; ++i) {
        const int index = static_cast<int>(voice.position);
        for (int c = 0; c < 2; ++c) {
            const size_t at = (static_cast<size_t>(index) * channels + std::min(c, channels - 1)) * bytes;
            float value;
            if (bytes == 2) {
                int16_t s;
                std::memcpy(&s, sample.data->bytes.data() + at, 2);
                value = s;
            } else {
                value = (sample.data->bytes[at] - 128) * 256.0f;
            }
            accumulator[i * 2 + c] += value * gain;
        }
        voice.position += step;
        if (voice.position > (voice.loop ? loopEnd : total - 1)) {
            if (!voice.loop) {
                voice.sample = nullptr;  // finished
                return;
            }
            // Back into the loop by whole loop lengths, however far a high rate overshot.
            const double loopLength = loopEnd - loopStart + 1;
            voice.position = loopStart + std::fmod(voice.position - loopStart, loopLength);
        }
    }
}

void Render(void*, int16_t* out, int frames) {
    std::lock_guard lock(gLock);
    gAccumulator.assign(static_cast<size_t>(frames) * 2, 0.0f);
    for (auto& [handle, channel] : gChannels) {
        if (channel->state != 1 || (!gStarted && !channel->secondBackEnd)) continue;
        const float global = (channel->isModule ? gMusicVolume : gStreamVolume) / 100.0f;
        RenderChannel(*channel, gAccumulator.data(), frames, channel->volume / 100.0f * global);
    }
    for (auto& [number, voice] : gVoices) {
        if (voice.sample && !voice.paused) RenderVoice(voice, gAccumulator.data(), frames);
    }
    for (int i = 0; i < frames * 2; ++i) {
        out[i] = static_cast<int16_t>(std::clamp(gAccumulator[static_cast<size_t>(i)], -32768.0f, 32767.0f));
    }
}

// Connects to the mixer on the first user; the mixer is called outside our lock.
void AddUser() {
    const KivoMusicMixerLink* link;
    {
        std::lock_guard lock(gLock);
        if (gUsers++ > 0) return;
        link = gLink;
    }
    if (link) {
        const int id = link->addStream(link->mixer, Render, nullptr);
        std::lock_guard lock(gLock);
        gStreamId = id;
    }
}

void RemoveUser() {
    const KivoMusicMixerLink* link;
    int id;
    {
        std::lock_guard lock(gLock);
        if (gUsers == 0 || --gUsers > 0) return;
        link = gLink;
        id = gStreamId;
        gStreamId = 0;
    }
    if (link && id) link->removeStream(link->mixer, id);
}

// Starts a module again at an order, with its count of loops played cleared.
void RestartModule(Channel& channel, int order) {
    xmp_play_buffer(channel.module, nullptr, 0, 0);
    xmp_set_position(channel.module, order);
    channel.moduleEnded = false;
}

std::unique_ptr<Channel> MakeModule(xmp_context context) {
    if (xmp_start_player(context, kRate, 0) != 0) {
        xmp_release_module(context);
        xmp_free_context(context);
        return nullptr;
    }
    auto channel = std::make_unique<Channel>();
    channel->isModule = true;
    channel->module = context;
    return channel;
}

uint32_t AddChannel(std::unique_ptr<Channel> channel) {
    if (!channel) return 0;
    std::lock_guard lock(gLock);
    const uint32_t handle = gNextHandle++;
    gChannels[handle] = std::move(channel);
    return handle;
}

} // namespace
} // namespace KivoMusic

using namespace KivoMusic;

KIVO_EXPORT void KivoMusic_AttachMixer(const KivoMusicMixerLink* link) {
    const KivoMusicMixerLink* old;
    int id;
    bool reconnect;
    {
        std::lock_guard lock(gLock);
        old = gLink;
        id = gStreamId;
        gStreamId = 0;
        gLink = link;
        reconnect = gUsers > 0;
    }
    if (old && id) old->removeStream(old->mixer, id);
    if (link && reconnect) {
        const int newId = link->addStream(link->mixer, Render, nullptr);
        std::lock_guard lock(gLock);
        gStreamId = newId;
    }
}

// ---- First back end ----

KIVO_EXPORT int BASS_Init(int, uint32_t, uint32_t, void*, void*) {
    AddUser();
    return 1;
}

KIVO_EXPORT int BASS_Free(void) {
    {
        std::lock_guard lock(gLock);
        for (auto it = gChannels.begin(); it != gChannels.end();) {
            if (gSongs.count(it->second.get())) ++it;
            else it = gChannels.erase(it);
        }
        gStarted = true;
    }
    RemoveUser();
    return 1;
}

KIVO_EXPORT int BASS_Start(void) {
    std::lock_guard lock(gLock);
    gStarted = true;
    return 1;
}

KIVO_EXPORT int BASS_Stop(void) {
    std::lock_guard lock(gLock);
    gStarted = false;
    return 1;
}

KIVO_EXPORT int BASS_SetVolume(uint32_t) { return 1; }  // the system volume is never touched
KIVO_EXPORT uint32_t BASS_GetVolume(void) { return 100; }

KIVO_EXPORT int BASS_SetConfig(uint32_t option, uint32_t value) {
    std::lock_guard lock(gLock);
    const int volume = static_cast<int>(std::min<uint32_t>(value, 100));
    if (option == 5) gStreamVolume = volume;
    else if (option == 6) gMusicVolume = volume;
    return 1;
}

KIVO_EXPORT uint32_t BASS_GetConfig(uint32_t option) {
    std::lock_guard lock(gLock);
    return option == 5 ? static_cast<uint32_t>(gStreamVolume) : option == 6 ? static_cast<uint32_t>(gMusicVolume) : 0;
}

KIVO_EXPORT uint32_t BASS_StreamCreateFile(int inMemory, const void* file, uint64_t offset, uint64_t length, uint32_t flags) {
    if (!file) return 0;
    auto channel = std::make_unique<Channel>();
    if (inMemory) {
        // Bytes the caller keeps for the stream's life; an Ogg Vorbis stream, or a WAVE decoded whole.
        const uint8_t* bytes = static_cast<const uint8_t*>(file) + offset;
        channel->decoder = OpenOggMemoryDecoder(bytes, static_cast<size_t>(length));
        if (!channel->decoder) {
            auto data = std::make_shared<PcmData>();
            if (!DecodeWaveBytes(std::vector<uint8_t>(bytes, bytes + length), data.get())) return 0;
            channel->decoder = MakeMemoryDecoder(data);
        }
        channel->looping = (flags & kFlagLoop) != 0;
        return AddChannel(std::move(channel));
    }
    const std::string path = static_cast<const char*>(file);
    channel->decoder = OpenOggDecoder(path);
    if (!channel->decoder) {
        auto data = std::make_shared<PcmData>();
        if (!DecodeWholeFile(path, data.get())) return 0;
        channel->decoder = MakeMemoryDecoder(data);
    }
    channel->looping = (flags & kFlagLoop) != 0;
    return AddChannel(std::move(channel));
}

KIVO_EXPORT int BASS_StreamFree(uint32_t handle) {
    std::lock_guard lock(gLock);
    Channel* channel = FindChannel(handle);
    if (!channel || channel->isModule) return 0;
    gChannels.erase(handle);
    return 1;
}

KIVO_EXPORT uint32_t BASS_MusicLoad(int inMemory, const void* file, uint64_t offset, uint32_t length, uint32_t flags,
                                    uint32_t) {
    if (!file) return 0;
    xmp_context context = xmp_create_context();
    int result;
    if (inMemory) {
        result = xmp_load_module_from_memory(context, static_cast<const uint8_t*>(file) + offset, static_cast<long>(length));
    } else {
        result = xmp_load_module(context, static_cast<const char*>(file));
    }
    if (result != 0) {
        xmp_free_context(context);
        return 0;
    }
    auto channel = MakeModule(context);
    if (!channel) return 0;
    channel->looping = (flags & kFlagLoop) != 0;
    return AddChannel(std::move(channel));
}

KIVO_EXPORT int BASS_MusicFree(uint32_t handle) {
    std::lock_guard lock(gLock);
    Channel* channel = FindChannel(handle);
    if (!channel || !channel->isModule) return 0;
    gChannels.erase(handle);
    return 1;
}

KIVO_EXPORT int BASS_MusicSetAttribute(uint32_t handle, uint32_t attribute, uint32_t value) {
    std::lock_guard lock(gLock);
    Channel* channel = FindChannel(handle);
    if (!channel || !channel->isModule || attribute != 0) return 0;
    channel->amplify = std::min<uint32_t>(value, 100) / 50.0f;  // 50 is the usual amplification
    return 1;
}

KIVO_EXPORT uint32_t BASS_MusicGetAttribute(uint32_t handle, uint32_t attribute) {
    std::lock_guard lock(gLock);
    Channel* channel = FindChannel(handle);
    if (!channel || !channel->isModule || attribute != 0) return UINT32_MAX;
    return static_cast<uint32_t>(channel->amplify * 50.0f);
}

KIVO_EXPORT int BASS_ChannelPlay(uint32_t handle, int restart) {
    std::lock_guard lock(gLock);
    Channel* channel = FindChannel(handle);
    if (!channel) return 0;
    if (restart || (channel->isModule && channel->moduleEnded)) {
        if (channel->isModule) {
            RestartModule(*channel, 0);
        } else {
            channel->decoder->SeekFrame(0);
            channel->resampler.Reset();
        }
    }
    channel->state = 1;
    return 1;
}

KIVO_EXPORT int BASS_ChannelStop(uint32_t handle) {
    std::lock_guard lock(gLock);
    Channel* channel = FindChannel(handle);
    if (!channel) return 0;
    channel->state = 0;
    return 1;
}

KIVO_EXPORT int BASS_ChannelPause(uint32_t handle) {
    std::lock_guard lock(gLock);
    Channel* channel = FindChannel(handle);
    if (!channel || channel->state != 1) return 0;
    channel->state = 3;
    return 1;
}

KIVO_EXPORT uint32_t BASS_ChannelIsActive(uint32_t handle) {
    std::lock_guard lock(gLock);
    Channel* channel = FindChannel(handle);
    return channel ? static_cast<uint32_t>(channel->state) : 0;
}

KIVO_EXPORT int BASS_ChannelSetAttributes(uint32_t handle, int, int volume, int) {
    std::lock_guard lock(gLock);
    Channel* channel = FindChannel(handle);
    if (!channel) return 0;
    if (volume >= 0) channel->volume = std::min(volume, 100);
    return 1;
}

KIVO_EXPORT int BASS_ChannelGetAttributes(uint32_t handle, uint32_t* frequency, uint32_t* volume, int* pan) {
    std::lock_guard lock(gLock);
    Channel* channel = FindChannel(handle);
    if (!channel) return 0;
    if (frequency) *frequency = kRate;
    if (volume) *volume = static_cast<uint32_t>(channel->volume);
    if (pan) *pan = 0;
    return 1;
}

KIVO_EXPORT int BASS_ChannelSetPosition(uint32_t handle, uint64_t position) {
    std::lock_guard lock(gLock);
    Channel* channel = FindChannel(handle);
    if (!channel) return 0;
    if (channel->isModule) {
        const auto low = static_cast<uint32_t>(position);
        if (!(low & 0x80000000u)) return 0;  // only "start of an order" positions
        RestartModule(*channel, static_cast<int>(low & 0xFFFF));
        return 1;
    }
    const uint64_t frame = position / static_cast<uint64_t>(channel->decoder->channels * 2);
    channel->resampler.Reset();
    return channel->decoder->SeekFrame(frame) ? 1 : 0;
}

KIVO_EXPORT uint64_t BASS_ChannelGetPosition(uint32_t) { return 0; }

KIVO_EXPORT int BASS_ChannelSetFlags(uint32_t handle, uint32_t flags) {
    std::lock_guard lock(gLock);
    Channel* channel = FindChannel(handle);
    if (!channel) return 0;
    channel->looping = (flags & kFlagLoop) != 0;
    return 1;
}

// Entries the back end requires to be present but never calls.
#define KIVO_UNUSED_ENTRY(name) \
    KIVO_EXPORT int name(void) { return 0; }
KIVO_UNUSED_ENTRY(BASS_GetInfo)
KIVO_UNUSED_ENTRY(BASS_GetVersion)
KIVO_UNUSED_ENTRY(BASS_ChannelSlideAttributes)
KIVO_UNUSED_ENTRY(BASS_ChannelIsSliding)
KIVO_UNUSED_ENTRY(BASS_ChannelGetLevel)
KIVO_UNUSED_ENTRY(BASS_ChannelSetSync)
KIVO_UNUSED_ENTRY(BASS_ChannelRemoveSync)
KIVO_UNUSED_ENTRY(BASS_ChannelGetData)
KIVO_UNUSED_ENTRY(BASS_FXSetParameters)
KIVO_UNUSED_ENTRY(BASS_FXGetParameters)
KIVO_UNUSED_ENTRY(BASS_ChannelSetFX)
KIVO_UNUSED_ENTRY(BASS_ChannelRemoveFX)
KIVO_UNUSED_ENTRY(BASS_MusicGetOrders)
KIVO_UNUSED_ENTRY(BASS_MusicGetOrderPosition)
KIVO_UNUSED_ENTRY(BASS_SampleLoad)
KIVO_UNUSED_ENTRY(BASS_SampleFree)
KIVO_UNUSED_ENTRY(BASS_SampleSetInfo)
KIVO_UNUSED_ENTRY(BASS_SampleGetInfo)
KIVO_UNUSED_ENTRY(BASS_SampleGetChannel)
KIVO_UNUSED_ENTRY(BASS_SampleStop)
KIVO_UNUSED_ENTRY(BASS_ErrorGetCode)
KIVO_UNUSED_ENTRY(BASS_PluginLoad)
KIVO_UNUSED_ENTRY(BASS_ChannelGetLength)
KIVO_UNUSED_ENTRY(BASS_ChannelPreBuf)

// ---- Second back end ----

KIVO_EXPORT int FSOUND_SetBufferSize(int) { return 1; }
KIVO_EXPORT int FSOUND_SetHWND(void*) { return 1; }

KIVO_EXPORT int FSOUND_Init(int, int, unsigned int) {
    AddUser();
    return 1;
}

// Samples and songs belong to the sound system and go with it.
KIVO_EXPORT void FSOUND_Close(void) {
    {
        std::lock_guard lock(gLock);
        FreeAllSamples();
        for (Channel* song : gSongs) {
            for (auto it = gChannels.begin(); it != gChannels.end(); ++it) {
                if (it->second.get() == song) {
                    gChannels.erase(it);
                    break;
                }
            }
        }
        gSongs.clear();
    }
    RemoveUser();
}

KIVO_EXPORT FSOUND_SAMPLE* FSOUND_Sample_Load(int, const char* name, unsigned int, int) {
    if (!name) return nullptr;
    auto data = std::make_shared<PcmData>();
    if (!DecodeWholeFile(name, data.get())) return nullptr;
    auto* sample = new Sample;
    sample->data = data;
    sample->frequency = data->rate;
    sample->mode = (data->channels == 1 ? 0x20u : 0x40u) | (data->bits == 8 ? 0x08u : 0x10u) | 1u;
    std::lock_guard lock(gLock);
    gSamples.insert(sample);
    return reinterpret_cast<FSOUND_SAMPLE*>(sample);
}

KIVO_EXPORT FSOUND_SAMPLE* FSOUND_Sample_Alloc(int, int length, unsigned int mode, int frequency, int volume, int pan,
                                               int priority) {
    if (length < 0 || frequency < 100 || frequency > 100000) return nullptr;
    auto data = std::make_shared<PcmData>();
    data->channels = (mode & 0x20) ? 1 : 2;
    data->bits = (mode & 0x08) ? 8 : 16;
    data->rate = frequency;
    const uint64_t bytes = static_cast<uint64_t>(length) * static_cast<uint64_t>(data->channels * data->bits / 8);
    if (bytes > INT32_MAX) return nullptr;
    data->bytes.assign(bytes, data->bits == 8 ? 0x80 : 0);
    auto* sample = new Sample;
    sample->data = data;
    sample->mode = mode;
    sample->frequency = frequency;
    sample->volume = volume;
    sample->pan = pan;
    sample->priority = priority;
    std::lock_guard lock(gLock);
    gSamples.insert(sample);
    return reinterpret_cast<FSOUND_SAMPLE*>(sample);
}

KIVO_EXPORT void FSOUND_Sample_Free(FSOUND_SAMPLE* handle) {
    std::lock_guard lock(gLock);
    if (!ValidSample(handle)) return;
    auto* sample = reinterpret_cast<Sample*>(handle);
    for (auto& [number, voice] : gVoices) {
        if (voice.sample == sample) voice.sample = nullptr;
    }
    gSamples.erase(sample);
    delete sample;
}

KIVO_EXPORT int FSOUND_Sample_Lock(FSOUND_SAMPLE* handle, int offset, int length, void** part1, void** part2,
                                   unsigned int* length1, unsigned int* length2) {
    std::lock_guard lock(gLock);
    if (!ValidSample(handle) || offset < 0 || length < 0 || !part1 || !length1) return 0;
    auto* sample = reinterpret_cast<Sample*>(handle);
    const size_t size = sample->data->bytes.size();
    if (static_cast<size_t>(offset) > size) return 0;
    *part1 = sample->data->bytes.data() + offset;
    *length1 = static_cast<unsigned int>(std::min<size_t>(static_cast<size_t>(length), size - static_cast<size_t>(offset)));
    if (part2) *part2 = nullptr;
    if (length2) *length2 = 0;
    return 1;
}

KIVO_EXPORT int FSOUND_Sample_Unlock(FSOUND_SAMPLE* handle, void*, void*, unsigned int, unsigned int) {
    std::lock_guard lock(gLock);
    return ValidSample(handle) ? 1 : 0;
}

KIVO_EXPORT int FSOUND_Sample_SetLoopPoints(FSOUND_SAMPLE* handle, int loopStart, int loopEnd) {
    std::lock_guard lock(gLock);
    if (!ValidSample(handle)) return 0;
    auto* sample = reinterpret_cast<Sample*>(handle);
    sample->loopStart = loopStart;
    sample->loopEnd = loopEnd;
    return 1;
}

KIVO_EXPORT unsigned int FSOUND_Sample_GetLength(FSOUND_SAMPLE* handle) {
    std::lock_guard lock(gLock);
    return ValidSample(handle) ? static_cast<unsigned int>(reinterpret_cast<Sample*>(handle)->Frames()) : 0;
}

KIVO_EXPORT int FSOUND_Sample_GetDefaults(FSOUND_SAMPLE* handle, int* frequency, int* volume, int* pan, int* priority) {
    std::lock_guard lock(gLock);
    if (!ValidSample(handle)) return 0;
    const auto* sample = reinterpret_cast<Sample*>(handle);
    if (frequency) *frequency = sample->frequency;
    if (volume) *volume = sample->volume;
    if (pan) *pan = sample->pan;
    if (priority) *priority = sample->priority;
    return 1;
}

KIVO_EXPORT unsigned int FSOUND_Sample_GetMode(FSOUND_SAMPLE* handle) {
    std::lock_guard lock(gLock);
    return ValidSample(handle) ? reinterpret_cast<Sample*>(handle)->mode : 0;
}

KIVO_EXPORT int FSOUND_PlaySound(int channel, FSOUND_SAMPLE* handle) {
    std::lock_guard lock(gLock);
    if (!ValidSample(handle)) return -1;
    if (channel < 0) {
        channel = 0;
        while (gVoices.count(channel) && gVoices[channel].sample) ++channel;
    }
    Voice& voice = gVoices[channel];
    voice.sample = reinterpret_cast<Sample*>(handle);
    voice.position = 0;
    voice.paused = false;
    voice.loop = (voice.sample->mode & 2) != 0;
    return channel;
}

KIVO_EXPORT int FSOUND_StopSound(int channel) {
    std::lock_guard lock(gLock);
    auto found = gVoices.find(channel);
    if (found == gVoices.end()) return 0;
    found->second.sample = nullptr;
    return 1;
}

KIVO_EXPORT int FSOUND_SetVolume(int channel, int volume) {
    std::lock_guard lock(gLock);
    gVoices[channel].volume = std::clamp(volume, 0, 100);
    return 1;
}

KIVO_EXPORT int FSOUND_SetPaused(int channel, int paused) {
    std::lock_guard lock(gLock);
    auto found = gVoices.find(channel);
    if (found == gVoices.end()) return 0;
    found->second.paused = paused != 0;
    return 1;
}

KIVO_EXPORT int FSOUND_SetLoopMode(int channel, int mode) {
    std::lock_guard lock(gLock);
    auto found = gVoices.find(channel);
    if (found == gVoices.end()) return 0;
    found->second.loop = mode == 2;
    return 1;
}

KIVO_EXPORT int FSOUND_IsPlaying(int channel) {
    std::lock_guard lock(gLock);
    auto found = gVoices.find(channel);
    return found != gVoices.end() && found->second.sample && !found->second.paused ? 1 : 0;
}

// Streams of the second back end are never used by the engine; they are present, and refuse.
KIVO_EXPORT FSOUND_STREAM* FSOUND_Stream_OpenFile(const char*, unsigned int, int) { return nullptr; }
KIVO_EXPORT int FSOUND_Stream_Close(FSOUND_STREAM*) { return 0; }
KIVO_EXPORT int FSOUND_Stream_Play(int, FSOUND_STREAM*) { return -1; }

KIVO_EXPORT FMUSIC_MODULE* FMUSIC_LoadSong(const char* name) {
    if (!name) return nullptr;
    xmp_context context = xmp_create_context();
    if (xmp_load_module(context, name) != 0) {
        xmp_free_context(context);
        return nullptr;
    }
    auto channel = MakeModule(context);
    if (!channel) return nullptr;
    Channel* song = channel.get();
    song->secondBackEnd = true;
    AddChannel(std::move(channel));
    std::lock_guard lock(gLock);
    gSongs.insert(song);
    return reinterpret_cast<FMUSIC_MODULE*>(song);
}

KIVO_EXPORT int FMUSIC_PlaySong(FMUSIC_MODULE* module) {
    std::lock_guard lock(gLock);
    Channel* song = FindSong(module);
    if (!song) return 0;
    RestartModule(*song, 0);
    song->state = 1;
    return 1;
}

KIVO_EXPORT int FMUSIC_StopSong(FMUSIC_MODULE* module) {
    std::lock_guard lock(gLock);
    Channel* song = FindSong(module);
    if (!song) return 0;
    song->state = 0;
    return 1;
}

// 2 loops the song; 0 and 1 play it once.
KIVO_EXPORT int FMUSIC_SetLooping(FMUSIC_MODULE* module, int looping) {
    std::lock_guard lock(gLock);
    Channel* song = FindSong(module);
    if (!song) return 0;
    song->looping = looping >= 2;
    return 1;
}

KIVO_EXPORT int FMUSIC_SetOrder(FMUSIC_MODULE* module, int order) {
    std::lock_guard lock(gLock);
    Channel* song = FindSong(module);
    if (!song || order < 0) return 0;
    xmp_set_position(song->module, order);
    return 1;
}

KIVO_EXPORT int FMUSIC_SetPaused(FMUSIC_MODULE* module, int paused) {
    std::lock_guard lock(gLock);
    Channel* song = FindSong(module);
    if (!song) return 0;
    if (paused && song->state == 1) song->state = 3;
    else if (!paused && song->state == 3) song->state = 1;
    return 1;
}

KIVO_EXPORT int FMUSIC_SetMasterVolume(FMUSIC_MODULE* module, int volume) {
    std::lock_guard lock(gLock);
    Channel* song = FindSong(module);
    if (!song) return 0;
    song->volume = std::clamp(volume, 0, 100);
    return 1;
}

KIVO_EXPORT int FMUSIC_IsPlaying(FMUSIC_MODULE* module) {
    std::lock_guard lock(gLock);
    Channel* song = FindSong(module);
    return song && song->state == 1 ? 1 : 0;
}
