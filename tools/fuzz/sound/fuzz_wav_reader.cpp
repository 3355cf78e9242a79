// Feeds arbitrary bytes to the WAVE reader (cache chunks included).
#include "engine/sound/SoundFileReader.h"
#include "engine/sound/SoundSource.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Kivo::MemorySoundSource source(data, size);
    Kivo::DecodedSound sound;
    // Every dependency is taken as unchanged, so the reader goes on past "dep " chunks.
    Kivo::ReadWavSound(source, &sound, [](const std::string&) { return uint64_t{0}; });
    return 0;
}
