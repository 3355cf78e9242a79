#pragma once

#include <memory>

namespace Kivo {
class KivoAppBase;
}
namespace VeskLib {
class SoundPlayer;
}

// The one object through which the game makes sound: effects by sound id,
// loops, music by slot with the fade speeds of global.xml, mute and volumes.
class GameSound {
public:
    explicit GameSound(Kivo::KivoAppBase* app);
    ~GameSound();
    GameSound(const GameSound&) = delete;
    GameSound& operator=(const GameSound&) = delete;

    void Update();
    void PlaySound(int id, bool oneShot);
    void StartLoop(int id);
    void StopLoop(int id);
    void StopAllLoops();
    void SetLoopsPaused(bool paused);
    bool IsPlaying(int id);
    void SetSoundVolume(int id, double volume);
    void SetMusicDuck(int id, double level, int seconds);
    void SetMusicVolume(double volume);
    void PlayMusic(int song);
    void FadeOutMusic();
    void MuteAll();
    void UnmuteAll();
    void LoadMusicSettings();

    VeskLib::SoundPlayer& GetPlayer() { return *player; }
    // Fade speeds in force without global.xml or its "Music" element.
    static constexpr float kDefaultMusicSpeed = 0.01f;
    float musicSpeedIn = kDefaultMusicSpeed;
    float musicSpeedOut = kDefaultMusicSpeed;
    bool musicSettingsRead = false;

private:
    Kivo::KivoAppBase* app;
    std::unique_ptr<VeskLib::SoundPlayer> player;
};
