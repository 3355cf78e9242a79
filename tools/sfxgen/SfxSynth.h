#pragma once

// Renders a recipe into mono samples (-1..1) and levels it: the peak at most
// kPeakDb, the loudest 50 ms no louder than the loudness target, so short
// clicks stay below long fanfares and no sound clips.

#include "tools/sfxgen/SfxRecipe.h"

#include <cstdint>
#include <vector>

namespace SfxGen {

constexpr int kSampleRate = 44100;
constexpr double kPeakDb = -3.0;
constexpr double kLoudnessDb = -12.0;

std::vector<float> Render(const SoundRecipe& recipe);
std::vector<int16_t> ToPcm16(const std::vector<float>& samples);

} // namespace SfxGen
