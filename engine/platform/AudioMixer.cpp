#include "engine/platform/AudioMixer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

namespace Kivo::Platform {

bool AudioFormat::IsValid() const {
    return (channels == 1 || channels == 2) && (bitsPerSample == 8 || bitsPerSample == 16) &&
           samplesPerSecond >= kAudioFrequencyMin && samplesPerSecond <= kAudioFrequencyMax;
}

float VolumeToGain(int hundredthsDb) {
    if (hundredthsDb <= kAudioVolumeMin) return 0.0f;
    if (hundredthsDb >= 0) return 1.0f;
    return static_cast<float>(std::pow(10.0, hundredthsDb / 2000.0));
}

void PanToGains(int pan, float* left, float* right) {
    pan = std::clamp(pan, kAudioPanLeft, kAudioPanRight);
    *left = pan > 0 ? VolumeToGain(-pan) : 1.0f;
    *right = pan < 0 ? VolumeToGain(pan) : 1.0f;
}

namespace {

constexpr double kFixedOne = 4294967296.0;  // 1 << 32

inline float SampleAt(const AudioVoice& voice, size_t index) {
    if (voice.format.bitsPerSample == 16) {
        int16_t value;
        std::memcpy(&value, voice.data + index * 2, 2);
        return value;
    }
    return static_cast<float>((static_cast<int>(voice.data[index]) - 128) * 256);
}

void MixOne(AudioVoice& voice, float* accumulator, int frames, int outputRate, float gain) {
    const int blockAlign = voice.format.BlockAlign();
    const uint64_t sourceFrames = blockAlign > 0 ? voice.bytes / static_cast<size_t>(blockAlign) : 0;
    if (sourceFrames == 0) {
        voice.playing = false;
        voice.position = 0;
        return;
    }
    float left, right;
    PanToGains(voice.pan, &left, &right);
    const float volume = VolumeToGain(voice.volume) * gain;
    left *= volume;
    right *= volume;
    const uint64_t step =
        static_cast<uint64_t>(std::llround(static_cast<double>(voice.frequency) / outputRate * kFixedOne));
    const uint64_t end = sourceFrames << 32;
    const bool stereo = voice.format.channels == 2;
    uint64_t position = voice.position;

    if (position >= end) position = voice.looping ? position % end : end;
    for (int i = 0; i < frames && position < end; ++i) {
        const uint64_t index = position >> 32;
        uint64_t next = index + 1;
        if (next >= sourceFrames) next = voice.looping ? 0 : index;
        const float fraction = static_cast<float>((position & 0xFFFFFFFFu) / kFixedOne);
        if (stereo) {
            const float a0 = SampleAt(voice, index * 2), a1 = SampleAt(voice, index * 2 + 1);
            const float b0 = SampleAt(voice, next * 2), b1 = SampleAt(voice, next * 2 + 1);
            accumulator[i * 2] += (a0 + (b0 - a0) * fraction) * left;
            accumulator[i * 2 + 1] += (a1 + (b1 - a1) * fraction) * right;
        } else {
            const float a = SampleAt(voice, index), b = SampleAt(voice, next);
            const float sample = a + (b - a) * fraction;
            accumulator[i * 2] += sample * left;
            accumulator[i * 2 + 1] += sample * right;
        }
        position += step;
        if (position >= end && voice.looping) position %= end;
    }
    if (position >= end) {
        // Ran off the end without looping: stopped, and rewound as a finished buffer is.
        voice.playing = false;
        position = 0;
    }
    voice.position = position;
}

} // namespace

void MixVoices(std::span<AudioVoice* const> voices, float* accumulator, int frames, int outputRate,
               float gain) {
    for (AudioVoice* voice : voices) {
        if (voice->playing) MixOne(*voice, accumulator, frames, outputRate, gain);
    }
}

void AccumulatorToPcm(const float* accumulator, int16_t* out, size_t samples) {
    for (size_t i = 0; i < samples; ++i) {
        const float value = std::clamp(accumulator[i], -32768.0f, 32767.0f);
        out[i] = static_cast<int16_t>(std::lrint(value));
    }
}

// --- AudioBuffer ---

AudioBuffer::AudioBuffer(AudioMixer& owner, std::shared_ptr<std::vector<uint8_t>> sampleData,
                         const AudioFormat& bufferFormat)
    : mixer(owner), data(std::move(sampleData)), format(bufferFormat) {
    voice.data = data->data();
    voice.bytes = data->size();
    voice.format = format;
    voice.frequency = format.samplesPerSecond;
    mixer.Register(this);
}

AudioBuffer::~AudioBuffer() { mixer.Unregister(this); }

bool AudioBuffer::Lock(void** bytes, uint32_t* size) {
    *bytes = data->data();
    *size = GetSize();
    return true;
}

bool AudioBuffer::Unlock() { return true; }

std::unique_ptr<AudioBuffer> AudioBuffer::Duplicate() const {
    std::unique_ptr<AudioBuffer> copy(new AudioBuffer(mixer, data, format));
    std::lock_guard lock(mixer.mutex);
    copy->voice.volume = voice.volume;
    copy->voice.pan = voice.pan;
    copy->voice.frequency = voice.frequency;
    return copy;
}

void AudioBuffer::SetVolume(int hundredthsDb) {
    std::lock_guard lock(mixer.mutex);
    voice.volume = std::clamp(hundredthsDb, kAudioVolumeMin, kAudioVolumeMax);
}

int AudioBuffer::GetVolume() const {
    std::lock_guard lock(mixer.mutex);
    return voice.volume;
}

void AudioBuffer::SetPan(int pan) {
    std::lock_guard lock(mixer.mutex);
    voice.pan = std::clamp(pan, kAudioPanLeft, kAudioPanRight);
}

int AudioBuffer::GetPan() const {
    std::lock_guard lock(mixer.mutex);
    return voice.pan;
}

void AudioBuffer::SetFrequency(int hertz) {
    std::lock_guard lock(mixer.mutex);
    voice.frequency = std::clamp(hertz, kAudioFrequencyMin, kAudioFrequencyMax);
}

int AudioBuffer::GetFrequency() const {
    std::lock_guard lock(mixer.mutex);
    return voice.frequency;
}

bool AudioBuffer::Play(bool looping) {
    std::lock_guard lock(mixer.mutex);
    voice.looping = looping;
    voice.playing = voice.bytes >= static_cast<size_t>(format.BlockAlign());
    return true;
}

void AudioBuffer::Stop() {
    std::lock_guard lock(mixer.mutex);
    voice.playing = false;
}

void AudioBuffer::SetCurrentPosition(uint32_t byteOffset) {
    std::lock_guard lock(mixer.mutex);
    const uint64_t frame = std::min<uint64_t>(byteOffset, voice.bytes) / static_cast<uint64_t>(format.BlockAlign());
    voice.position = frame << 32;
}

uint32_t AudioBuffer::GetCurrentPosition() const {
    std::lock_guard lock(mixer.mutex);
    return static_cast<uint32_t>((voice.position >> 32) * static_cast<uint64_t>(format.BlockAlign()));
}

bool AudioBuffer::IsPlaying() const {
    std::lock_guard lock(mixer.mutex);
    return voice.playing;
}

// --- AudioMixer ---

namespace {

void DeviceCallback(void* user, Uint8* stream, int length) {
    static_cast<AudioMixer*>(user)->Render(reinterpret_cast<int16_t*>(stream), length / 4);
}

} // namespace

AudioMixer::AudioMixer(bool openDevice) {
    if (!openDevice) return;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;  // no audio at all: run silently
    audioSubsystem = true;
    SDL_AudioSpec wanted{};
    wanted.freq = kAudioOutputRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = 1024;
    wanted.callback = DeviceCallback;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    // No changes allowed: SDL converts to whatever the device really takes.
    device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device != 0) SDL_PauseAudioDevice(device, 0);
}

