// imgconv IN OUT.png: reads IN with the engine's reader for its extension
// (paired alpha files included) and writes the 32-bit result as PNG.

#include <cstdio>
#include <string>

#include "engine/graphics/imagelib/ImageLib.h"
#include "tools/support/ToolOptions.h"

const ToolOptions::Spec kOptions{"imgconv",
                                 "usage: imgconv IN OUT.png\n",
                                 {},
                                 2, 2};

int main(int argc, char** argv) {
    ToolOptions::Check(argc, argv, kOptions);
    if (argc != 3) {
        std::fprintf(stderr, "usage: imgconv IN OUT.png\n");
        return 2;
    }
    const std::string in = argv[1];
    const std::string out = argv[2];
    Kivo::ImageLib::LoadJ2KCodec(); // without it only JPEG 2000 files fail
    auto image = Kivo::ImageLib::GetImage(in, true);
    Kivo::ImageLib::FreeJ2KCodec();
    if (!image) {
        std::fprintf(stderr, "imgconv: no image could be read from %s\n", in.c_str());
        return 1;
    }
    if (!Kivo::ImageLib::WritePNGImage(out, *image)) {
        std::fprintf(stderr, "imgconv: could not write %s\n", out.c_str());
        return 1;
    }
    std::printf("%s: %d x %d -> %s\n", in.c_str(), image->GetWidth(), image->GetHeight(), out.c_str());
    return 0;
}
