#include "engine/platform/AudioMixer.h"
#include "engine/platform/Process.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace Kivo::Platform {
namespace {

std::vector<uint8_t> Sine16(int frames, int rate, double hertz, double amplitude) {
    std::vector<uint8_t> bytes(static_cast<size_t>(frames) * 2);
    for (int i = 0; i < frames; ++i) {
        const auto sample = static_cast<int16_t>(std::lrint(amplitude * std::sin(2 * M_PI * hertz * i / rate)));
        std::memcpy(&bytes[static_cast<size_t>(i) * 2], &sample, 2);
    }
    return bytes;
}

AudioVoice MonoVoice(const std::vector<uint8_t>& bytes, int rate) {
    AudioVoice voice;
    voice.data = bytes.data();
    voice.bytes = bytes.size();
    voice.format = {1, rate, 16};
    voice.frequency = rate;
    voice.playing = true;
    voice.looping = true;
    return voice;
}

// Mixes one voice for a number of output frames; returns the interleaved accumulator.
std::vector<float> Mix(AudioVoice& voice, int frames) {
    std::vector<float> out(static_cast<size_t>(frames) * 2, 0.0f);
    AudioVoice* voices[] = {&voice};
    MixVoices(voices, out.data(), frames, kAudioOutputRate, 1.0f);
    return out;
}

double Rms(const std::vector<float>& stereo, int channel) {
    double sum = 0;
    for (size_t i = static_cast<size_t>(channel); i < stereo.size(); i += 2) sum += stereo[i] * double(stereo[i]);
    return std::sqrt(sum / (stereo.size() / 2));
}

int RisingZeroCrossings(const std::vector<float>& stereo) {
    int count = 0;
    for (size_t i = 2; i < stereo.size(); i += 2) count += stereo[i - 2] < 0 && stereo[i] >= 0;
    return count;
}

TEST(AudioMixerCore, VolumeLowersLevelByItsDecibels) {
    const auto sine = Sine16(44100, 44100, 441, 20000);
    AudioVoice full = MonoVoice(sine, 44100);
    AudioVoice half = MonoVoice(sine, 44100);
    half.volume = -605;  // what a volume of 0.5 becomes
    const double drop = 20 * std::log10(Rms(Mix(half, 44100), 0) / Rms(Mix(full, 44100), 0));
    EXPECT_NEAR(drop, -6.05, 0.01);
    AudioVoice silent = MonoVoice(sine, 44100);
    silent.volume = kAudioVolumeMin;
    EXPECT_EQ(Rms(Mix(silent, 1000), 0), 0.0);
}

TEST(AudioMixerCore, PanMovesEnergyBetweenChannels) {
    const auto sine = Sine16(4410, 44100, 441, 20000);
    struct Case { int pan; double leftDb, rightDb; };
    const Case cases[] = {{0, 0, 0}, {-3000, 0, -30}, {2000, -20, 0}, {-10000, 0, -1000}};
    AudioVoice centre = MonoVoice(sine, 44100);
    const double reference = Rms(Mix(centre, 4410), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pan);
        AudioVoice voice = MonoVoice(sine, 44100);
        voice.pan = c.pan;
        const auto out = Mix(voice, 4410);
        const double left = Rms(out, 0), right = Rms(out, 1);
        EXPECT_NEAR(20 * std::log10(left / reference), c.leftDb, 0.01);
        if (c.rightDb < -200) EXPECT_EQ(right, 0.0);
        else EXPECT_NEAR(20 * std::log10(right / reference), c.rightDb, 0.01);
    }
}

TEST(AudioMixerCore, FrequencyResamplesThePitch) {
    // 441 Hz recorded at 22050 Hz: played at its own rate, then an octave up.
    const auto sine = Sine16(22050, 22050, 441, 20000);
    AudioVoice natural = MonoVoice(sine, 22050);
    EXPECT_NEAR(RisingZeroCrossings(Mix(natural, 44100)), 441, 1);
    AudioVoice octave = MonoVoice(sine, 22050);
    octave.frequency = 44100;
    EXPECT_NEAR(RisingZeroCrossings(Mix(octave, 44100)), 882, 1);
}

