#include "tools/sfxgen/WaveFile.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace SfxGen {

namespace {

void Put32(std::vector<uint8_t>* out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out->push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>* out, uint16_t v) {
    out->push_back(static_cast<uint8_t>(v));
    out->push_back(static_cast<uint8_t>(v >> 8));
}
uint32_t Get32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }
uint16_t Get16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

} // namespace

bool WriteWave(const std::string& path, const WaveData& wave) {
    const uint32_t dataBytes = static_cast<uint32_t>(wave.samples.size() * 2);
    std::vector<uint8_t> out;
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    Put32(&out, 36 + dataBytes);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    Put32(&out, 16);
    Put16(&out, 1);
    Put16(&out, static_cast<uint16_t>(wave.channels));
    Put32(&out, static_cast<uint32_t>(wave.rate));
    Put32(&out, static_cast<uint32_t>(wave.rate * wave.channels * 2));
    Put16(&out, static_cast<uint16_t>(wave.channels * 2));
    Put16(&out, 16);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    Put32(&out, dataBytes);
    for (int16_t s : wave.samples) Put16(&out, static_cast<uint16_t>(s));
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    return static_cast<bool>(file);
}

bool ReadWave(const std::string& path, WaveData* wave) {
    std::ifstream file(path, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return false;
    bool haveFormat = false;
    size_t pos = 12;
    while (pos + 8 <= bytes.size()) {
        const uint32_t size = Get32(&bytes[pos + 4]);
        const uint8_t* body = &bytes[pos + 8];
        // Streamed writers leave the data size at its maximum: take what is there.
        const size_t available = std::min<size_t>(size, bytes.size() - pos - 8);
        if (std::memcmp(&bytes[pos], "fmt ", 4) == 0 && available >= 16) {
            if (Get16(body) != 1 || Get16(body + 14) != 16) return false;
            wave->channels = Get16(body + 2);
            wave->rate = static_cast<int>(Get32(body + 4));
            haveFormat = wave->channels == 1 || wave->channels == 2;
            if (!haveFormat) return false;
        } else if (std::memcmp(&bytes[pos], "data", 4) == 0 && haveFormat) {
            wave->samples.resize(available / 2);
            for (size_t i = 0; i < wave->samples.size(); ++i)
                wave->samples[i] = static_cast<int16_t>(Get16(body + 2 * i));
            return true;
        }
        pos += 8 + available + (available & 1);
    }
    return false;
}

} // namespace SfxGen
