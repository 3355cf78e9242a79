// Image-font descriptors and legacy metrics files from outside: read them, then
// lay out and measure text with the result at a few sizes.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/graphics/Graphics.h"
#include "engine/graphics/ImageFont.h"
#include "engine/graphics/MemoryImage.h"

namespace {

const std::string& ScratchFile() {
    static const std::string path = [] {
        char name[] = "/tmp/fuzz_font_descriptor_XXXXXX";
        const int fd = mkstemp(name);
        if (fd >= 0) close(fd);
        std::string made = name;
        static std::string removeAtExit = made;
        std::atexit([] { std::remove(removeAtExit.c_str()); });
        return made;
    }();
    return path;
}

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
    const std::string& path = ScratchFile();
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return 0;
    std::fwrite(data + 1, 1, size - 1, file);
    std::fclose(file);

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