TEST(AudioMixerCore, VoiceWithoutLoopStopsAndRewindsAtItsEnd) {
    const auto sine = Sine16(100, 44100, 441, 20000);
    AudioVoice once = MonoVoice(sine, 44100);
    once.looping = false;
    const auto out = Mix(once, 300);
    EXPECT_FALSE(once.playing);
    EXPECT_EQ(once.position, 0u);
    EXPECT_EQ(out[150 * 2], 0.0f);  // nothing after the end
    AudioVoice looped = MonoVoice(sine, 44100);
    Mix(looped, 300);
    EXPECT_TRUE(looped.playing);
    EXPECT_EQ(looped.position >> 32, 0u);  // 300 frames into a 100-frame loop
}

TEST(AudioMixer, RendersBuffersAndDuplicatesWithTheMasterVolume) {
    AudioMixer mixer(false);
    const auto sine = Sine16(4410, 44100, 441, 10000);
    auto buffer = mixer.CreateBuffer({1, 44100, 16}, static_cast<uint32_t>(sine.size()));
    ASSERT_TRUE(buffer);
    void* bytes;
    uint32_t size;
    ASSERT_TRUE(buffer->Lock(&bytes, &size));
    std::memcpy(bytes, sine.data(), size);
    buffer->Unlock();
    auto copy = buffer->Duplicate();
    copy->SetPan(-10000);
    copy->Play(false);
    std::vector<int16_t> out(4410 * 2);
    mixer.Render(out.data(), 4410);
    EXPECT_EQ(out[200 * 2], sine[400] | (sine[401] << 8));  // the duplicate's samples on the left
    EXPECT_EQ(out[200 * 2 + 1], 0);                          // and nothing on the right
    EXPECT_FALSE(buffer->IsPlaying());
    EXPECT_FALSE(copy->IsPlaying());  // ran to its end

    mixer.SetMasterVolume(0.5);
    copy->Play(false);
    buffer->Play(false);
    mixer.Render(out.data(), 4410);
    EXPECT_EQ(out[200 * 2], static_cast<int16_t>(sine[400] | (sine[401] << 8)));  // two halves of one sine
}

TEST(AudioMixer, RefusesFormatsItCannotPlayAndClampsControls) {
    AudioMixer mixer(false);
    EXPECT_FALSE(mixer.CreateBuffer({3, 44100, 16}, 16));
    EXPECT_FALSE(mixer.CreateBuffer({1, 44100, 24}, 16));
    EXPECT_FALSE(mixer.CreateBuffer({1, 50, 16}, 16));
    auto buffer = mixer.CreateBuffer({2, 22050, 8}, 16);
    ASSERT_TRUE(buffer);
    buffer->SetFrequency(1000000);
    EXPECT_EQ(buffer->GetFrequency(), kAudioFrequencyMax);
    buffer->SetVolume(100);
    EXPECT_EQ(buffer->GetVolume(), 0);
    buffer->SetPan(-20000);
    EXPECT_EQ(buffer->GetPan(), kAudioPanLeft);
}

TEST(AudioMixer, RunsWithOrWithoutAnAudioDevice) {
    // The tests run on SDL's dummy audio driver; a driver that does not exist stands for a machine without sound.
    for (const char* driver : {"dummy", "no-such-driver"}) {
        SCOPED_TRACE(driver);
        Kivo::Platform::SetEnvironmentValue("SDL_AUDIODRIVER", driver);
        AudioMixer mixer(true);
        EXPECT_EQ(mixer.HasDevice(), std::string(driver) == "dummy");
        auto buffer = mixer.CreateBuffer({1, 22050, 16}, 4000);
        ASSERT_TRUE(buffer);
        EXPECT_TRUE(buffer->Play(false));
        std::vector<int16_t> out(64);
        mixer.Render(out.data(), 32);
    }
    Kivo::Platform::SetEnvironmentValue("SDL_AUDIODRIVER", "dummy");
}

} // namespace
} // namespace Kivo::Platform
