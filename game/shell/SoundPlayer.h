#pragma once

#include <map>
#include <vector>

namespace Kivo {
class KivoAppBase;
class SoundInstance;
} // namespace Kivo

namespace VeskLib {

// Plays sound effects by engine sound id with a per-id repeat guard counted in
// its own ticks, one reusable persistent instance per id, looping sounds,
// delayed and chained plays, and lowers the music while certain effects sound.
// Ids outside 0..1023 (never loaded) are ignored.
class SoundPlayer {
public:
    static constexpr int kMaxSounds = 1024;

    explicit SoundPlayer(Kivo::KivoAppBase* app);
    virtual ~SoundPlayer();
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    void Update();
    void Play(int id, int minTicks);
    void PlayPanned(int id, int pan, int minTicks);
    void PlayPitched(int id, int steps, int minTicks);
    void PlayPersistent(int id, int pan, int minTicks);
    void PlayDelayed(int id, int ticks);
    void PlayAfter(int firstId, int nextId, int ticks);
    void StartLoop(int id);
    void StopLoop(int id);
    void StopAllLoops();
    void SetLoopsPaused(bool paused);
    void SetLoopFade(int id, float step);
    void SetVolume(int id, double volume);
    void AdjustVolume(int id, double delta);
    bool IsPlaying(int id);
    void ReleasePersistent(int id);
    void ReleaseAllPersistent();
    // The music volume while the id sounds and for how many seconds; a level below 0: no duck.
    void SetDuck(int id, double level, double seconds);

    int GetTick() const { return tick; }
    bool IsDucking() const { return ducking; }

private:
    struct Delayed {
        int id;
        int ticksLeft;
    };
    struct Chained {
        int firstId;
        int nextId;
        int ticksLeft;
        Kivo::SoundInstance* first;
    };
    struct Loop {
        Kivo::SoundInstance* instance;
        float fadeStep;
    };
    struct Duck {
        double level = -1.0;
        double seconds = -1.0;
    };

    static bool Valid(int id) { return id >= 0 && id < kMaxSounds; }
    bool GuardPasses(int id, int minTicks) const;
    Kivo::SoundInstance* NewInstance(int id);
    // Lowers the music to the id's level when it stands above it.
    void DuckFor(int id);

    Kivo::KivoAppBase* app;
    std::map<int, int> lastPlayed;
    std::vector<Delayed> delayed;
    std::vector<Chained> chained;
    std::map<int, Loop> loops;
    int tick = 0;
    Kivo::SoundInstance* persistent[kMaxSounds] = {};
    bool ducking = false;
    int duckId = 0;
    int duckStart = 0;
    Duck ducks[kMaxSounds];
};

} // namespace VeskLib
