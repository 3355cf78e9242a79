// Feeds arbitrary bytes to one image reader (chosen when the target is built)
// and touches every pixel it returns.

#include "engine/graphics/imagelib/ImageLib.h"
#include "tools/fuzz/support/ScratchFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A declared size is all a reader needs to allocate and fill a picture; a
    // small bound keeps every input cheap and still reaches each refusal.
    static const bool limited = (Kivo::ImageLib::SetImagePixelLimit(256 * 256), true);
    (void)limited;
    // The JPEG 2000 reader needs its codec library; the others ignore it.
    static const bool codec = Kivo::ImageLib::LoadJ2KCodec();
    (void)codec;
    static const KivoFuzz::ScratchFile scratch(KIVO_FUZZ_EXTENSION);
    auto image = Kivo::ImageLib::KIVO_FUZZ_READER(scratch.Write(data, size));
    if (image) {
        uint32_t sum = 0;
        const size_t count = static_cast<size_t>(image->GetWidth()) * static_cast<size_t>(image->GetHeight());
        for (size_t i = 0; i < count; ++i) sum += image->GetBits()[i];
        if (sum == 0x12345678) std::printf("%u\n", sum); // keeps the reads
    }
    return 0;
}
