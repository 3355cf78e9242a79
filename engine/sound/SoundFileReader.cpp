#include "engine/sound/SoundFileReader.h"

#include "engine/sound/SoundSource.h"

#include <tremor/ivorbisfile.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>

namespace Kivo {

namespace {

// Sample data lengths are kept as signed 32-bit values by the manager.
constexpr uint64_t kMaxDataBytes = INT32_MAX;

bool ReadBytes(SoundSource& source, void* buffer, size_t count) {
    return source.Read(buffer, count) == count;
}

bool ReadLe16(SoundSource& source, uint16_t* value) {
    uint8_t b[2];
    if (!ReadBytes(source, b, 2)) return false;
    *value = static_cast<uint16_t>(b[0] | (b[1] << 8));
    return true;
}

bool ReadLe32(SoundSource& source, uint32_t* value) {
    uint8_t b[4];
    if (!ReadBytes(source, b, 4)) return false;
    *value = b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<uint32_t>(b[3]) << 24);
    return true;
}

bool ReadBe32(SoundSource& source, uint32_t* value) {
    uint8_t b[4];
    if (!ReadBytes(source, b, 4)) return false;
    *value = (static_cast<uint32_t>(b[0]) << 24) | (b[1] << 16) | (b[2] << 8) | b[3];
    return true;
}

bool ReadTag(SoundSource& source, const char* expected) {
    char tag[4];
    return ReadBytes(source, tag, 4) && std::memcmp(tag, expected, 4) == 0;
}

} // namespace

bool ReadWavSound(SoundSource& source, DecodedSound* sound, const SoundFileTimeFn& fileTime) {
    if (!ReadTag(source, "RIFF")) return false;
    uint32_t riffSize;
    if (!ReadLe32(source, &riffSize) || !ReadTag(source, "WAVE")) return false;

    Platform::AudioFormat format{1, 22050, 16};
    uint8_t scramble = 0;
    while (!source.AtEnd()) {
        char tag[4];
        uint32_t size;
        if (!ReadBytes(source, tag, 4) || !ReadLe32(source, &size)) break;
        const uint64_t contentStart = source.Tell();

        if (std::memcmp(tag, "fmt ", 4) == 0) {
            uint16_t formatTag, channels, blockAlign, bits;
            uint32_t rate, bytesPerSecond;
            if (!ReadLe16(source, &formatTag) || !ReadLe16(source, &channels) || !ReadLe32(source, &rate) ||
                !ReadLe32(source, &bytesPerSecond) || !ReadLe16(source, &blockAlign) || !ReadLe16(source, &bits))
                return false;
            if (formatTag != 1) return false;  // only PCM
            format = {channels, static_cast<int>(std::min<uint32_t>(rate, INT_MAX)), bits};
        } else if (std::memcmp(tag, "dep ", 4) == 0) {
            uint16_t length;
            if (!ReadLe16(source, &length)) return false;
            // A name this long was never written by the cache; it cannot be checked, so the cache is stale.
            if (length > 255) return false;
            std::string name(length, '\0');
            uint32_t timeLow, timeHigh;
            if (!ReadBytes(source, name.data(), length) || !ReadLe32(source, &timeLow) || !ReadLe32(source, &timeHigh))
                return false;
            const uint64_t stored = (static_cast<uint64_t>(timeHigh) << 32) | timeLow;
            const uint64_t current = fileTime ? fileTime(name) : 0;
            if (stored != current) return false;
        } else if (std::memcmp(tag, "xor ", 4) == 0) {
            if (!ReadBytes(source, &scramble, 1)) return false;
        } else if (std::memcmp(tag, "data", 4) == 0) {
            // A size beyond what the file holds is refused before anything is allocated.
            const uint64_t length = size;
            if (length > source.Remaining() || length > kMaxDataBytes || !format.IsValid()) return false;
            sound->format = format;
            sound->data.resize(length);
            if (source.Read(sound->data.data(), length) != length) return false;
            if (scramble != 0) {
                for (uint8_t& byte : sound->data) byte ^= scramble;
            }
            return true;
        }
        // Chunks are not padded to even sizes here: the next one starts right after the content.
        if (!source.Seek(contentStart + size)) break;
    }
    return false;
}

int16_t MuLawToLinear(uint8_t byte) {
    const int sign = byte >= 0x80 ? 1 : -1;
    const int c = byte | 0x80;
    const int exponent = 7 - ((c >> 4) & 7);
    const int mantissa = 15 - (c & 15);
    const int magnitude = ((mantissa + 16) << (exponent + 1)) - 32;
    return static_cast<int16_t>(sign * magnitude * 4);
}

