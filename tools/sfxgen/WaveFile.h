#pragma once

// 16-bit PCM RIFF WAVE files, the generators' common output and input.

#include <cstdint>
#include <string>
#include <vector>

namespace SfxGen {

struct WaveData {
    int channels = 1;
    int rate = 44100;
    std::vector<int16_t> samples;  // interleaved
};

bool WriteWave(const std::string& path, const WaveData& wave);
// Reads 16-bit PCM (mono or stereo); false for anything else.
bool ReadWave(const std::string& path, WaveData* wave);

} // namespace SfxGen
