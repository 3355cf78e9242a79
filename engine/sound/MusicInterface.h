#pragma once

#include <string>

namespace Kivo {

// Music by song id. This base plays nothing: it is the music of a program
// with sound switched off. Volumes are 0..1; a fade speed is the volume change
// per Update (one update tick). An offset is a module's order or a stream's
// byte position; -1 continues a stream from where it stands.
class MusicInterface {
public:
    virtual ~MusicInterface() = default;

    virtual bool LoadMusic(int songId, const std::string& fileName);
    virtual void PlayMusic(int songId, int offset, bool noLoop);
    virtual void StopMusic(int songId);
    virtual void PauseMusic(int songId);
    virtual void ResumeMusic(int songId);
    virtual void StopAllMusic();
    virtual void UnloadMusic(int songId);
    virtual void UnloadAllMusic();
    virtual void PauseAllMusic();
    virtual void ResumeAllMusic();
    virtual void FadeIn(int songId, int offset, double speed, bool noLoop);
    virtual void FadeOut(int songId, bool stopWhenSilent, double speed);
    virtual void FadeOutAll(bool stopWhenSilent, double speed);
    virtual void SetSongVolume(int songId, double volume);
    virtual void SetSongMaxVolume(int songId, double maxVolume);
    virtual bool IsPlaying(int songId);
    virtual void SetVolume(double volume);
    virtual void SetMusicAmplify(int songId, double amplify);
    // Once per update tick: advances the fades.
    virtual void Update();
};

} // namespace Kivo
