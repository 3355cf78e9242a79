#include "engine/sound/SoundCache.h"

#include "engine/platform/ExactFiles.h"
#include "engine/platform/FileSystem.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

namespace Kivo {

std::string GetSoundCachePath(const std::string& cacheFolder, const std::string& name) {
    if (cacheFolder.empty()) return {};
    if (name.size() <= 2 || name[0] == '\\' || name[0] == '/' || name[1] == ':') return {};
    // The name keeps its own folders; walk them so that ".." never climbs above the cache folder.
    std::vector<std::string> parts;
    std::string part;
    auto flush = [&]() -> bool {
        if (part == "..") {
            if (parts.empty()) return false;
            parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        part.clear();
        return true;
    };
    for (char c : name) {
        if (c == '/' || c == '\\') {
            if (!flush()) return {};
        } else {
            part += c;
        }
    }
    if (!flush() || parts.empty()) return {};
    std::string path = cacheFolder;
    for (const std::string& piece : parts) {
        if (path.back() != '/') path += '/';
        path += piece;
    }
    return path + ".wav";
}

bool GetFileWriteTime(const std::string& fileName, uint64_t* fileTime) {
    *fileTime = 0;
    Platform::FileStatus status;
    if (!Platform::GetFileStatus(Platform::ResolvePath(fileName), &status) || !status.isRegular) return false;
    // 100 ns intervals since 1601-01-01, the unit the cache files store.
    constexpr uint64_t kUnixEpochIn1601 = 116444736000000000ull;
    int64_t seconds = status.modifiedUnixNanos / 1000000000;
    int64_t nanos = status.modifiedUnixNanos % 1000000000;
    if (nanos < 0) {
        --seconds;
        nanos += 1000000000;
    }
    if (seconds < -11644473600ll) return true;  // before 1601: keep 0
    *fileTime = static_cast<uint64_t>(seconds * 10000000ll + nanos / 100) + kUnixEpochIn1601;
    return true;
}

uint64_t GetFileWriteTime(const std::string& fileName) {
    uint64_t time;
    GetFileWriteTime(fileName, &time);
    return time;
}

namespace {

void PutLe16(std::vector<uint8_t>& out, uint32_t value) {
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

void PutLe32(std::vector<uint8_t>& out, uint32_t value) {
    PutLe16(out, value & 0xFFFF);
    PutLe16(out, value >> 16);
}

void PutTag(std::vector<uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

struct FileCloser {
    void operator()(FILE* file) const { std::fclose(file); }
};

// "RIFF", its size (riffSize), "WAVE" and the 16-byte PCM "fmt " chunk.
std::vector<uint8_t> WaveHeader(const Platform::AudioFormat& format, uint32_t riffSize) {
    const uint32_t blockAlign = static_cast<uint32_t>(format.BlockAlign());
    std::vector<uint8_t> header;
    header.reserve(64); // room for what the callers add
    PutTag(header, "RIFF");
    PutLe32(header, riffSize);
    PutTag(header, "WAVE");
    PutTag(header, "fmt ");
    PutLe32(header, 16);
    PutLe16(header, 1);
    PutLe16(header, static_cast<uint32_t>(format.channels));
    PutLe32(header, static_cast<uint32_t>(format.samplesPerSecond));
    PutLe32(header, blockAlign * static_cast<uint32_t>(format.samplesPerSecond));
    PutLe16(header, blockAlign);
    PutLe16(header, static_cast<uint32_t>(format.bitsPerSample));
    return header;
}

} // namespace

bool WriteSoundCacheFile(const std::string& cachePath, const Platform::AudioFormat& format, const uint8_t* data,
                         uint32_t length, const std::string& sourceName, uint64_t sourceTime) {
    // The reader refuses longer names, so such a file would never be used.
    if (cachePath.empty() || sourceName.size() > 255) return false;
    const uint32_t n = static_cast<uint32_t>(sourceName.size());

    std::vector<uint8_t> header = WaveHeader(format, 63 + n + length);
    PutTag(header, "dep ");
    PutLe32(header, n + 10);
    PutLe16(header, n);
    header.insert(header.end(), sourceName.begin(), sourceName.end());
    PutLe32(header, static_cast<uint32_t>(sourceTime));
    PutLe32(header, static_cast<uint32_t>(sourceTime >> 32));
    PutTag(header, "xor ");
    PutLe32(header, 1);
    header.push_back(kSoundCacheScramble);
    PutTag(header, "data");
    PutLe32(header, length);

    std::error_code error;
    const std::filesystem::path path(cachePath);
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), error);
    std::unique_ptr<FILE, FileCloser> file(std::fopen(cachePath.c_str(), "wb"));
    if (!file) return false;
    // A cut-off cache file would fail to load anyway; leave none behind.
    auto fail = [&]() {
        file.reset();
        std::remove(cachePath.c_str());
        return false;
    };
    if (std::fwrite(header.data(), 1, header.size(), file.get()) != header.size()) return fail();
    // Scrambled through a small copy, so the sound's own samples are never touched.
    std::vector<uint8_t> piece;
    for (uint32_t done = 0; done < length;) {
        const uint32_t count = std::min<uint32_t>(length - done, 65536);
        piece.assign(data + done, data + done + count);
        for (uint8_t& byte : piece) byte ^= kSoundCacheScramble;
        if (std::fwrite(piece.data(), 1, count, file.get()) != count) return fail();
        done += count;
    }
    if (std::fclose(file.release()) != 0) {
        std::remove(cachePath.c_str());
        return false;
    }
    return true;
}

bool WritePcmWaveFile(const std::string& path, const Platform::AudioFormat& format, const uint8_t* data,
                      uint32_t length) {
    std::vector<uint8_t> header = WaveHeader(format, 36 + length);
    PutTag(header, "data");
    PutLe32(header, length);

    std::error_code error;
    const std::filesystem::path target(path);
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), error);
    std::unique_ptr<FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file) return false;
    const bool written = std::fwrite(header.data(), 1, header.size(), file.get()) == header.size() &&
                         (length == 0 || std::fwrite(data, 1, length, file.get()) == length);
    const bool closed = std::fclose(file.release()) == 0;
    if (!written || !closed) std::remove(path.c_str());
    return written && closed;
}

} // namespace Kivo
