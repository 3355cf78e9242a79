#include "engine/sound/DSoundInstance.h"

#include "engine/sound/DSoundManager.h"
#include "engine/sound/SoundHost.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace Kivo {

DSoundInstance::DSoundInstance(DSoundManager& owner, Platform::AudioBuffer* source)
    : manager(owner), sourceBuffer(source) {
    if (sourceBuffer) {
        try {
            ownBuffer = sourceBuffer->Duplicate();
        } catch (const std::bad_alloc&) {
            ownBuffer.reset();
        }
        // Duplicates share memory, so the only way this fails is running out of it.
        if (!ownBuffer) SoundFatalExit("DSERR_OUTOFMEMORY", "Hey", kSoundFatalExitStatus);
        naturalFrequency = ownBuffer->GetFrequency();
    }
    ApplyVolume();
}

DSoundInstance::~DSoundInstance() = default;

void DSoundInstance::Release() {
    Stop();
    released = true;
}

void DSoundInstance::SetBaseVolume(double value) {
    baseVolume = value;
    ApplyVolume();
}

void DSoundInstance::SetBasePan(int value) {
    basePan = value;
    ApplyPan();
}

void DSoundInstance::AdjustPitch(double steps) {
    if (!ownBuffer) return;
    double frequency = naturalFrequency * std::pow(1.0594630943592953, steps);
    frequency = std::clamp(frequency, 100.0, 100000.0);
    ownBuffer->SetFrequency(static_cast<int>(frequency));
}

void DSoundInstance::SetVolume(double value) {
    volume = value;
    ApplyVolume();
}

void DSoundInstance::SetPan(int value) {
    pan = value;
    ApplyPan();
}

bool DSoundInstance::Play(bool looping, bool autoReleaseFlag) {
    Stop();
    hasPlayed = true;
    autoRelease = autoReleaseFlag;
    if (!ownBuffer) return false;
    return ownBuffer->Play(looping);
}

void DSoundInstance::Stop() {
    if (ownBuffer) {
        ownBuffer->Stop();
        ownBuffer->SetCurrentPosition(0);
    }
    autoRelease = false;
}

bool DSoundInstance::IsPlaying() { return hasPlayed && ownBuffer && ownBuffer->IsPlaying(); }

bool DSoundInstance::IsReleased() {
    if (!released && autoRelease && hasPlayed && !IsPlaying()) Release();
    return released;
}

double DSoundInstance::GetVolume() { return volume; }

void DSoundInstance::ApplyVolume() {
    if (ownBuffer) ownBuffer->SetVolume(DSoundManager::VolumeToDB(baseVolume * volume * manager.GetManagerVolume()));
}

void DSoundInstance::ApplyPan() {
    // The mixer clamps a sum beyond full left or right.
    if (ownBuffer) ownBuffer->SetPan(static_cast<int>(std::clamp<long long>(static_cast<long long>(basePan) + pan, -10000, 10000)));
}

} // namespace Kivo
