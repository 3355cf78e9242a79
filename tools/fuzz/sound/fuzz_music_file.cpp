// Feeds arbitrary bytes, as a file, to the music library's whole-file decoder:
// the Ogg Vorbis stream decoder first, then the MP3 and WAVE readers.
#include "engine/platform/musiclib/MusicDecoders.h"
#include "tools/fuzz/support/ScratchFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const KivoFuzz::ScratchFile scratch(".ogg");
    KivoMusic::PcmData pcm;
    KivoMusic::DecodeWholeFile(scratch.Write(data, size), &pcm);
    return 0;
}
