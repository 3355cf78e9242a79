#pragma once

#include <string>

namespace Kivo {

class SoundInstance;

// Every loaded sound effect under a small integer id, and the play channels
// that instances of them occupy. Callers never delete an instance they get:
// they release it (or play it with auto-release) and the manager reclaims it.
class SoundManager {
public:
    virtual ~SoundManager() = default;

    virtual bool Initialized() = 0;
    // Loads into an id of the manager's choosing (from the top); the id or -1.
    virtual int LoadSound(const std::string& name) = 0;
    // The name carries no extension; the loader tries its formats in turn.
    virtual bool LoadSound(unsigned int id, const std::string& name) = 0;
    virtual void ReleaseSound(unsigned int id) = 0;
    virtual void SetVolume(double volume) = 0;
    // Per-id defaults given to instances created afterwards.
    virtual bool SetBaseVolume(unsigned int id, double baseVolume) = 0;
    virtual bool SetBasePan(unsigned int id, int basePan) = 0;
    // A new instance on a free channel, or null (no such sound, no free channel).
    virtual SoundInstance* GetSoundInstance(unsigned int id) = 0;
    virtual void ReleaseSounds() = 0;
    virtual void ReleaseChannels() = 0;
    virtual double GetMasterVolume() = 0;
    virtual void SetMasterVolume(double volume) = 0;
    virtual void NoOp() = 0;
    virtual void SetCooperativeWindow(void* window, bool isWindowed) = 0;
    virtual void StopAllSounds() = 0;
    virtual int GetFreeSoundId() = 0;
    virtual int GetNumSounds() = 0;
};

} // namespace Kivo
