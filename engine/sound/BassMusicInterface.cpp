#include "engine/sound/BassMusicInterface.h"

#include "engine/platform/FileSystem.h"
#include "engine/sound/BassInstance.h"
#include "engine/sound/SoundSource.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace Kivo {

namespace {

constexpr uint32_t kLoop = 4;
constexpr uint32_t kRamping = 0x200;
constexpr uint32_t kPositionReset = 0x8000;

} // namespace

BassMusicInterface::BassMusicInterface(void* window) : bass(LoadBassLibrary()) {
    // The system's mixer volume is never touched here, so there is nothing to save around start-up.
    if (bass.newerGeneration) {
        bass.BASS_Init(1, 44100, 0, window, nullptr);
        bass.BASS_SetConfig(0, 2000);  // a 2000 ms playback buffer
    } else {
        bass.BASS_InitOld(-1, 44100, 0, window);
    }
    bass.BASS_Start();
    maxGlobalVolume = 40;
}

BassMusicInterface::~BassMusicInterface() {
    bass.BASS_Stop();
    bass.BASS_Free();
    ReleaseBassLibrary();
}

SongEntry* BassMusicInterface::Find(int songId) {
    auto found = songs.find(songId);
    return found == songs.end() ? nullptr : &found->second;
}

const SongEntry* BassMusicInterface::FindSong(int songId) const {
    auto found = songs.find(songId);
    return found == songs.end() ? nullptr : &found->second;
}

void BassMusicInterface::SendVolume(const SongEntry& song) {
    bass.BASS_ChannelSetAttributes(song.Handle(), -1, static_cast<int>(song.volume * 100), -101);
}

void BassMusicInterface::FreeSong(SongEntry& song) {
    if (song.stream) bass.BASS_StreamFree(song.stream);
    else bass.BASS_MusicFree(song.module);
}

bool BassMusicInterface::LoadMusic(int songId, const std::string& fileName) {
    const size_t dot = fileName.rfind('.');
    std::string extension = dot == std::string::npos ? std::string() : fileName.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    SongEntry entry;
    if (extension == "wav" || extension == "ogg" || extension == "mp3") {
        // Streams are opened by the library straight from the disk; an installed game keeps
        // its music in the archive, whose bytes the library then streams from memory.
        const std::string path = Platform::ResolvePath(fileName);
        entry.stream = bass.BASS_StreamCreateFile(0, path.c_str(), 0, 0, 0);
        if (!entry.stream) {
            if (auto source = PakSoundSource::Open(fileName)) {
                auto bytes = std::make_shared<std::vector<uint8_t>>(source->Size());
                if (!bytes->empty() && source->Read(bytes->data(), bytes->size()) == bytes->size()) {
                    entry.stream = bass.BASS_StreamCreateFile(1, bytes->data(), 0, bytes->size(), 0);
                    if (entry.stream) entry.memory = std::move(bytes);
                }
            }
        }
    } else {
        auto source = PakSoundSource::Open(fileName);
        if (!source) return false;
        std::vector<uint8_t> bytes(source->Size());
        if (source->Read(bytes.data(), bytes.size()) != bytes.size()) return false;
        const auto length = static_cast<uint32_t>(bytes.size());
        entry.module = bass.newerGeneration ? bass.BASS_MusicLoad(1, bytes.data(), 0, length, kRamping | kLoop, 0)
                                            : bass.BASS_MusicLoadOld(1, bytes.data(), 0, length, kLoop);
    }
    if (!entry.module && !entry.stream) return false;
    if (songs.count(songId)) {
        FreeSong(entry);  // the id keeps its first song; the new handle would only leak
        return true;
    }
    songs.emplace(songId, entry);
    return true;
}

void BassMusicInterface::PlayMusic(int songId, int offset, bool noLoop) {
    SongEntry* song = Find(songId);
    if (!song) return;
    song->volume = song->maxVolume;
    song->fadeStep = 0;
    song->stopOnFade = noLoop;
    SendVolume(*song);
    bass.BASS_ChannelStop(song->Handle());
    if (song->module) {
        uint32_t flags = noLoop ? 0 : kLoop;
        if (bass.newerGeneration) flags |= kPositionReset | kRamping;
        bass.MusicPlayAt(song->module, offset, flags);
    } else {
        bass.StreamPlay(song->stream, offset != -1, noLoop ? 0 : kLoop);
        if (offset > 0) bass.BASS_ChannelSetPosition(song->stream, static_cast<uint64_t>(offset));
    }
}

