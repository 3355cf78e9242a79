#pragma once

// The sound output in place of DirectSound: buffers of 8- or 16-bit PCM with
// volume, pan and frequency controls, mixed into one 44100 Hz 16-bit stereo
// output. With no audio device the mixer still runs (silently), and it can be
// rendered offline, which is how tests and the mixdown tool use it.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

namespace Kivo::Platform {

struct AudioFormat {
    int channels = 1;            // 1 or 2
    int samplesPerSecond = 22050;
    int bitsPerSample = 16;      // 8 (unsigned) or 16 (signed)

    int BlockAlign() const { return channels * bitsPerSample / 8; }
    bool IsValid() const;
};

// Units of the controls, as the sound code has always used them.
inline constexpr int kAudioVolumeMin = -10000;  // hundredths of a decibel; this is silence
inline constexpr int kAudioVolumeMax = 0;
inline constexpr int kAudioPanLeft = -10000;
inline constexpr int kAudioPanRight = 10000;
inline constexpr int kAudioFrequencyMin = 100;
inline constexpr int kAudioFrequencyMax = 100000;
inline constexpr int kAudioOutputRate = 44100;

// One voice's sample data, controls and play state: all the mixing core reads.
struct AudioVoice {
    const uint8_t* data = nullptr;
    size_t bytes = 0;
    AudioFormat format;
    int volume = 0;          // hundredths of a decibel
    int pan = 0;
    int frequency = 22050;   // Hz, the rate the data is played at
    bool playing = false;
    bool looping = false;
    uint64_t position = 0;   // in frames, 32.32 fixed point
};

// Linear gain of an attenuation in hundredths of a decibel; -10000 and below are silence.
float VolumeToGain(int hundredthsDb);
// Pan law: the channel away from the pan is attenuated by |pan| hundredths of a decibel.
void PanToGains(int pan, float* left, float* right);

// The mixing core: adds every playing voice, resampled to outputRate, into the
// interleaved stereo accumulator (frames * 2 floats) and advances the voices;
// a voice that runs off its end without looping stops and rewinds.
void MixVoices(std::span<AudioVoice* const> voices, float* accumulator, int frames, int outputRate,
               float gain);
// Clamps an accumulator into 16-bit samples.
void AccumulatorToPcm(const float* accumulator, int16_t* out, size_t samples);

// A pulled source of already mixed stereo output (the music library): writes
// frames * 2 samples. Called under the mixer's lock, from the audio thread.
using AudioStreamFn = void (*)(void* user, int16_t* stereoOut, int frames);

class AudioMixer;

// A sound buffer. Duplicates share the sample memory but have their own
// controls and position. Created by AudioMixer::CreateBuffer.
class AudioBuffer {
public:
    ~AudioBuffer();
    AudioBuffer(const AudioBuffer&) = delete;
    AudioBuffer& operator=(const AudioBuffer&) = delete;

    // Direct access to the whole sample memory; Unlock ends it.
    bool Lock(void** data, uint32_t* bytes);
    bool Unlock();
    std::unique_ptr<AudioBuffer> Duplicate() const;

    AudioFormat GetFormat() const { return format; }
    uint32_t GetSize() const { return static_cast<uint32_t>(data->size()); }

    // Values out of range are clamped to the control's range.
    void SetVolume(int hundredthsDb);
    int GetVolume() const;
    void SetPan(int pan);
    int GetPan() const;
    void SetFrequency(int hertz);
    int GetFrequency() const;

    bool Play(bool looping);
    void Stop();
    void SetCurrentPosition(uint32_t byteOffset);
    uint32_t GetCurrentPosition() const;
    bool IsPlaying() const;

private:
    friend class AudioMixer;
    AudioBuffer(AudioMixer& mixer, std::shared_ptr<std::vector<uint8_t>> data, const AudioFormat& format);

    AudioMixer& mixer;
    std::shared_ptr<std::vector<uint8_t>> data;
    AudioFormat format;
    AudioVoice voice;
};

class AudioMixer {
public:
    // openDevice false: never touches an audio device (offline rendering).
    // When opening fails the mixer runs without one and HasDevice is false.
    explicit AudioMixer(bool openDevice);
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // The process-wide mixer on the audio device, made on first use (main thread).
    static AudioMixer& Shared();

    bool HasDevice() const { return device != 0; }
    // Null when the format is not 1 or 2 channels of 8 or 16 bits at 100..100000 Hz.
    std::unique_ptr<AudioBuffer> CreateBuffer(const AudioFormat& format, uint32_t bytes);

    // The stored master volume (0..1), a factor on the whole output.
    void SetMasterVolume(double volume);
    double GetMasterVolume() const;

    // Returns an id for RemoveStream.
    int AddStream(AudioStreamFn function, void* user);
    void RemoveStream(int id);

    // Mixes the next frames of output (interleaved stereo) and advances every voice.
    void Render(int16_t* out, int frames);
    int GetOutputRate() const { return kAudioOutputRate; }

    // Held by the audio thread while it renders.
    std::recursive_mutex& Mutex() { return mutex; }

private:
    friend class AudioBuffer;
    void Register(AudioBuffer* buffer);
    void Unregister(AudioBuffer* buffer);

    struct Stream {
        int id;
        AudioStreamFn function;
        void* user;
    };

    mutable std::recursive_mutex mutex;
    uint32_t device = 0;
    bool audioSubsystem = false;
    double masterVolume = 1.0;
    std::vector<AudioBuffer*> buffers;
    std::vector<AudioVoice*> playing;
    std::vector<Stream> streams;
    int nextStreamId = 1;
    std::vector<float> accumulator;
    std::vector<int16_t> streamScratch;
};

} // namespace Kivo::Platform
