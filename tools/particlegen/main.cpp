// particlegen OUT_DIR [-sheet=FILE.png]: writes the particle textures of the
// data set as PNG files into OUT_DIR; with -sheet also all of them side by
// side on a grey ground, to look at.

#include <cstdio>
#include <cstring>
#include <string>

#include "engine/foundation/Common.h"
#include "engine/graphics/imagelib/ImageLib.h"
#include "tools/particlegen/ParticleTextures.h"
#include "tools/support/ToolOptions.h"

namespace {

bool Write(const std::string& path, int width, int height, const uint32_t* pixels) {
    Kivo::ImageLib::Image image(width, height);
    std::memcpy(image.GetBits(), pixels, size_t(width) * size_t(height) * 4);
    return Kivo::ImageLib::WritePNGImage(path, image);
}

} // namespace

const ToolOptions::Spec kOptions{"particlegen",
                                 "usage: particlegen OUT_DIR [-sheet=FILE.png]\n",
                                 {{"-sheet", ToolOptions::Option::Text}},
                                 1, 1};

int main(int argc, char** argv) {
    ToolOptions::Check(argc, argv, kOptions);
    if (argc < 2) {
        std::fprintf(stderr, "usage: particlegen OUT_DIR [-sheet=FILE.png]\n");
        return 2;
    }
    const std::string outDir = argv[1];
    std::string sheet;
    for (int i = 2; i < argc; ++i)
        if (std::strncmp(argv[i], "-sheet=", 7) == 0) sheet = argv[i] + 7;
    Kivo::MakeDirectories(outDir);
    const std::vector<ParticleGen::Texture> textures = ParticleGen::MakeAllTextures();
    for (const ParticleGen::Texture& t : textures) {
        const std::string path = outDir + "/" + t.name + ".png";
        if (!Write(path, t.width, t.height, t.pixels.data())) {
            std::fprintf(stderr, "particlegen: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    if (!sheet.empty()) {
        // Each texture at three times its size, on a mid grey.
        const int cell = 64 * 3 + 8;
        const int width = cell * int(textures.size()), height = cell;
        std::vector<uint32_t> pixels(size_t(width) * size_t(height), 0xFF707880);
        for (size_t i = 0; i < textures.size(); ++i) {
            const ParticleGen::Texture& t = textures[i];
            for (int y = 0; y < t.height * 3; ++y)
                for (int x = 0; x < t.width * 3; ++x) {
                    const uint32_t s = t.pixels[size_t(y / 3) * size_t(t.width) + size_t(x / 3)];
                    uint32_t& d = pixels[size_t(y + 4) * size_t(width) + size_t(int(i) * cell + 4 + x)];
                    const uint32_t a = s >> 24;
                    uint32_t out = 0xFF000000;
                    for (int shift = 0; shift < 24; shift += 8) {
                        const uint32_t sc = (s >> shift) & 255, dc = (d >> shift) & 255;
                        out |= ((sc * a + dc * (255 - a)) / 255) << shift;
                    }
                    d = out;
                }
        }
        if (!Write(sheet, width, height, pixels.data())) return 1;
    }
    return 0;
}