void BassMusicInterface::StopMusic(int songId) {
    SongEntry* song = Find(songId);
    if (!song) return;
    song->volume = 0;
    bass.BASS_ChannelStop(song->Handle());
}

void BassMusicInterface::PauseMusic(int songId) {
    if (SongEntry* song = Find(songId)) bass.BASS_ChannelPause(song->Handle());
}

void BassMusicInterface::ResumeMusic(int songId) {
    if (SongEntry* song = Find(songId)) bass.ChannelResume(song->Handle());
}

void BassMusicInterface::StopAllMusic() {
    for (auto& [id, song] : songs) {
        song.volume = 0;
        bass.BASS_ChannelStop(song.Handle());
    }
}

void BassMusicInterface::UnloadMusic(int songId) {
    SongEntry* song = Find(songId);
    if (!song) return;
    StopMusic(songId);
    FreeSong(*song);
    songs.erase(songId);
}

void BassMusicInterface::UnloadAllMusic() {
    StopAllMusic();
    for (auto& [id, song] : songs) FreeSong(song);
    songs.clear();
}

void BassMusicInterface::PauseAllMusic() {
    for (auto& [id, song] : songs) {
        if (bass.BASS_ChannelIsActive(song.Handle()) == 1) bass.BASS_ChannelPause(song.Handle());
    }
}

void BassMusicInterface::ResumeAllMusic() {
    for (auto& [id, song] : songs) {
        if (bass.BASS_ChannelIsActive(song.Handle()) == 3) bass.ChannelResume(song.Handle());
    }
}

void BassMusicInterface::FadeIn(int songId, int offset, double speed, bool noLoop) {
    SongEntry* song = Find(songId);
    if (!song) return;
    song->fadeStep = speed;
    song->stopOnFade = noLoop;
    bass.BASS_ChannelStop(song->Handle());
    SendVolume(*song);  // from wherever the volume stands
    if (song->module) {
        if (offset == -1) {
            bass.ChannelRestart(song->module);
        } else {
            uint32_t flags = noLoop ? 0 : kLoop;
            if (bass.newerGeneration) flags |= kRamping;
            bass.MusicPlayAt(song->module, offset, flags);
        }
    } else {
        bass.StreamPlay(song->stream, offset != -1, noLoop ? 0 : kLoop);
        if (offset > 0) bass.BASS_ChannelSetPosition(song->stream, static_cast<uint64_t>(offset));
    }
}

void BassMusicInterface::FadeOut(int songId, bool stopWhenSilent, double speed) {
    SongEntry* song = Find(songId);
    if (!song) return;
    if (song->volume != 0) song->fadeStep = -speed;
    song->stopOnFade = stopWhenSilent;
}

void BassMusicInterface::FadeOutAll(bool stopWhenSilent, double speed) { FadeOutEvery(songs, stopWhenSilent, speed); }

void BassMusicInterface::SetSongVolume(int songId, double volume) {
    SongEntry* song = Find(songId);
    if (!song) return;
    song->volume = volume;
    SendVolume(*song);
}

void BassMusicInterface::SetSongMaxVolume(int songId, double maxVolume) {
    SongEntry* song = Find(songId);
    if (!song) return;
    song->maxVolume = maxVolume;
    song->volume = std::min(song->volume, maxVolume);
    SendVolume(*song);
}

bool BassMusicInterface::IsPlaying(int songId) {
    SongEntry* song = Find(songId);
    return song && bass.BASS_ChannelIsActive(song->Handle()) == 1;
}

void BassMusicInterface::SetVolume(double volume) {
    if (bass.newerGeneration) {
        const auto value = static_cast<uint32_t>(volume * 100);
        bass.BASS_SetConfig(6, value);  // music
        bass.BASS_SetConfig(5, value);  // streams
    } else if (bass.BASS_SetGlobalVolumes) {
        const int value = static_cast<int>(maxGlobalVolume * volume);
        bass.BASS_SetGlobalVolumes(value, value, value);
    }
}

void BassMusicInterface::SetMusicAmplify(int songId, double amplify) {
    if (SongEntry* song = Find(songId)) bass.SetMusicAttribute(song->Handle(), static_cast<uint32_t>(amplify * 100));
}

void BassMusicInterface::Update() {
    AdvanceFades(
        songs, [this](int, SongEntry& song) { bass.BASS_ChannelStop(song.Handle()); },
        [this](int, const SongEntry& song) { SendVolume(song); });
}

} // namespace Kivo
