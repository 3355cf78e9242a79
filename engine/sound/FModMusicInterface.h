#pragma once

#include "engine/platform/MusicLibraryApi.h"
#include "engine/sound/MusicInterface.h"
#include "engine/sound/SongFade.h"

#include <map>

namespace Kivo {

class FMOD_INSTANCE;

struct FModSongEntry : SongFade {
    FSOUND_SAMPLE* sample = nullptr;   // a song is a sample or a module
    FMUSIC_MODULE* module = nullptr;
    bool loop = false;
};

// Music through the second music library: tracker modules, and samples (a
// sample song plays on the channel numbered after its song id). Never chosen
// by the game; kept working for programs that set the flag.
class FModMusicInterface : public MusicInterface {
public:
    explicit FModMusicInterface(void* window);
    ~FModMusicInterface() override;
    FModMusicInterface(const FModMusicInterface&) = delete;
    FModMusicInterface& operator=(const FModMusicInterface&) = delete;

    bool LoadMusic(int songId, const std::string& fileName) override;
    void PlayMusic(int songId, int offset, bool noLoop) override;
    void StopMusic(int songId) override;
    void PauseMusic(int songId) override;
    void ResumeMusic(int songId) override;
    void StopAllMusic() override;
    void UnloadMusic(int songId) override;
    void UnloadAllMusic() override;
    void PauseAllMusic() override;
    void ResumeAllMusic() override;
    void FadeIn(int songId, int offset, double speed, bool noLoop) override;
    void FadeOut(int songId, bool stopWhenSilent, double speed) override;
    void FadeOutAll(bool stopWhenSilent, double speed) override;
    void SetSongVolume(int songId, double volume) override;
    void SetSongMaxVolume(int songId, double maxVolume) override;
    bool IsPlaying(int songId) override;
    void SetVolume(double volume) override;
    void SetMusicAmplify(int songId, double amplify) override;
    void Update() override;

    // An introduction followed by a looping part, joined into one sample.
    virtual bool LoadJoinedSample(int songId, const std::string& firstName, const std::string& secondName, bool loop);
    // name has no extension; the sample comes from the cache or from name + ".ogg".
    virtual bool LoadSample(int songId, const std::string& name, bool loop);

    FSOUND_SAMPLE* LoadSampleCached(const std::string& name);
    const FModSongEntry* FindSong(int songId) const;

private:
    FModSongEntry* Find(int songId);
    void SendVolume(int songId, const FModSongEntry& song);
    void Stop(int songId, FModSongEntry& song);

    FMOD_INSTANCE& fmod;
    std::map<int, FModSongEntry> songs;
    double masterVolume = 1.0;
    int moduleVolumeScale = 100;
    int sampleVolumeScale = 100;
};

} // namespace Kivo
