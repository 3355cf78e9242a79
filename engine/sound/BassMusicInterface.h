#pragma once

#include "engine/sound/MusicInterface.h"
#include "engine/sound/SongFade.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace Kivo {

class BASS_INSTANCE;

struct SongEntry : SongFade {
    uint32_t module = 0;  // exactly one of module and stream is set
    uint32_t stream = 0;
    // The file's bytes, for a stream read from the archive: the library reads them while it plays.
    std::shared_ptr<const std::vector<uint8_t>> memory;

    uint32_t Handle() const { return module ? module : stream; }
};

// Music through the first music library: streams (wav, ogg, mp3 names) opened
// from disk by the library, or from the archive's bytes when the disk lacks
// them, and tracker modules read through the file layer.
class BassMusicInterface : public MusicInterface {
public:
    explicit BassMusicInterface(void* window);
    ~BassMusicInterface() override;
    BassMusicInterface(const BassMusicInterface&) = delete;
    BassMusicInterface& operator=(const BassMusicInterface&) = delete;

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

    const SongEntry* FindSong(int songId) const;

private:
    SongEntry* Find(int songId);
    void SendVolume(const SongEntry& song);
    void FreeSong(SongEntry& song);

    BASS_INSTANCE& bass;
    std::map<int, SongEntry> songs;
    int maxGlobalVolume = 40;
};

} // namespace Kivo
