#include "engine/sound/SoundSource.h"

#include "engine/foundation/PakInterface.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace Kivo {

size_t MemorySoundSource::Read(void* buffer, size_t count) {
    if (position >= size) return 0;
    const size_t available = std::min<uint64_t>(count, size - position);
    if (available == 0) return 0; // an empty read may come with no buffer at all
    std::memcpy(buffer, bytes + position, available);
    position += available;
    return available;
}

bool MemorySoundSource::Seek(uint64_t target) {
    // Seeking past the end is allowed, as with files; reads then return nothing.
    position = target;
    return true;
}

std::unique_ptr<PakSoundSource> PakSoundSource::Open(const std::string& fileName) {
    PakFileHandle* file = PakFileOpen(fileName, "rb");
    if (!file) return nullptr;
    return std::unique_ptr<PakSoundSource>(new PakSoundSource(file));
}

PakSoundSource::PakSoundSource(PakFileHandle* handle) : file(handle) {
    PakFileSeek(file, 0, 2);
    const int end = PakFileTell(file);
    size = end > 0 ? static_cast<uint64_t>(end) : 0;
    PakFileSeek(file, 0, 0);
}

PakSoundSource::~PakSoundSource() { PakFileClose(file); }

size_t PakSoundSource::Read(void* buffer, size_t count) {
    size_t total = 0;
    auto* out = static_cast<char*>(buffer);
    // The file layer counts in ints; large reads go in pieces.
    while (total < count) {
        const int piece = static_cast<int>(std::min<size_t>(count - total, 1 << 30));
        const size_t got = PakFileRead(out + total, 1, piece, file);
        total += got;
        if (got < static_cast<size_t>(piece)) break;
    }
    return total;
}

bool PakSoundSource::Seek(uint64_t target) {
    if (target > static_cast<uint64_t>(LONG_MAX)) return false;
    return PakFileSeek(file, static_cast<long>(target), 0) == 0;
}

uint64_t PakSoundSource::Tell() {
    const int position = PakFileTell(file);
    return position > 0 ? static_cast<uint64_t>(position) : 0;
}

} // namespace Kivo
