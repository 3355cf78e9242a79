#pragma once

#include "engine/platform/AudioMixer.h"
#include "engine/sound/SoundManager.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Kivo {

class DSoundInstance;
struct DecodedSound;

// The sound manager on the mixer. Without a window (sound switched off) it is
// silent: loading by id succeeds without reading and instances play nothing.
class DSoundManager : public SoundManager {
public:
    static constexpr int kMaxSounds = 1024;
    static constexpr int kMaxChannels = 1024;

    // Plays through the process-wide mixer; a null window makes the manager silent.
    DSoundManager(void* window, bool useFMod);
    // Plays through the given mixer (offline rendering, tests).
    DSoundManager(Platform::AudioMixer& mixer, bool useFMod);
    ~DSoundManager() override;
    DSoundManager(const DSoundManager&) = delete;
    DSoundManager& operator=(const DSoundManager&) = delete;

    bool Initialized() override;
    int LoadSound(const std::string& name) override;
    bool LoadSound(unsigned int id, const std::string& name) override;
    void ReleaseSound(unsigned int id) override;
    void SetVolume(double volume) override;
    bool SetBaseVolume(unsigned int id, double baseVolume) override;
    bool SetBasePan(unsigned int id, int basePan) override;
    SoundInstance* GetSoundInstance(unsigned int id) override;
    void ReleaseSounds() override;
    void ReleaseChannels() override;
    double GetMasterVolume() override;
    void SetMasterVolume(double volume) override;
    void NoOp() override;
    void SetCooperativeWindow(void* window, bool isWindowed) override;
    void StopAllSounds() override;
    int GetFreeSoundId() override;
    int GetNumSounds() override;

    // Hundredths of a decibel for a volume of 0..1; below about 0.0431 it is silence (-10000).
    static int VolumeToDB(double volume);

    bool LoadWavFile(unsigned int id, const std::string& fileName);
    bool LoadOggFile(unsigned int id, const std::string& fileName);
    bool LoadAuFile(unsigned int id, const std::string& fileName);
    bool LoadMp3File(unsigned int id, const std::string& fileName);
    bool WriteWavCache(unsigned int id, const std::string& cachePath, const std::string& sourceName);

    // The millisecond tick that paces the sweep of finished channels (tests give a fake clock).
    void SetTickSource(std::function<uint32_t()> source);

    double GetManagerVolume() const { return managerVolume; }
    Platform::AudioMixer* GetMixer() const { return mixer; }
    Platform::AudioBuffer* GetSoundBuffer(unsigned int id) const;
    int GetDataLength(unsigned int id) const;
    const std::string& GetSoundName(unsigned int id) const;
    // The instance in a play channel, null when the channel is empty.
    SoundInstance* GetChannelInstance(int channel) const;

private:
    void Start(bool useFModFlag);
    int FindFreeChannel();
    void ReleaseFinishedChannels();
    bool MakeBuffer(unsigned int id, DecodedSound& sound);

    void* window = nullptr;
    Platform::AudioMixer* mixer = nullptr;  // null: silent
    std::array<std::unique_ptr<Platform::AudioBuffer>, kMaxSounds> soundBuffers;
    std::array<std::string, kMaxSounds> soundNames;
    std::array<int32_t, kMaxSounds> dataLengths{};
    std::array<double, kMaxSounds> baseVolumes;
    std::array<int32_t, kMaxSounds> basePans{};
    std::array<std::unique_ptr<DSoundInstance>, kMaxChannels> channels;
    double managerVolume = 1.0;
    uint32_t lastReleaseTick = 0;
    bool useFMod = false;
    bool fmodStarted = false;
    std::function<uint32_t()> tickSource;
};

} // namespace Kivo
