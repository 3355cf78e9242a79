#pragma once

#include <cstdint>
#include <cstring>

#include "engine/foundation/Color.h"

namespace Kivo {

// A locked surface as the software drawing routines see it: where the pixels are,
// how they are laid out, and the display's channel layout with its saturation
// tables. The masks come from the lock; bits and shifts from the display, whose
// format every surface shares.
struct SurfaceTarget {
    uint8_t* pixels = nullptr;
    int pitch = 0;    // bytes per row
    int bitCount = 0; // 16 or 32; anything else is drawn into by nobody
    int width = 0;
    int height = 0;
    uint32_t redMask = 0, greenMask = 0, blueMask = 0;
    int redBits = 0, greenBits = 0, blueBits = 0;
    int redShift = 0, greenShift = 0, blueShift = 0;
    // Entry i = min(i, channel maximum); 2 * maximum + 1 entries each.
    const int* redClamp = nullptr;
    const int* greenClamp = nullptr;
    const int* blueClamp = nullptr;
    bool rgbOrder = false; // blue mask < green mask < red mask

    bool Drawable() const { return pixels && (bitCount == 16 || bitCount == 32); }
    int PixelSize() const { return bitCount == 16 ? 2 : 4; }
    // Row y, rows placed at whole pixels of the pitch.
    uint8_t* Row(int y) const {
        const int p = PixelSize();
        return pixels + (int64_t(y) * pitch / p) * p;
    }
    int RowStep() const { return (pitch / PixelSize()) * PixelSize(); }
    bool Is565() const { return bitCount == 16 && greenMask == 0x7E0; }
    bool Is555() const { return bitCount == 16 && greenMask == 0x3E0; }
};

namespace SurfacePixel {

// Colour channels held to 0-255, so that table lookups stay inside their tables.
inline Color Clamped(const Color& c) {
    auto f = [](int v) { return v < 0 ? 0 : v > 255 ? 255 : v; };
    return Color(f(c.mRed), f(c.mGreen), f(c.mBlue), f(c.mAlpha));
}

inline uint32_t Get(const uint8_t* at, int bitCount) {
    if (bitCount == 16) {
        uint16_t w;
        std::memcpy(&w, at, 2);
        return w;
    }
    uint32_t v;
    std::memcpy(&v, at, 4);
    return v;
}

// A 16-bit pixel keeps the low half of the value.
inline void Put(uint8_t* at, int bitCount, uint32_t v) {
    if (bitCount == 16) {
        const uint16_t w = uint16_t(v);
        std::memcpy(at, &w, 2);
    } else {
        std::memcpy(at, &v, 4);
    }
}

inline constexpr uint32_t kLanes565 = 0x7E0F81F;
inline constexpr uint32_t kLanes555 = 0x3E07C1F;

// A 16-bit pixel spread into one word, green in the upper half, red and blue below.
inline uint32_t Spread(uint32_t v, uint32_t lanes) { return ((v & 0xFFFF) | (v << 16)) & lanes; }
inline uint32_t Fold(uint32_t r) { return (r >> 16) | r; }

} // namespace SurfacePixel

} // namespace Kivo
