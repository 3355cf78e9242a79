#include "engine/sound/FModMusicInterface.h"

#include "engine/platform/FileSystem.h"
#include "engine/sound/FModInstance.h"
#include "engine/sound/SoundCache.h"
#include "engine/sound/SoundHost.h"

#include <cstring>
#include <vector>

namespace Kivo {

namespace {

constexpr unsigned int kModeLoopNormal = 2;
constexpr unsigned int kMode8Bits = 0x08;
constexpr unsigned int kModeMono = 0x20;

// The file name without its folders and extension.
std::string BaseName(const std::string& name) {
    const size_t slash = name.find_last_of("/\\");
    std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
    const size_t dot = base.rfind('.');
    if (dot != std::string::npos) base.erase(dot);
    return base;
}

Platform::AudioFormat SampleFormat(FMOD_INSTANCE& fmod, FSOUND_SAMPLE* sample) {
    const unsigned int mode = fmod.FSOUND_Sample_GetMode(sample);
    int frequency = 44100, volume = 0, pan = 0, priority = 0;
    fmod.FSOUND_Sample_GetDefaults(sample, &frequency, &volume, &pan, &priority);
    return {(mode & kModeMono) ? 1 : 2, frequency, (mode & kMode8Bits) ? 8 : 16};
}

} // namespace

FModMusicInterface::FModMusicInterface(void*) : fmod(LoadFModLibrary()) {}

FModMusicInterface::~FModMusicInterface() { ReleaseFModLibrary(); }

FModSongEntry* FModMusicInterface::Find(int songId) {
    auto found = songs.find(songId);
    return found == songs.end() ? nullptr : &found->second;
}

const FModSongEntry* FModMusicInterface::FindSong(int songId) const {
    auto found = songs.find(songId);
    return found == songs.end() ? nullptr : &found->second;
}

void FModMusicInterface::SendVolume(int songId, const FModSongEntry& song) {
    if (song.module) {
        fmod.FMUSIC_SetMasterVolume(song.module, static_cast<int>(masterVolume * song.volume * moduleVolumeScale));
    } else {
        fmod.FSOUND_SetVolume(songId, static_cast<int>(masterVolume * song.volume * sampleVolumeScale));
    }
}

void FModMusicInterface::Stop(int songId, FModSongEntry& song) {
    song.volume = 0;
    if (song.module) fmod.FMUSIC_StopSong(song.module);
    else fmod.FSOUND_StopSound(songId);
}

bool FModMusicInterface::LoadMusic(int songId, const std::string& fileName) {
    FMUSIC_MODULE* module = fmod.FMUSIC_LoadSong(Platform::ResolvePath(fileName).c_str());
    if (!module) return false;
    FModSongEntry entry;
    entry.module = module;
    songs.emplace(songId, entry);  // an id already loaded keeps its first song
    return true;
}

void FModMusicInterface::PlayMusic(int songId, int offset, bool noLoop) {
    FModSongEntry* song = Find(songId);
    if (!song) return;
    song->volume = song->maxVolume;
    song->fadeStep = 0;
    if (song->module) {
        SendVolume(songId, *song);
        fmod.FMUSIC_SetLooping(song->module, noLoop ? 1 : 2);
        fmod.FMUSIC_PlaySong(song->module);
        fmod.FMUSIC_SetOrder(song->module, offset);
    } else {
        fmod.FSOUND_PlaySound(songId, song->sample);
        fmod.FSOUND_SetLoopMode(songId, song->loop ? 2 : 1);
        SendVolume(songId, *song);
    }
}

void FModMusicInterface::StopMusic(int songId) {
    if (FModSongEntry* song = Find(songId)) Stop(songId, *song);
}

void FModMusicInterface::PauseMusic(int songId) {
    FModSongEntry* song = Find(songId);
    if (!song) return;
    if (song->module) fmod.FMUSIC_SetPaused(song->module, 1);
    else fmod.FSOUND_SetPaused(songId, 1);
}

void FModMusicInterface::ResumeMusic(int songId) {
    FModSongEntry* song = Find(songId);
    if (!song) return;
    if (song->module) fmod.FMUSIC_SetPaused(song->module, 0);
    else fmod.FSOUND_SetPaused(songId, 0);
}

void FModMusicInterface::StopAllMusic() {
    for (auto& [id, song] : songs) Stop(id, song);
}

void FModMusicInterface::UnloadMusic(int) {}
void FModMusicInterface::UnloadAllMusic() {}
void FModMusicInterface::PauseAllMusic() {}
void FModMusicInterface::ResumeAllMusic() {}

void FModMusicInterface::FadeIn(int songId, int offset, double speed, bool noLoop) {
    FModSongEntry* song = Find(songId);
    if (!song) return;
    song->fadeStep = speed;
    if (song->module) {
        SendVolume(songId, *song);
        fmod.FMUSIC_SetLooping(song->module, noLoop ? 1 : 2);
        if (!fmod.FMUSIC_IsPlaying(song->module)) fmod.FMUSIC_PlaySong(song->module);
        if (offset != -1) fmod.FMUSIC_SetOrder(song->module, offset);
    } else {
        if (!fmod.FSOUND_IsPlaying(songId)) {
            fmod.FSOUND_PlaySound(songId, song->sample);
            fmod.FSOUND_SetLoopMode(songId, song->loop ? 2 : 1);
        }
        SendVolume(songId, *song);
    }
}

void FModMusicInterface::FadeOut(int songId, bool stopWhenSilent, double speed) {
    FModSongEntry* song = Find(songId);
    if (!song) return;
    song->fadeStep = -speed;
    song->stopOnFade = stopWhenSilent;
}

void FModMusicInterface::FadeOutAll(bool stopWhenSilent, double speed) { FadeOutEvery(songs, stopWhenSilent, speed); }

void FModMusicInterface::SetSongVolume(int songId, double volume) {
    FModSongEntry* song = Find(songId);
    if (!song) return;
    song->volume = volume;
    SendVolume(songId, *song);
}

void FModMusicInterface::SetSongMaxVolume(int, double) {}

bool FModMusicInterface::IsPlaying(int songId) {
    FModSongEntry* song = Find(songId);
    return song && song->module && fmod.FMUSIC_IsPlaying(song->module) != 0;
}

void FModMusicInterface::SetVolume(double volume) {
    masterVolume = volume;
    for (auto& [id, song] : songs) SendVolume(id, song);
}

void FModMusicInterface::SetMusicAmplify(int, double) {}

void FModMusicInterface::Update() {
    AdvanceFades(
        songs, [this](int id, FModSongEntry& song) { Stop(id, song); },
        [this](int id, const FModSongEntry& song) { SendVolume(id, song); });
}

FSOUND_SAMPLE* FModMusicInterface::LoadSampleCached(const std::string& name) {
    const std::string folder = GetSoundHost().GetSoundCacheFolder();
    const std::string cachePath = (folder.empty() ? std::string(".") : folder) + "/cached/" + BaseName(name) + ".wav";
    // The cache is taken as it is, without a staleness test.
    if (FSOUND_SAMPLE* cached = fmod.FSOUND_Sample_Load(-1, cachePath.c_str(), 0, 0)) return cached;
    FSOUND_SAMPLE* sample = fmod.FSOUND_Sample_Load(-1, Platform::ResolvePath(name + ".ogg").c_str(), 0, 0);
    if (!sample) return nullptr;
    const Platform::AudioFormat format = SampleFormat(fmod, sample);
    const uint64_t length = static_cast<uint64_t>(fmod.FSOUND_Sample_GetLength(sample)) * format.BlockAlign();
    void *part1 = nullptr, *part2 = nullptr;
    unsigned int length1 = 0, length2 = 0;
    if (length <= INT32_MAX &&
        fmod.FSOUND_Sample_Lock(sample, 0, static_cast<int>(length), &part1, &part2, &length1, &length2)) {
        WritePcmWaveFile(cachePath, format, static_cast<const uint8_t*>(part1), length1);  // failure: no cache
        fmod.FSOUND_Sample_Unlock(sample, part1, part2, length1, length2);
    }
    return sample;
}

bool FModMusicInterface::LoadSample(int songId, const std::string& name, bool loop) {
    FSOUND_SAMPLE* sample = LoadSampleCached(name);
    if (!sample) return false;
    FModSongEntry entry;
    entry.sample = sample;
    entry.loop = loop;
    songs.emplace(songId, entry);
    return true;
}

bool FModMusicInterface::LoadJoinedSample(int songId, const std::string& firstName, const std::string& secondName,
                                          bool loop) {
    FSOUND_SAMPLE* first = LoadSampleCached(firstName);
    FSOUND_SAMPLE* second = first ? LoadSampleCached(secondName) : nullptr;
    auto freeBoth = [&]() {
        if (first) fmod.FSOUND_Sample_Free(first);
        if (second) fmod.FSOUND_Sample_Free(second);
    };
    if (!first || !second) {
        freeBoth();
        return false;
    }
    int frequency1 = 0, frequency2 = 0, volume, pan, priority;
    fmod.FSOUND_Sample_GetDefaults(first, &frequency1, &volume, &pan, &priority);
    fmod.FSOUND_Sample_GetDefaults(second, &frequency2, &volume, &pan, &priority);
    const unsigned int mode = fmod.FSOUND_Sample_GetMode(first);
    if (frequency1 != frequency2 || mode != fmod.FSOUND_Sample_GetMode(second)) {
        freeBoth();
        return false;
    }
    const unsigned int firstLength = fmod.FSOUND_Sample_GetLength(first);
    const unsigned int secondLength = fmod.FSOUND_Sample_GetLength(second);
    FSOUND_SAMPLE* joined = fmod.FSOUND_Sample_Alloc(-1, static_cast<int>(firstLength + secondLength),
                                                     mode | kModeLoopNormal, frequency1, 255, 128, 0);
    if (!joined) {
        freeBoth();
        return false;
    }
    const unsigned int bytesPerSample = ((mode & kModeMono) ? 1 : 2) * ((mode & kMode8Bits) ? 1 : 2);
    void *target = nullptr, *target2 = nullptr;
    unsigned int targetLength = 0, targetLength2 = 0;
    if (fmod.FSOUND_Sample_Lock(joined, 0, static_cast<int>((firstLength + secondLength) * bytesPerSample), &target,
                                &target2, &targetLength, &targetLength2)) {
        unsigned int written = 0;
        for (FSOUND_SAMPLE* part : {first, second}) {
            const unsigned int partBytes = fmod.FSOUND_Sample_GetLength(part) * bytesPerSample;
            void *source = nullptr, *source2 = nullptr;
            unsigned int sourceLength = 0, sourceLength2 = 0;
            if (fmod.FSOUND_Sample_Lock(part, 0, static_cast<int>(partBytes), &source, &source2, &sourceLength,
                                        &sourceLength2)) {
                const unsigned int count = std::min(sourceLength, targetLength - std::min(written, targetLength));
                std::memcpy(static_cast<uint8_t*>(target) + written, source, count);
                fmod.FSOUND_Sample_Unlock(part, source, source2, sourceLength, sourceLength2);
            }
            written += partBytes;
        }
        fmod.FSOUND_Sample_Unlock(joined, target, target2, targetLength, targetLength2);
    }
    freeBoth();
    // The loop runs over the second part: from its first sample to its last.
    fmod.FSOUND_Sample_SetLoopPoints(joined, static_cast<int>(firstLength),
                                     static_cast<int>(firstLength + secondLength) - 1);
    FModSongEntry entry;
    entry.sample = joined;
    entry.loop = loop;
    songs.emplace(songId, entry);
    return true;
}

} // namespace Kivo
