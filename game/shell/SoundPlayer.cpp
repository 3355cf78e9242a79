#include "game/shell/SoundPlayer.h"

#include "engine/app/KivoAppBase.h"
#include "engine/sound/SoundInstance.h"
#include "engine/sound/SoundManager.h"
#include "game/data/TInstances.h"
#include "game/shell/GameSound.h"
#include "game/shell/ShellData.h"

namespace VeskLib {

SoundPlayer::SoundPlayer(Kivo::KivoAppBase* application) : app(application) {}

SoundPlayer::~SoundPlayer() { ReleaseAllPersistent(); }

bool SoundPlayer::GuardPasses(int id, int minTicks) const {
    auto found = lastPlayed.find(id);
    return found == lastPlayed.end() || tick - found->second > minTicks;
}

Kivo::SoundInstance* SoundPlayer::NewInstance(int id) {
    if (!app || !app->mSoundManager) return nullptr;
    return app->mSoundManager->GetSoundInstance(unsigned(id));
}

void SoundPlayer::DuckFor(int id) {
    const double level = ducks[id].level;
    // Only a sound given a duck level lowers the music, and only when the music stands above it.
    if (level < 0 || !app || app->GetMusicVolume() <= level) return;
    if (GameSound* sound = TInstances::GetInstance().sound) sound->SetMusicVolume(level);
    else app->SetMusicVolume(level);
    ducking = true;
    duckStart = tick;
    duckId = id;
}

void SoundPlayer::Play(int id, int minTicks) {
    if (!Valid(id) || !GuardPasses(id, minTicks)) return;
    if (persistent[id]) persistent[id]->Play(false, false);
    else if (Kivo::SoundInstance* instance = NewInstance(id)) instance->Play(false, true);
    lastPlayed[id] = tick;
}

void SoundPlayer::PlayPanned(int id, int pan, int minTicks) {
    if (!Valid(id) || !GuardPasses(id, minTicks)) return;
    Kivo::SoundInstance* instance = persistent[id];
    const bool own = instance != nullptr;
    if (!instance) instance = NewInstance(id);
    if (instance) {
        instance->SetPan(pan);
        instance->Play(false, !own);
    }
    lastPlayed[id] = tick;
}

void SoundPlayer::PlayPitched(int id, int steps, int minTicks) {
    if (!Valid(id) || !app || !app->mSoundManager || !GuardPasses(id, minTicks)) return;
    Kivo::SoundInstance* instance = NewInstance(id);
    if (!instance) return;
    instance->AdjustPitch(steps);
    instance->Play(false, true);
    lastPlayed[id] = tick;
}

void SoundPlayer::PlayPersistent(int id, int pan, int minTicks) {
    if (!Valid(id)) return;
    if (GuardPasses(id, minTicks)) {
        if (!persistent[id]) persistent[id] = NewInstance(id);
        if (Kivo::SoundInstance* instance = persistent[id]) {
            if (pan != 0) instance->SetPan(pan);
            instance->Play(false, false);
        }
        lastPlayed[id] = tick;
    }
    DuckFor(id);
}

void SoundPlayer::PlayDelayed(int id, int ticks) { delayed.push_back({id, ticks}); }

void SoundPlayer::PlayAfter(int firstId, int nextId, int ticks) {
    if (!Valid(firstId) || !app || !app->mSoundManager) return;
    Kivo::SoundInstance* first = NewInstance(firstId);
    if (!first) return;
    first->Play(false, false);
    chained.push_back({firstId, nextId, ticks, first});
}

void SoundPlayer::StartLoop(int id) {
    if (!Valid(id) || loops.count(id)) return;
    Kivo::SoundInstance* instance = NewInstance(id);
    if (!instance) return;
    instance->Play(true, false);
    loops[id] = Loop{instance, 0.0f};
    DuckFor(id);
}

void SoundPlayer::StopLoop(int id) {
    auto found = loops.find(id);
    if (found == loops.end()) return;
    found->second.instance->Release();
    loops.erase(found);
}

void SoundPlayer::StopAllLoops() {
    for (auto& [id, loop] : loops) loop.instance->Release();
    loops.clear();
}

void SoundPlayer::SetLoopsPaused(bool paused) {
    for (auto& [id, loop] : loops) loop.instance->SetVolume(paused ? 0.0 : 1.0);
}

void SoundPlayer::SetLoopFade(int id, float step) {
    auto found = loops.find(id);
    if (found != loops.end()) found->second.fadeStep = step;
}

void SoundPlayer::SetVolume(int id, double volume) {
    if (!Valid(id)) return;
    if (persistent[id]) {
        persistent[id]->SetVolume(volume);
        return;
    }
    if (app && app->mSoundManager) app->mSoundManager->SetBaseVolume(unsigned(id), volume);
    auto found = loops.find(id);
    if (found != loops.end()) found->second.instance->SetBaseVolume(volume);
}

void SoundPlayer::AdjustVolume(int id, double delta) {
    if (Valid(id) && persistent[id]) persistent[id]->SetVolume(persistent[id]->GetVolume() + delta);
}

bool SoundPlayer::IsPlaying(int id) { return Valid(id) && persistent[id] && persistent[id]->IsPlaying(); }

void SoundPlayer::ReleasePersistent(int id) {
    if (!Valid(id) || !persistent[id]) return;
    persistent[id]->Release();
    persistent[id] = nullptr;
}

void SoundPlayer::ReleaseAllPersistent() {
    for (int id = 0; id < kMaxSounds; ++id) ReleasePersistent(id);
}

void SoundPlayer::SetDuck(int id, double level, double seconds) {
    if (!Valid(id)) return;
    ducks[id].level = level;
    ducks[id].seconds = seconds;
}

void SoundPlayer::Update() {
    ++tick;
    for (size_t i = 0; i < delayed.size();) {
        const int left = delayed[i].ticksLeft--;
        if (left <= 0) {
            const int id = delayed[i].id;
            delayed.erase(delayed.begin() + long(i));
            Play(id, 0);
        } else {
            ++i;
        }
    }
    for (size_t i = 0; i < chained.size();) {
        Chained& entry = chained[i];
        if (entry.first->IsPlaying() || --entry.ticksLeft > 0) {
            ++i;
            continue;
        }
        const int next = entry.nextId;
        entry.first->Release();
        chained.erase(chained.begin() + long(i));
        Play(next, 0);
    }
    for (auto it = loops.begin(); it != loops.end(); ++it) {
        Loop& loop = it->second;
        if (loop.fadeStep <= 0) continue;
        const double volume = loop.instance->GetVolume() - loop.fadeStep;
        if (volume > 0) {
            loop.instance->SetVolume(volume);
            continue;
        }
        loop.instance->Release();
        loops.erase(it);
        break; // at most one loop ends per update
    }
    if (ducking && tick - duckStart > ducks[duckId].seconds * 100) {
        ducking = false;
        const double volume = ShellData::ProfileMusicVolume() / 100.0;
        if (GameSound* sound = TInstances::GetInstance().sound) sound->SetMusicVolume(volume);
        else if (app) app->SetMusicVolume(volume);
    }
}

} // namespace VeskLib
