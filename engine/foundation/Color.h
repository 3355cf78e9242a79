#pragma once

#include <cstdint>

namespace Kivo {

// A tint, fill or text colour: four ints meant to lie in 0-255, never clamped here.
// Opaque white means "no tint" to the drawing code.
class Color {
public:
    int mRed = 0;
    int mGreen = 0;
    int mBlue = 0;
    int mAlpha = 255;

    Color() = default;
    // 0xAARRGGBB; an alpha of 0 reads as 255, so 0x00RRGGBB is opaque.
    explicit Color(int packed);
    Color(int red, int green, int blue);
    Color(int red, int green, int blue, int alpha);
    // A 32-bit pixel of the engine's images: bytes blue, green, red, alpha in memory order.
    explicit Color(const uint8_t* pixel);

    // The old "colour from a colour" form, which drops the alpha. Copies keep all
    // four channels; this conversion is asked for by name where it is meant.
    static Color Opaque(const Color& other) { return Color(other.mRed, other.mGreen, other.mBlue, 255); }

    int GetRed() const { return mRed; }
    int GetGreen() const { return mGreen; }
    int GetBlue() const { return mBlue; }
    int GetAlpha() const { return mAlpha; }

    // alpha << 24 | red << 16 | green << 8 | blue
    uint32_t ToInt() const;

    bool operator==(const Color& other) const = default;

    static const Color Black;
    static const Color White;
};

} // namespace Kivo