bool ReadAuSound(SoundSource& source, DecodedSound* sound) {
    if (!ReadTag(source, ".snd")) return false;
    uint32_t offset, size, encoding, rate, channels;
    if (!ReadBe32(source, &offset) || !ReadBe32(source, &size) || !ReadBe32(source, &encoding) ||
        !ReadBe32(source, &rate) || !ReadBe32(source, &channels))
        return false;
    if (encoding != 1 && encoding != 2) return false;
    if (!source.Seek(offset)) return false;
    // Sizes are checked against the file and computed in 64 bits before anything is allocated.
    const uint64_t length = size;
    const bool muLaw = encoding == 1;
    const uint64_t bufferBytes = muLaw ? length * 2 : length;
    if (length > source.Remaining() || bufferBytes > kMaxDataBytes) return false;
    Platform::AudioFormat format{static_cast<int>(std::min<uint32_t>(channels, 16)),
                                 static_cast<int>(std::min<uint32_t>(rate, INT_MAX)), muLaw ? 16 : 8};
    if (!format.IsValid()) return false;

    std::vector<uint8_t> bytes(length);
    if (source.Read(bytes.data(), length) != length) return false;
    sound->format = format;
    sound->data.resize(bufferBytes);
    if (muLaw) {
        for (size_t i = 0; i < length; ++i) {
            const int16_t sample = MuLawToLinear(bytes[i]);
            std::memcpy(sound->data.data() + i * 2, &sample, 2);
        }
    } else {
        // AU stores 8-bit samples signed; the buffers hold them unsigned.
        for (size_t i = 0; i < length; ++i) sound->data[i] = bytes[i] ^ 0x80;
    }
    return true;
}

namespace {

size_t OggRead(void* buffer, size_t size, size_t count, void* user) {
    if (size == 0) return 0;
    return static_cast<SoundSource*>(user)->Read(buffer, size * count) / size;
}

int OggSeek(void* user, ogg_int64_t offset, int origin) {
    auto* source = static_cast<SoundSource*>(user);
    if (!source) return -1;
    int64_t base = 0;
    if (origin == SEEK_CUR) base = static_cast<int64_t>(source->Tell());
    else if (origin == SEEK_END) base = static_cast<int64_t>(source->Size());
    const int64_t target = base + offset;
    if (target < 0) return -1;
    return source->Seek(static_cast<uint64_t>(target)) ? 0 : -1;
}

int OggClose(void*) { return 0; }  // the source belongs to the caller

long OggTell(void* user) { return static_cast<long>(static_cast<SoundSource*>(user)->Tell()); }

} // namespace

bool OggSoundStarts(SoundSource& source) {
    OggVorbis_File file;
    ov_callbacks callbacks{OggRead, OggSeek, OggClose, OggTell};
    if (ov_open_callbacks(&source, &file, nullptr, 0, callbacks) != 0) return false;
    char piece[4096];
    int section = 0;
    const bool starts = ov_pcm_total(&file, -1) > 0 && ov_read(&file, piece, sizeof piece, &section) > 0;
    ov_clear(&file);
    return starts;
}

bool ReadOggSound(SoundSource& source, DecodedSound* sound) {
    OggVorbis_File file;
    ov_callbacks callbacks{OggRead, OggSeek, OggClose, OggTell};
    if (ov_open_callbacks(&source, &file, nullptr, 0, callbacks) != 0) return false;
    bool ok = false;
    const vorbis_info* info = ov_info(&file, -1);
    const ogg_int64_t frames = ov_pcm_total(&file, -1);
    if (info && frames >= 0) {
        const Platform::AudioFormat format{info->channels, static_cast<int>(info->rate), 16};
        const uint64_t length = static_cast<uint64_t>(frames) * static_cast<uint64_t>(format.BlockAlign());
        if (format.IsValid() && length <= kMaxDataBytes) {
            // The length comes from the last page's position, which a small file can overstate:
            // the buffer grows with what really decodes instead of being allocated up front.
            sound->format = format;
            sound->data.clear();
            sound->data.reserve(std::min<uint64_t>(length, 1u << 24));
            uint64_t done = 0;
            int section = 0;
            char piece[65536];
            while (done < length) {
                const int ask = static_cast<int>(std::min<uint64_t>(length - done, sizeof(piece)));
                const long got = ov_read(&file, piece, ask, &section);
                if (got <= 0) break;
                sound->data.insert(sound->data.end(), piece, piece + got);
                done += static_cast<uint64_t>(got);
            }
            ok = done == length;
        }
    }
    ov_clear(&file);
    return ok;
}

} // namespace Kivo
