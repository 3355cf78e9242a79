// Feeds arbitrary bytes to the AU reader.
#include "engine/sound/SoundFileReader.h"
#include "engine/sound/SoundSource.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Kivo::MemorySoundSource source(data, size);
    Kivo::DecodedSound sound;
    Kivo::ReadAuSound(source, &sound);
    return 0;
}
