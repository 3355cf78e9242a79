#include "engine/platform/musiclib/MusicDecoders.h"

#include <mpg123.h>
#include <tremor/ivorbisfile.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>

namespace KivoMusic {

namespace {

constexpr int kOutputRate = 44100;
constexpr size_t kMaxDecodedBytes = INT32_MAX;

class OggDecoder final : public PcmDecoder {
public:
    ~OggDecoder() override {
        if (opened) ov_clear(&file);  // closes the FILE too
    }
    int Read(int16_t* out, int frames) override {
        const int bytes = frames * channels * 2;
        int done = 0;
        while (done < bytes) {
            int section = 0;
            const long got = ov_read(&file, reinterpret_cast<char*>(out) + done, bytes - done, &section);
            if (got == OV_HOLE) continue;  // a gap in the data: carry on after it
            if (got <= 0) break;
            done += static_cast<int>(got);
        }
        return done / (channels * 2);
    }
    bool SeekFrame(uint64_t frame) override { return ov_pcm_seek(&file, static_cast<ogg_int64_t>(frame)) == 0; }
    OggVorbis_File file{};
    bool opened = false;
};

class MemoryDecoder final : public PcmDecoder {
public:
    explicit MemoryDecoder(std::shared_ptr<const PcmData> pcm) : data(std::move(pcm)) {
        channels = data->channels;
        rate = data->rate;
    }
    int Read(int16_t* out, int frames) override {
        const size_t sampleBytes = data->bits / 8;
        const size_t total = data->bytes.size() / (sampleBytes * channels);
        const size_t count = std::min<size_t>(frames, total > position ? total - position : 0);
        const uint8_t* source = data->bytes.data() + position * sampleBytes * channels;
        for (size_t i = 0; i < count * channels; ++i) {
            if (sampleBytes == 2) std::memcpy(&out[i], source + i * 2, 2);
            else out[i] = static_cast<int16_t>((source[i] - 128) * 256);
        }
        position += count;
        return static_cast<int>(count);
    }
    bool SeekFrame(uint64_t frame) override {
        position = frame;
        return true;
    }
    std::shared_ptr<const PcmData> data;
    uint64_t position = 0;
};

uint32_t Le32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

} // namespace

bool DecodeWaveBytes(const std::vector<uint8_t>& file, PcmData* data) {
    if (file.size() < 12 || std::memcmp(file.data(), "RIFF", 4) != 0 || std::memcmp(file.data() + 8, "WAVE", 4) != 0)
        return false;
    bool haveFormat = false;
    size_t at = 12;
    while (at + 8 <= file.size()) {
        const uint8_t* chunk = file.data() + at;
        const uint64_t size = Le32(chunk + 4);
        const size_t content = at + 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16 && content + 16 <= file.size()) {
            if (Le16(file.data() + content) != 1) return false;
            data->channels = Le16(file.data() + content + 2);
            data->rate = static_cast<int>(std::min<uint32_t>(Le32(file.data() + content + 4), 100000));
            data->bits = Le16(file.data() + content + 14);
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat || (data->bits != 8 && data->bits != 16) || data->channels < 1 || data->channels > 2 ||
                data->rate < 100)
                return false;
            const size_t length = std::min<uint64_t>(size, file.size() - content);
            data->bytes.assign(file.begin() + static_cast<long>(content),
                               file.begin() + static_cast<long>(content + length));
            return true;
        }
        at = content + size + (size & 1);
    }
    return false;
}

