#pragma once

// Readers of the sound effect formats: RIFF WAVE (PCM, and the decoded-sound
// cache with its "dep " and "xor " chunks), Sun AU (mu-law and 8-bit linear)
// and Ogg Vorbis. Each decodes a whole file into memory.

#include "engine/platform/AudioMixer.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Kivo {

class SoundSource;

struct DecodedSound {
    Platform::AudioFormat format;
    std::vector<uint8_t> data;  // interleaved samples in the buffer layout (8-bit unsigned or 16-bit signed)
};

// The last-write time of a file on disk in 100 ns units since 1601, 0 when it is not on disk.
using SoundFileTimeFn = std::function<uint64_t(const std::string& fileName)>;

// A "dep " chunk whose time differs from fileTime's answer fails the read (the cache is stale).
bool ReadWavSound(SoundSource& source, DecodedSound* sound, const SoundFileTimeFn& fileTime);
bool ReadAuSound(SoundSource& source, DecodedSound* sound);
bool ReadOggSound(SoundSource& source, DecodedSound* sound);
// The source opens as an Ogg Vorbis stream that holds samples and gives its first ones:
// a song checked before it is streamed, without decoding all of it.
bool OggSoundStarts(SoundSource& source);

int16_t MuLawToLinear(uint8_t byte);

} // namespace Kivo
