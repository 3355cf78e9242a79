#include "engine/graphics/raster/TriangleSpans16.h"

#include "engine/graphics/raster/TriangleWalk.h"

namespace Kivo {

using namespace TriWalk;

void TriangleSpanFunc_555_Untextured(const TriFixedVertex* vertices, void* bits, uint32_t pitch,
                                     const TriTextureInfo*, const TriColor*) {
    AttrVertex<0> loaded[3];
    LoadVertices<Attrs::None>(vertices, loaded);
    auto nothing = [](uint16_t*, const std::array<uint32_t, 0>&) {};
    Walk<uint16_t>(loaded, bits, pitch, nothing);
}

} // namespace Kivo