namespace {

// The file's bytes, already read whole, as the MP3 decoder's input: its own file
// reading looks for a frame a few bytes a call.
struct Mp3Bytes {
    const std::vector<uint8_t>& bytes;
    size_t at = 0;
};

mpg123_ssize_t Mp3Read(void* handle, void* out, size_t count) {
    auto& input = *static_cast<Mp3Bytes*>(handle);
    count = std::min(count, input.bytes.size() - input.at);
    if (count > 0) std::memcpy(out, input.bytes.data() + input.at, count);
    input.at += count;
    return static_cast<mpg123_ssize_t>(count);
}

off_t Mp3Seek(void* handle, off_t offset, int whence) {
    auto& input = *static_cast<Mp3Bytes*>(handle);
    const off_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? off_t(input.at) : off_t(input.bytes.size());
    if (whence != SEEK_SET && whence != SEEK_CUR && whence != SEEK_END) return -1;
    if (offset < -base || offset > off_t(input.bytes.size()) - base) return -1;
    input.at = size_t(base + offset);
    return off_t(input.at);
}

bool DecodeMp3(const std::vector<uint8_t>& bytes, PcmData* data) {
    int error = MPG123_OK;
    mpg123_handle* handle = mpg123_new(nullptr, &error);
    if (!handle) return false;
    bool ok = false;
    long rate = 0;
    int channels = 0, encoding = 0;
    Mp3Bytes input{bytes};
    // The decoder's notes on what it skips would fill the error output for a damaged file;
    // whether it decodes is the answer.
    mpg123_param(handle, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
    if (mpg123_replace_reader_handle(handle, Mp3Read, Mp3Seek, nullptr) == MPG123_OK &&
        mpg123_open_handle(handle, &input) == MPG123_OK && mpg123_getformat(handle, &rate, &channels, &encoding) == MPG123_OK &&
        channels >= 1 && channels <= 2) {
        mpg123_format_none(handle);
        mpg123_format(handle, rate, channels, MPG123_ENC_SIGNED_16);
        data->channels = channels;
        data->rate = static_cast<int>(rate);
        data->bits = 16;
        unsigned char piece[16384];
        size_t got = 0;
        for (;;) {
            const int result = mpg123_read(handle, piece, sizeof(piece), &got);
            data->bytes.insert(data->bytes.end(), piece, piece + got);
            if (data->bytes.size() > kMaxDecodedBytes) break;
            if (result == MPG123_DONE) {
                ok = true;
                break;
            }
            if (result != MPG123_OK && result != MPG123_NEW_FORMAT) break;
        }
        mpg123_close(handle);
    }
    mpg123_delete(handle);
    return ok && !data->bytes.empty();
}

} // namespace

namespace {

// The stream's format, once the Vorbis reader has opened it; null when it is no stereo or mono stream.
std::unique_ptr<PcmDecoder> WithFormat(std::unique_ptr<OggDecoder> decoder) {
    decoder->opened = true;
    const vorbis_info* info = ov_info(&decoder->file, -1);
    if (!info || info->channels < 1 || info->channels > 2 || info->rate < 1) return nullptr;
    decoder->channels = info->channels;
    decoder->rate = static_cast<int>(info->rate);
    return decoder;
}

// The decoder over an open FILE, which it owns from here on; null when the file is no Ogg Vorbis.
std::unique_ptr<PcmDecoder> OpenOggFile(FILE* file) {
    if (!file) return nullptr;
    auto decoder = std::make_unique<OggDecoder>();
    if (ov_open(file, &decoder->file, nullptr, 0) != 0) {
        std::fclose(file);
        return nullptr;
    }
    return WithFormat(std::move(decoder));
}

// A read-only stream over the caller's bytes, which the Vorbis reader reads and seeks as a file.
struct MemoryStream {
    const uint8_t* bytes;
    size_t size;
    size_t position;
};

size_t ReadMemoryStream(void* out, size_t size, size_t count, void* source) {
    auto* stream = static_cast<MemoryStream*>(source);
    if (size == 0) return 0;
    const size_t items = std::min(count, (stream->size - stream->position) / size);
    std::memcpy(out, stream->bytes + stream->position, items * size);
    stream->position += items * size;
    return items;
}

int SeekMemoryStream(void* source, ogg_int64_t offset, int whence) {
    auto* stream = static_cast<MemoryStream*>(source);
    const ogg_int64_t base = whence == SEEK_SET ? 0
                             : whence == SEEK_CUR ? static_cast<ogg_int64_t>(stream->position)
                                                  : static_cast<ogg_int64_t>(stream->size);
    if (whence != SEEK_SET && whence != SEEK_CUR && whence != SEEK_END) return -1;
    const ogg_int64_t target = base + offset;
    if (target < 0 || target > static_cast<ogg_int64_t>(stream->size)) return -1;
    stream->position = static_cast<size_t>(target);
    return 0;
}

int CloseMemoryStream(void* source) {
    delete static_cast<MemoryStream*>(source);
    return 0;
}

long TellMemoryStream(void* source) { return static_cast<long>(static_cast<MemoryStream*>(source)->position); }

} // namespace

std::unique_ptr<PcmDecoder> OpenOggDecoder(const std::string& path) { return OpenOggFile(std::fopen(path.c_str(), "rb")); }

std::unique_ptr<PcmDecoder> OpenOggMemoryDecoder(const void* bytes, size_t size) {
    if (!bytes || size == 0) return nullptr;
    auto decoder = std::make_unique<OggDecoder>();
    auto* stream = new MemoryStream{static_cast<const uint8_t*>(bytes), size, 0};
    const ov_callbacks callbacks{ReadMemoryStream, SeekMemoryStream, CloseMemoryStream, TellMemoryStream};
    // On failure the reader leaves the stream to its caller; on success it closes it with the decoder.
    if (ov_open_callbacks(stream, &decoder->file, nullptr, 0, callbacks) != 0) {
        delete stream;
        return nullptr;
    }
    return WithFormat(std::move(decoder));
}

bool DecodeWholeFile(const std::string& path, PcmData* data) {
    if (auto ogg = OpenOggDecoder(path)) {
        data->channels = ogg->channels;
        data->rate = ogg->rate;
        data->bits = 16;
        std::vector<int16_t> piece(4096 * 2);
        for (;;) {
            const int frames = ogg->Read(piece.data(), 4096);
            if (frames <= 0) break;
            const auto* bytes = reinterpret_cast<const uint8_t*>(piece.data());
            data->bytes.insert(data->bytes.end(), bytes, bytes + frames * ogg->channels * 2);
            if (data->bytes.size() > kMaxDecodedBytes) return false;
        }
        return !data->bytes.empty();
    }
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    std::vector<uint8_t> bytes;
    uint8_t piece[65536];
    size_t got;
    while ((got = std::fread(piece, 1, sizeof(piece), file)) > 0) {
        bytes.insert(bytes.end(), piece, piece + got);
        if (bytes.size() > kMaxDecodedBytes) break;
    }
    std::fclose(file);
    if (bytes.size() > kMaxDecodedBytes) return false;
    if (DecodeWaveBytes(bytes, data)) return true;
    *data = PcmData{};
    return DecodeMp3(bytes, data);
}

std::unique_ptr<PcmDecoder> MakeMemoryDecoder(std::shared_ptr<const PcmData> data) {
    return std::make_unique<MemoryDecoder>(std::move(data));
}

void Resampler::Reset() {
    chunkFrames = chunkIndex = 0;
    phase = 0;
    primed = ended = false;
}

bool Resampler::NextFrame(PcmDecoder& decoder, bool loop, float* frame) {
    if (chunkIndex >= chunkFrames) {
        chunk.resize(1024 * 2);
        int got = decoder.Read(chunk.data(), 1024);
        if (got <= 0 && loop && decoder.SeekFrame(0)) got = decoder.Read(chunk.data(), 1024);
        if (got <= 0) return false;
        chunkFrames = static_cast<size_t>(got);
        chunkIndex = 0;
    }
    const int16_t* source = chunk.data() + chunkIndex * decoder.channels;
    frame[0] = source[0];
    frame[1] = decoder.channels == 2 ? source[1] : source[0];
    ++chunkIndex;
    return true;
}

bool Resampler::Render(PcmDecoder& decoder, float* accumulator, int frames, float gain, bool loop) {
    if (!primed) {
        if (!NextFrame(decoder, loop, current)) return false;
        if (!NextFrame(decoder, loop, next)) {
            next[0] = next[1] = 0;
            ended = true;
        }
        primed = true;
    }
    const double step = static_cast<double>(decoder.rate) / kOutputRate;
    for (int i = 0; i < frames; ++i) {
        const float t = static_cast<float>(phase);
        accumulator[i * 2] += (current[0] + (next[0] - current[0]) * t) * gain;
        accumulator[i * 2 + 1] += (current[1] + (next[1] - current[1]) * t) * gain;
        phase += step;
        while (phase >= 1.0) {
            phase -= 1.0;
            if (ended) return false;  // the last real frame has been played
            current[0] = next[0];
            current[1] = next[1];
            if (!NextFrame(decoder, loop, next)) {
                next[0] = next[1] = 0;
                ended = true;
            }
        }
    }
    return true;
}

} // namespace KivoMusic
