// Feeds arbitrary bytes to the music library's WAVE reader (streams and samples from disk).
#include "engine/platform/musiclib/MusicDecoders.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> file(data, data + size);
    KivoMusic::PcmData pcm;
    KivoMusic::DecodeWaveBytes(file, &pcm);
    return 0;
}
