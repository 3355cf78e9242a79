#include "tools/sfxgen/SfxSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace SfxGen {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// A state-variable filter that stays stable at every cutoff (trapezoidal form).
class Filter {
public:
    enum Kind { LowPass, HighPass, BandPass };
    double Process(double input, Kind kind, double cutoff, double resonance) {
        cutoff = std::clamp(cutoff, 10.0, kSampleRate * 0.45);
        const double g = std::tan(std::numbers::pi * cutoff / kSampleRate);
        const double k = 1.0 / resonance;
        const double a1 = 1.0 / (1.0 + g * (g + k));
        const double a2 = g * a1;
        const double a3 = g * a2;
        const double v3 = input - ic2;
        const double v1 = a1 * ic1 + a2 * v3;
        const double v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2 * v1 - ic1;
        ic2 = 2 * v2 - ic2;
        if (kind == LowPass) return v2;
        if (kind == BandPass) return v1 * k;  // unity gain at the centre
        return input - k * v1 - v2;
    }

private:
    double ic1 = 0, ic2 = 0;
};

// Exponential glide for frequencies, linear for the rest.
double Glide(const Sweep& sweep, double x, bool exponential) {
    if (exponential && sweep.start > 0 && sweep.end > 0) return sweep.start * std::pow(sweep.end / sweep.start, x);
    return sweep.start + (sweep.end - sweep.start) * x;
}

uint32_t Hash(const std::string& text, uint32_t salt) {
    uint32_t h = 2166136261u ^ salt;
    for (unsigned char c : text) h = (h ^ c) * 16777619u;
    return h ? h : 1;
}

double Oscillator(Wave wave, double phase) {
    const double p = phase - std::floor(phase);
    switch (wave) {
    case Wave::Sine: return std::sin(kTwoPi * p);
    case Wave::Square: return p < 0.5 ? 0.8 : -0.8;
    case Wave::Triangle: return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
    case Wave::Saw: return 0.8 * (2 * p - 1);
    case Wave::Noise: break;
    }
    return 0;
}

void RenderLayer(const Layer& layer, uint32_t seed, std::vector<double>* out) {
    const int first = static_cast<int>(std::lround(layer.at * kSampleRate));
    const int count = static_cast<int>(std::lround(layer.duration * kSampleRate));
    uint32_t noise = seed;
    double phase = 0, fmPhase = 0;
    Filter low, high, band;
    for (int i = 0; i < count && first + i < static_cast<int>(out->size()); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double x = count > 1 ? static_cast<double>(i) / (count - 1) : 0;
        double envelope = layer.amplitude;
        if (layer.attack > 0 && t < layer.attack) envelope *= t / layer.attack;
        const double left = layer.duration - t;
        if (layer.release > 0 && left < layer.release) envelope *= std::max(0.0, left / layer.release);
        if (layer.decay > 0) envelope *= std::exp(-t / layer.decay);
        if (layer.tremoloDepth > 0)
            envelope *= 1 - layer.tremoloDepth * 0.5 * (1 - std::cos(kTwoPi * layer.tremoloRate * t));

        double value;
        if (layer.wave == Wave::Noise) {
            noise ^= noise << 13;
            noise ^= noise >> 17;
            noise ^= noise << 5;
            value = static_cast<double>(noise) / 2147483648.0 - 1.0;
        } else {
            double frequency = Glide(layer.frequency, x, true);
            if (layer.vibratoDepth != 0)
                frequency *= std::pow(2.0, layer.vibratoDepth / 12 * std::sin(kTwoPi * layer.vibratoRate * t));
            double modulation = 0;
            if (layer.fmRatio > 0) {
                fmPhase += frequency * layer.fmRatio / kSampleRate;
                fmPhase -= std::floor(fmPhase);
                modulation = Glide(layer.fmIndex, x, false) * std::sin(kTwoPi * fmPhase) / kTwoPi;
            }
            phase += frequency / kSampleRate;
            phase -= std::floor(phase);
            value = Oscillator(layer.wave, phase + modulation);
        }
        if (layer.lowPass.Active())
            value = low.Process(value, Filter::LowPass, Glide(layer.lowPass, x, true), layer.resonance);
        if (layer.highPass.Active())
            value = high.Process(value, Filter::HighPass, Glide(layer.highPass, x, true), layer.resonance);
        if (layer.bandPass.Active())
            value = band.Process(value, Filter::BandPass, Glide(layer.bandPass, x, true), layer.resonance);
        (*out)[first + i] += value * envelope;
    }
}

double LoudestWindowRms(const std::vector<double>& samples) {
    const size_t window = kSampleRate / 20;
    double sum = 0, loudest = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
        sum += samples[i] * samples[i];
        if (i >= window) sum -= samples[i - window] * samples[i - window];
        loudest = std::max(loudest, sum);
    }
    // A sound shorter than the window counts its energy over the whole window: it sounds quieter.
    return std::sqrt(std::max(loudest, 0.0) / static_cast<double>(window));
}

} // namespace

std::vector<float> Render(const SoundRecipe& recipe) {
    double length = recipe.length;
    if (length <= 0) {
        for (const Layer& layer : recipe.layers) length = std::max(length, layer.at + layer.duration);
    }
    const size_t frames = static_cast<size_t>(std::lround(length * kSampleRate));
    const size_t crossfade = static_cast<size_t>(std::lround(recipe.loopCrossfade * kSampleRate));
    std::vector<double> mix(frames + crossfade, 0.0);
    for (size_t i = 0; i < recipe.layers.size(); ++i)
        RenderLayer(recipe.layers[i], Hash(recipe.id, static_cast<uint32_t>(i)), &mix);

    if (crossfade > 0) {
        // What would follow the end is faded into the start, so the sample
        // after the last one is the first one. The weights add up to one: the
        // loops' periodic tones keep their level (noise dips a little).
        for (size_t i = 0; i < crossfade && i < frames; ++i) {
            const double w = std::sin(std::numbers::pi / 2 * static_cast<double>(i) / static_cast<double>(crossfade));
            mix[i] = mix[i] * w * w + mix[frames + i] * (1 - w * w);
        }
        mix.resize(frames);
    } else {
        // A short fade-out so a sound cut at its length does not click.
        const size_t fade = std::min(frames, static_cast<size_t>(kSampleRate / 200));
        for (size_t i = 0; i < fade; ++i) mix[frames - 1 - i] *= static_cast<double>(i) / static_cast<double>(fade);
    }

    double peak = 0;
    for (double v : mix) peak = std::max(peak, std::abs(v));
    const double rms = LoudestWindowRms(mix);
    double gain = 0;
    if (peak > 0) {
        gain = std::pow(10.0, kPeakDb / 20) / peak;
        if (rms > 0) gain = std::min(gain, std::pow(10.0, (kLoudnessDb + std::min(recipe.gainDb, 0.0)) / 20) / rms);
        // A positive offset may only lift a sound up to the peak limit.
        if (recipe.gainDb > 0) gain = std::min(gain * std::pow(10.0, recipe.gainDb / 20), std::pow(10.0, kPeakDb / 20) / peak);
    }
    std::vector<float> out(mix.size());
    for (size_t i = 0; i < mix.size(); ++i) out[i] = static_cast<float>(mix[i] * gain);
    return out;
}

std::vector<int16_t> ToPcm16(const std::vector<float>& samples) {
    std::vector<int16_t> pcm(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
        const double v = std::clamp(static_cast<double>(samples[i]), -1.0, 1.0) * 32767.0;
        pcm[i] = static_cast<int16_t>(std::lround(v));
    }
    return pcm;
}

} // namespace SfxGen
