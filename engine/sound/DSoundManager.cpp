#include "engine/sound/DSoundManager.h"

#include "engine/platform/FileSystem.h"
#include "engine/sound/DSoundInstance.h"
#include "engine/sound/FModInstance.h"
#include "engine/sound/SoundCache.h"
#include "engine/sound/SoundFileReader.h"
#include "engine/sound/SoundHost.h"
#include "engine/sound/SoundSource.h"

#include <chrono>
#include <cmath>
#include <cstring>

namespace Kivo {

namespace {

uint32_t SteadyTicks() {
    using namespace std::chrono;
    return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

const std::string kNoName;

} // namespace

DSoundManager::DSoundManager(void* ownerWindow, bool useFModFlag) : window(ownerWindow) {
    baseVolumes.fill(1.0);
    tickSource = SteadyTicks;
    useFMod = useFModFlag;
    if (!window) return;  // sound is off
    mixer = &Platform::AudioMixer::Shared();
    Start(useFModFlag);
}

DSoundManager::DSoundManager(Platform::AudioMixer& outputMixer, bool useFModFlag) : mixer(&outputMixer) {
    baseVolumes.fill(1.0);
    tickSource = SteadyTicks;
    useFMod = useFModFlag;
    Start(useFModFlag);
}

void DSoundManager::Start(bool useFModFlag) {
    // The mixer always takes 44100 Hz 16-bit stereo; there is no cooperative level to set.
    if (useFModFlag) {
        FMOD_INSTANCE& fmod = LoadFModLibrary();
        fmodStarted = true;
        fmod.FSOUND_SetHWND(window);
        fmod.FSOUND_SetBufferSize(200);
        fmod.FSOUND_Init(44100, 64, 2);
    }
}

DSoundManager::~DSoundManager() {
    ReleaseChannels();
    ReleaseSounds();
    if (fmodStarted) {
        GetFModLibrary()->FSOUND_Close();
        ReleaseFModLibrary();
    }
}

bool DSoundManager::Initialized() { return mixer != nullptr; }

int DSoundManager::VolumeToDB(double volume) {
    const double scaled = 9.0 * volume + 1.0;
    if (!(scaled > 0.0)) return -10000;
    const double a = (std::log10(scaled) - 1.0) * 2333.0;
    if (a < -2000.0) return -10000;
    if (a > 1e9) return 1000000000;
    return static_cast<int>(a);
}

int DSoundManager::LoadSound(const std::string& name) {
    for (int id = 0; id < kMaxSounds; ++id) {
        if (soundNames[id] == name) return id;
    }
    for (int id = kMaxSounds - 1; id >= 0; --id) {
        if (!soundBuffers[id]) return LoadSound(static_cast<unsigned int>(id), name) ? id : -1;
    }
    return -1;
}

bool DSoundManager::LoadSound(unsigned int id, const std::string& name) {
    if (id >= kMaxSounds) return false;
    ReleaseSound(id);
    if (!mixer) return true;
    soundNames[id] = name;

    const std::string cachePath = GetSoundCachePath(GetSoundHost().GetSoundCacheFolder(), name);
    bool loaded = false;
    if (!cachePath.empty() && LoadWavFile(id, cachePath)) {
        loaded = true;
    } else if (LoadWavFile(id, name + ".wav")) {
        loaded = true;  // a WAVE source is never cached
    } else {
        for (const char* extension : {".mp3", ".ogg", ".au"}) {
            const std::string fileName = name + extension;
            const bool decoded = std::strcmp(extension, ".mp3") == 0   ? LoadMp3File(id, fileName)
                                 : std::strcmp(extension, ".ogg") == 0 ? LoadOggFile(id, fileName)
                                                                       : LoadAuFile(id, fileName);
            if (decoded) {
                WriteWavCache(id, cachePath, fileName);  // a failed cache write changes nothing
                loaded = true;
                break;
            }
        }
    }
    // A failed load must not leave the name behind, or LoadSound (name) would report this id.
    if (!loaded) soundNames[id].clear();
    return loaded;
}

void DSoundManager::ReleaseSound(unsigned int id) {
    if (id >= kMaxSounds) return;
    if (soundBuffers[id]) {
        soundBuffers[id].reset();
        soundNames[id].clear();
    }
}

void DSoundManager::SetVolume(double volume) {
    managerVolume = volume;
    for (auto& channel : channels) {
        if (channel) channel->ApplyVolume();
    }
}

bool DSoundManager::SetBaseVolume(unsigned int id, double baseVolume) {
    if (id >= kMaxSounds) return false;
    baseVolumes[id] = baseVolume;
    return true;
}

bool DSoundManager::SetBasePan(unsigned int id, int basePan) {
    if (id >= kMaxSounds) return false;
    basePans[id] = basePan;
    return true;
}

SoundInstance* DSoundManager::GetSoundInstance(unsigned int id) {
    if (id >= kMaxSounds) return nullptr;
    const int channel = FindFreeChannel();
    if (channel < 0) return nullptr;
    if (mixer) {
        if (!soundBuffers[id]) return nullptr;
        channels[channel] = std::make_unique<DSoundInstance>(*this, soundBuffers[id].get());
    } else {
        channels[channel] = std::make_unique<DSoundInstance>(*this, nullptr);
    }
    DSoundInstance* instance = channels[channel].get();
    instance->SetBasePan(basePans[id]);
    instance->SetBaseVolume(baseVolumes[id]);
    return instance;
}

void DSoundManager::ReleaseSounds() {
    for (auto& buffer : soundBuffers) buffer.reset();
}

void DSoundManager::ReleaseChannels() {
    for (auto& channel : channels) channel.reset();
}

double DSoundManager::GetMasterVolume() { return mixer ? mixer->GetMasterVolume() : 1.0; }

void DSoundManager::SetMasterVolume(double volume) {
    // The system's own mixer is never touched; this is a factor on our output.
    if (mixer) mixer->SetMasterVolume(volume);
}

void DSoundManager::NoOp() {}

void DSoundManager::SetCooperativeWindow(void* newWindow, bool) {
    // The mixer plays regardless of which window has the focus.
    if (mixer) window = newWindow;
}

void DSoundManager::StopAllSounds() {
    for (auto& channel : channels) {
        if (!channel) continue;
        const bool autoRelease = channel->GetAutoRelease();
        channel->Stop();
        channel->SetAutoRelease(autoRelease);
    }
}

int DSoundManager::GetFreeSoundId() {
    for (int id = 0; id < kMaxSounds; ++id) {
        if (!soundBuffers[id]) return id;
    }
    return -1;
}

int DSoundManager::GetNumSounds() {
    int count = 0;
    for (const auto& buffer : soundBuffers) count += buffer ? 1 : 0;
    return count;
}

void DSoundManager::SetTickSource(std::function<uint32_t()> source) {
    tickSource = source ? std::move(source) : std::function<uint32_t()>(SteadyTicks);
}

int DSoundManager::FindFreeChannel() {
    const uint32_t now = tickSource();
    if (now - lastReleaseTick > 1000) {
        ReleaseFinishedChannels();
        lastReleaseTick = now;
    }
    for (int i = 0; i < kMaxChannels; ++i) {
        if (!channels[i]) return i;
        if (channels[i]->IsReleased()) {
            channels[i].reset();
            return i;
        }
    }
    return -1;
}

void DSoundManager::ReleaseFinishedChannels() {
    for (auto& channel : channels) {
        if (channel && channel->IsReleased()) channel.reset();
    }
}

Platform::AudioBuffer* DSoundManager::GetSoundBuffer(unsigned int id) const {
    return id < kMaxSounds ? soundBuffers[id].get() : nullptr;
}

int DSoundManager::GetDataLength(unsigned int id) const { return id < kMaxSounds ? dataLengths[id] : 0; }

const std::string& DSoundManager::GetSoundName(unsigned int id) const {
    return id < kMaxSounds ? soundNames[id] : kNoName;
}

SoundInstance* DSoundManager::GetChannelInstance(int channel) const {
    return channel >= 0 && channel < kMaxChannels ? channels[channel].get() : nullptr;
}

bool DSoundManager::MakeBuffer(unsigned int id, DecodedSound& sound) {
    auto buffer = mixer->CreateBuffer(sound.format, static_cast<uint32_t>(sound.data.size()));
    if (!buffer) return false;
    void* bytes;
    uint32_t size;
    if (!buffer->Lock(&bytes, &size)) return false;
    if (size != 0) std::memcpy(bytes, sound.data.data(), size);
    if (!buffer->Unlock()) return false;
    soundBuffers[id] = std::move(buffer);
    dataLengths[id] = static_cast<int32_t>(size);
    return true;
}

bool DSoundManager::LoadWavFile(unsigned int id, const std::string& fileName) {
    if (!mixer || id >= kMaxSounds) return false;
    auto source = PakSoundSource::Open(fileName);
    if (!source) return false;
    DecodedSound sound;
    const SoundFileTimeFn fileTime = [](const std::string& name) { return GetFileWriteTime(name); };
    return ReadWavSound(*source, &sound, fileTime) && MakeBuffer(id, sound);
}

bool DSoundManager::LoadOggFile(unsigned int id, const std::string& fileName) {
    if (!mixer || id >= kMaxSounds) return false;
    auto source = PakSoundSource::Open(fileName);
    if (!source) return false;
    DecodedSound sound;
    return ReadOggSound(*source, &sound) && MakeBuffer(id, sound);
}

bool DSoundManager::LoadAuFile(unsigned int id, const std::string& fileName) {
    if (!mixer || id >= kMaxSounds) return false;
    auto source = PakSoundSource::Open(fileName);
    if (!source) return false;
    DecodedSound sound;
    return ReadAuSound(*source, &sound) && MakeBuffer(id, sound);
}

bool DSoundManager::LoadMp3File(unsigned int id, const std::string& fileName) {
    if (!useFMod || !fmodStarted || !mixer || id >= kMaxSounds) return false;
    FMOD_INSTANCE& fmod = *GetFModLibrary();
    // The library reads the file straight from the disk.
    FSOUND_SAMPLE* sample = fmod.FSOUND_Sample_Load(-1, Platform::ResolvePath(fileName).c_str(), 0, 0);
    if (!sample) return false;
    const unsigned int mode = fmod.FSOUND_Sample_GetMode(sample);
    int frequency = 44100, defaultVolume = 0, defaultPan = 0, priority = 0;
    fmod.FSOUND_Sample_GetDefaults(sample, &frequency, &defaultVolume, &defaultPan, &priority);
    Platform::AudioFormat format{(mode & 0x20) ? 1 : 2, frequency, (mode & 0x08) ? 8 : 16};
    const uint64_t length = static_cast<uint64_t>(fmod.FSOUND_Sample_GetLength(sample)) *
                            static_cast<uint64_t>(format.BlockAlign());
    std::unique_ptr<Platform::AudioBuffer> buffer;
    if (length <= INT32_MAX) buffer = mixer->CreateBuffer(format, static_cast<uint32_t>(length));
    if (!buffer) {
        fmod.FSOUND_Sample_Free(sample);
        return false;
    }
    void* bytes;
    uint32_t size;
    if (buffer->Lock(&bytes, &size)) {
        void *part1 = nullptr, *part2 = nullptr;
        unsigned int length1 = 0, length2 = 0;
        if (fmod.FSOUND_Sample_Lock(sample, 0, static_cast<int>(length), &part1, &part2, &length1, &length2)) {
            std::memcpy(bytes, part1, std::min<uint64_t>(length1, size));
            fmod.FSOUND_Sample_Unlock(sample, part1, part2, length1, length2);
        }
        buffer->Unlock();
    }
    fmod.FSOUND_Sample_Free(sample);
    soundBuffers[id] = std::move(buffer);
    dataLengths[id] = static_cast<int32_t>(length);
    return true;
}

bool DSoundManager::WriteWavCache(unsigned int id, const std::string& cachePath, const std::string& sourceName) {
    if (cachePath.empty() || id >= kMaxSounds || !soundBuffers[id]) return false;
    Platform::AudioBuffer& buffer = *soundBuffers[id];
    void* bytes;
    uint32_t size;
    if (!buffer.Lock(&bytes, &size)) return false;
    const uint32_t length = std::min<uint32_t>(size, static_cast<uint32_t>(std::max(dataLengths[id], 0)));
    const bool written = WriteSoundCacheFile(cachePath, buffer.GetFormat(), static_cast<const uint8_t*>(bytes), length,
                                             sourceName, GetFileWriteTime(sourceName));
    return buffer.Unlock() && written;
}

} // namespace Kivo
