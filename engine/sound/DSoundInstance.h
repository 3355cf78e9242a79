#pragma once

#include "engine/platform/AudioMixer.h"
#include "engine/sound/SoundInstance.h"

#include <memory>

namespace Kivo {

class DSoundManager;

// One playing copy of a loaded sound: a duplicate of its buffer sharing the
// samples, with its own volume, pan and pitch. A null source makes it silent.
class DSoundInstance : public SoundInstance {
public:
    DSoundInstance(DSoundManager& manager, Platform::AudioBuffer* sourceBuffer);
    ~DSoundInstance() override;
    DSoundInstance(const DSoundInstance&) = delete;
    DSoundInstance& operator=(const DSoundInstance&) = delete;

    void Release() override;
    void SetBaseVolume(double baseVolume) override;
    void SetBasePan(int basePan) override;
    void AdjustPitch(double steps) override;
    void SetVolume(double volume) override;
    void SetPan(int pan) override;
    bool Play(bool looping, bool autoRelease) override;
    void Stop() override;
    bool IsPlaying() override;
    bool IsReleased() override;
    double GetVolume() override;

    // Applies base volume x volume x the manager's volume to the buffer.
    void ApplyVolume();
    void ApplyPan();
    bool GetAutoRelease() const { return autoRelease; }
    void SetAutoRelease(bool value) { autoRelease = value; }
    Platform::AudioBuffer* GetBuffer() const { return ownBuffer.get(); }

private:
    DSoundManager& manager;
    Platform::AudioBuffer* sourceBuffer;
    std::unique_ptr<Platform::AudioBuffer> ownBuffer;
    bool autoRelease = false;
    bool hasPlayed = false;
    bool released = false;
    int basePan = 0;
    double baseVolume = 1.0;
    int pan = 0;
    double volume = 1.0;
    int naturalFrequency = 44100;
};

} // namespace Kivo
