#pragma once

// A seekable byte source for the sound file readers: a file of the engine's
// file layer (archive or disk) or a block of memory (tests, fuzzing).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace Kivo {

struct PakFileHandle;

class SoundSource {
public:
    virtual ~SoundSource() = default;
    // Bytes actually read; fewer at the end.
    virtual size_t Read(void* buffer, size_t bytes) = 0;
    virtual bool Seek(uint64_t position) = 0;
    virtual uint64_t Tell() = 0;
    virtual uint64_t Size() = 0;

    uint64_t Remaining() {
        const uint64_t size = Size(), position = Tell();
        return position < size ? size - position : 0;
    }
    bool AtEnd() { return Remaining() == 0; }
};

class MemorySoundSource final : public SoundSource {
public:
    MemorySoundSource(const void* data, size_t size)
        : bytes(static_cast<const uint8_t*>(data)), size(size) {}
    size_t Read(void* buffer, size_t count) override;
    bool Seek(uint64_t target) override;
    uint64_t Tell() override { return position; }
    uint64_t Size() override { return size; }

private:
    const uint8_t* bytes;
    size_t size;
    uint64_t position = 0;
};

class PakSoundSource final : public SoundSource {
public:
    // Null when the file layer cannot open the file.
    static std::unique_ptr<PakSoundSource> Open(const std::string& fileName);
    ~PakSoundSource() override;
    PakSoundSource(const PakSoundSource&) = delete;
    PakSoundSource& operator=(const PakSoundSource&) = delete;

    size_t Read(void* buffer, size_t count) override;
    bool Seek(uint64_t target) override;
    uint64_t Tell() override;
    uint64_t Size() override { return size; }

private:
    explicit PakSoundSource(PakFileHandle* file);
    PakFileHandle* file;
    uint64_t size = 0;
};

} // namespace Kivo
