#pragma once

// Small builders and a host for the sound tests.

#include "engine/sound/SoundHost.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace Kivo::Test {

struct FatalExitCalled {
    std::string text, title;
    int status;
};

// Records the cache folder to use; a fatal exit becomes an exception.
class TestSoundHost final : public SoundHost {
public:
    TestSoundHost() { SetSoundHost(this); }
    ~TestSoundHost() override { SetSoundHost(nullptr); }
    std::string GetSoundCacheFolder() override { return cacheFolder; }
    [[noreturn]] void FatalExit(const std::string& text, const std::string& title, int status) override {
        throw FatalExitCalled{text, title, status};
    }
    std::string cacheFolder;
};

inline std::string Le16(uint32_t value) { return {char(value & 0xFF), char((value >> 8) & 0xFF)}; }
inline std::string Le32(uint32_t value) { return Le16(value & 0xFFFF) + Le16(value >> 16); }
inline std::string Be32(uint32_t value) {
    return {char(value >> 24), char((value >> 16) & 0xFF), char((value >> 8) & 0xFF), char(value & 0xFF)};
}
inline std::string Chunk(const std::string& tag, const std::string& content) {
    return tag + Le32(static_cast<uint32_t>(content.size())) + content;
}
inline std::string FmtChunk(int channels, int rate, int bits, int formatTag = 1) {
    const int align = channels * bits / 8;
    return Chunk("fmt ", Le16(formatTag) + Le16(channels) + Le32(rate) + Le32(rate * align) + Le16(align) + Le16(bits));
}
inline std::string Riff(const std::string& chunks) { return "RIFF" + Le32(4 + chunks.size()) + "WAVE" + chunks; }

} // namespace Kivo::Test