AudioMixer::~AudioMixer() {
    if (device != 0) SDL_CloseAudioDevice(device);
    if (audioSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

AudioMixer& AudioMixer::Shared() {
    // Never destroyed: buffers held by static objects may outlive any exit order.
    static AudioMixer* shared = new AudioMixer(true);
    return *shared;
}

std::unique_ptr<AudioBuffer> AudioMixer::CreateBuffer(const AudioFormat& format, uint32_t bytes) {
    if (!format.IsValid()) return nullptr;
    std::shared_ptr<std::vector<uint8_t>> data;
    try {
        data = std::make_shared<std::vector<uint8_t>>(bytes, format.bitsPerSample == 8 ? 0x80 : 0);
    } catch (const std::bad_alloc&) {
        return nullptr;  // as a sound card refuses a buffer it has no memory for
    }
    return std::unique_ptr<AudioBuffer>(new AudioBuffer(*this, std::move(data), format));
}

void AudioMixer::SetMasterVolume(double volume) {
    std::lock_guard lock(mutex);
    masterVolume = std::clamp(volume, 0.0, 1.0);
}

double AudioMixer::GetMasterVolume() const {
    std::lock_guard lock(mutex);
    return masterVolume;
}

int AudioMixer::AddStream(AudioStreamFn function, void* user) {
    std::lock_guard lock(mutex);
    const int id = nextStreamId++;
    streams.push_back({id, function, user});
    return id;
}

void AudioMixer::RemoveStream(int id) {
    std::lock_guard lock(mutex);
    std::erase_if(streams, [id](const Stream& stream) { return stream.id == id; });
}

void AudioMixer::Register(AudioBuffer* buffer) {
    std::lock_guard lock(mutex);
    buffers.push_back(buffer);
}

void AudioMixer::Unregister(AudioBuffer* buffer) {
    std::lock_guard lock(mutex);
    std::erase(buffers, buffer);
}

void AudioMixer::Render(int16_t* out, int frames) {
    std::lock_guard lock(mutex);
    const size_t samples = static_cast<size_t>(frames) * 2;
    accumulator.assign(samples, 0.0f);
    playing.clear();
    for (AudioBuffer* buffer : buffers) {
        if (buffer->voice.playing) playing.push_back(&buffer->voice);
    }
    const float gain = static_cast<float>(masterVolume);
    MixVoices(playing, accumulator.data(), frames, kAudioOutputRate, gain);
    if (!streams.empty()) {
        streamScratch.resize(samples);
        for (const Stream& stream : streams) {
            std::fill(streamScratch.begin(), streamScratch.end(), int16_t{0});
            stream.function(stream.user, streamScratch.data(), frames);
            for (size_t i = 0; i < samples; ++i) accumulator[i] += streamScratch[i] * gain;
        }
    }
    AccumulatorToPcm(accumulator.data(), out, samples);
}

} // namespace Kivo::Platform
