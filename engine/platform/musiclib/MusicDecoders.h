#pragma once

// Decoders of the music library: each hands out 16-bit PCM at its own rate and
// channel count; a Resampler turns that into the mixer's 44100 Hz stereo.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace KivoMusic {

class PcmDecoder {
public:
    virtual ~PcmDecoder() = default;
    // Up to frames frames of interleaved samples; 0 at the end.
    virtual int Read(int16_t* out, int frames) = 0;
    virtual bool SeekFrame(uint64_t frame) = 0;
    int channels = 2;
    int rate = 44100;
};

// Opens an Ogg Vorbis file as a stream decoded while it plays; null when it is not one.
std::unique_ptr<PcmDecoder> OpenOggDecoder(const std::string& path);
// The same over bytes in memory, which must outlive the decoder.
std::unique_ptr<PcmDecoder> OpenOggMemoryDecoder(const void* bytes, size_t size);

struct PcmData {
    int channels = 2;
    int rate = 44100;
    int bits = 16;               // 8 (unsigned) or 16
    std::vector<uint8_t> bytes;
};
// Decodes a whole file (WAVE PCM, Ogg Vorbis or MP3) into memory.
bool DecodeWholeFile(const std::string& path, PcmData* data);
// Reads a RIFF WAVE file (PCM, 8 or 16 bits, mono or stereo) already in memory.
bool DecodeWaveBytes(const std::vector<uint8_t>& file, PcmData* data);
// A decoder over decoded data held in memory.
std::unique_ptr<PcmDecoder> MakeMemoryDecoder(std::shared_ptr<const PcmData> data);

// Linear-interpolating converter from a decoder's rate and channels to 44100 Hz stereo.
class Resampler {
public:
    // Adds frames of stereo output times gain into accumulator; false once the decoder has ended.
    bool Render(PcmDecoder& decoder, float* accumulator, int frames, float gain, bool loop);
    void Reset();

private:
    bool NextFrame(PcmDecoder& decoder, bool loop, float* frame);
    std::vector<int16_t> chunk;
    size_t chunkFrames = 0;
    size_t chunkIndex = 0;
    float current[2] = {0, 0};
    float next[2] = {0, 0};
    double phase = 0;
    bool primed = false;
    bool ended = false;
};

} // namespace KivoMusic
