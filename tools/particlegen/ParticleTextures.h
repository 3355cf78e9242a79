#pragma once

// The particle textures of the data set, drawn from code so they can be made
// again at any time: white or lightly coloured shapes on transparent pixels,
// tinted by each emitter's colour keys.

#include <cstdint>
#include <string>
#include <vector>

namespace ParticleGen {

struct Texture {
    std::string name; // file name without extension
    int width = 0, height = 0;
    int columns = 1, rows = 1;
    std::vector<uint32_t> pixels; // ARGB, not premultiplied
};

// Every texture, in the order docs/formats/particles.md lists them.
std::vector<Texture> MakeAllTextures();

} // namespace ParticleGen
