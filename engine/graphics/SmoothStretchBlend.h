#pragma once

#include <cstdint>

namespace Kivo {

// The smooth stretch's blend of filtered pixels onto a row of the destination: a pixel
// of alpha A over destination d gives alpha dA + (255 - dA) * A / 255 and each channel
// ((dc * (256 - A)) >> 8) + ((sc * A) >> 8), at most 255; alpha 0 leaves d as it is.
void BlendSmoothRun(uint32_t* destination, const uint32_t* filtered, int count);

} // namespace Kivo
