#include "tools/sfxgen/SfxSynth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace SfxGen {
namespace {

Layer Sine(double hz, double duration, double amplitude) {
    Layer layer;
    layer.frequency = {hz, hz};
    layer.duration = duration;
    layer.attack = 0;
    layer.release = 0;
    layer.amplitude = amplitude;
    return layer;
}

double PeakDb(const std::vector<float>& samples) {
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::abs(s));
    return 20 * std::log10(peak);
}

TEST(SfxSynth, LevelsHoldTheLoudnessTargetAndThePeakLimit) {
    // A steady sine's loudest 50 ms has an RMS 3.01 dB below its peak, so the
    // loudness target (-12 dBFS) sets its peak at -8.99 dBFS; a 1 ms click has
    // little energy in 50 ms and stops at the peak limit, -3 dBFS.
    const struct { Layer layer; double gainDb; double peakDb; } kCases[] = {
        {Sine(440, 0.5, 5.0), 0, -8.99},
        {Sine(440, 0.5, 0.01), 0, -8.99},  // quiet input is raised as far
        {Sine(440, 0.5, 1.0), -6, -14.99},
        {Sine(440, 0.5, 1.0), 20, -3.0},   // a lift stops at the peak limit
        {Sine(1000, 0.001, 1.0), 0, -3.0},
    };
    for (const auto& c : kCases) {
        SoundRecipe recipe;
        recipe.id = "Level";
        recipe.gainDb = c.gainDb;
        recipe.layers = {c.layer};
        const std::vector<float> samples = Render(recipe);
        EXPECT_EQ(samples.size(), static_cast<size_t>(std::lround(c.layer.duration * kSampleRate)));
        EXPECT_NEAR(PeakDb(samples), c.peakDb, 0.05) << c.layer.duration << " s, gain " << c.gainDb;
    }
}

TEST(SfxSynth, LoopEndsWhereItBegins) {
    // 443.25 Hz ends a one-second cut a quarter period out of phase; the
    // crossfade makes the step from the last sample back to the first no
    // bigger than the sine's own largest step, amplitude x 2 pi x 443.25 / 44100.
    SoundRecipe recipe;
    recipe.id = "Hum";
    recipe.length = 1.0;
    recipe.loopCrossfade = 0.1;
    Layer hum = Sine(443.25, 1.2, 1.0);
    hum.tremoloRate = 5.5;
    hum.tremoloDepth = 0.3;
    Layer hiss;
    hiss.wave = Wave::Noise;
    hiss.duration = 1.2;
    hiss.attack = 0;
    hiss.release = 0;
    hiss.amplitude = 0.02;
    hiss.lowPass = {300, 300};
    recipe.layers = {hum, hiss};
    const std::vector<float> samples = Render(recipe);
    ASSERT_EQ(samples.size(), 44100u);
    const double amplitude = std::pow(10.0, PeakDb(samples) / 20);
    EXPECT_LE(std::abs(samples.front() - samples.back()), amplitude * 2 * std::numbers::pi * 443.25 / 44100 * 1.05);
    // A sound that does not loop fades to silence at its end instead.
    recipe.loopCrossfade = 0;
    EXPECT_FLOAT_EQ(Render(recipe).back(), 0.0f);
}

TEST(SfxSynth, SameRecipeSameSamplesAndNoiseDiffersById) {
    SoundRecipe recipe;
    recipe.id = "Sizzle";
    Layer noise;
    noise.wave = Wave::Noise;
    noise.duration = 0.05;
    recipe.layers = {noise};
    const std::vector<float> first = Render(recipe);
    EXPECT_EQ(Render(recipe), first);
    recipe.id = "Fizz";
    EXPECT_NE(Render(recipe), first);
}

TEST(SfxSynth, PcmRoundsAndClamps) {
    EXPECT_EQ(ToPcm16({0.5f, -0.5f, 1.5f, -1.5f, 0.0f}), (std::vector<int16_t>{16384, -16384, 32767, -32767, 0}));
}

} // namespace
} // namespace SfxGen
