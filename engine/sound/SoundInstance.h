#pragma once

namespace Kivo {

// One playing copy of a loaded sound with its own volume, pan and pitch.
class SoundInstance {
public:
    virtual ~SoundInstance() = default;

    // Stops and lets go; the manager deletes the instance later.
    virtual void Release() = 0;
    virtual void SetBaseVolume(double baseVolume) = 0;
    virtual void SetBasePan(int basePan) = 0;
    // In semitones from the sound's own rate; calls do not accumulate.
    virtual void AdjustPitch(double steps) = 0;
    virtual void SetVolume(double volume) = 0;
    // In hundredths of a decibel, -10000 (left) to 10000 (right).
    virtual void SetPan(int pan) = 0;
    // Always starts from the beginning.
    virtual bool Play(bool looping, bool autoRelease) = 0;
    virtual void Stop() = 0;
    virtual bool IsPlaying() = 0;
    // A finished auto-release instance releases itself here.
    virtual bool IsReleased() = 0;
    virtual double GetVolume() = 0;
};

} // namespace Kivo
