// Feeds arbitrary bytes to the Ogg Vorbis sound reader (and the decoder beneath it).
#include "engine/sound/SoundFileReader.h"
#include "engine/sound/SoundSource.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Kivo::MemorySoundSource source(data, size);
    Kivo::DecodedSound sound;
    Kivo::ReadOggSound(source, &sound);
    return 0;
}
