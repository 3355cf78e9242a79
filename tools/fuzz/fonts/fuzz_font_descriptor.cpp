// Image-font descriptors and legacy metrics files from outside: read them, then
// lay out and measure text with the result at a few sizes.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/graphics/Graphics.h"
#include "engine/graphics/ImageFont.h"
#include "engine/graphics/MemoryImage.h"
#include "tools/fuzz/support/ScratchFile.h"

namespace {

void Exercise(Kivo::ImageFont& font) {
    const std::string text = "The ^ff0000^quick^oldclr^ fox AVA\xe9\n";
    Kivo::Graphics measure;
    measure.SetFont(&font);
    for (int pointSize : {font.GetDefaultPointSize(), 1, 12, 40}) {
        font.SetPointSize(pointSize);
        font.StringWidth(text);
        measure.GetWordWrappedHeight(60, text);
        measure.DrawString(text, 3, 10);
    }
    font.SetScale(0.5);
    font.AddTag("bold");
    font.StringWidth(text);
    font.GetDefine("X");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static const KivoFuzz::ScratchFile scratch;
    const std::string& path = scratch.Write(data + 1, size - 1);

    if (data[0] & 1) {
        // A legacy metrics file cutting glyphs from a small image.
        Kivo::MemoryImage image(nullptr);
        image.Create(64, 8);
        Kivo::ImageFont font(&image, path);
        Exercise(font);
    } else {
        Kivo::ImageFont font(static_cast<Kivo::KivoAppBase*>(nullptr), path);
        Exercise(font);
    }
    return 0;
}
