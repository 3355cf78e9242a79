#pragma once

#include <cstdint>

namespace Kivo {

// The display's pixel format: for red, green and blue the mask within a display
// pixel, its number of bits and the position of its lowest bit. All 0 until a
// display mode is set.
class NativeDisplay {
public:
    int mBitsPerPixel = 0;
    uint32_t mRedMask = 0;
    uint32_t mGreenMask = 0;
    uint32_t mBlueMask = 0;
    int mRedBits = 0;
    int mGreenBits = 0;
    int mBlueBits = 0;
    int mRedShift = 0;
    int mGreenShift = 0;
    int mBlueShift = 0;

    NativeDisplay() = default;
    NativeDisplay(const NativeDisplay&) = default;
    NativeDisplay& operator=(const NativeDisplay&) = default;
    virtual ~NativeDisplay() = default;

    bool HasPixelFormat() const { return mBitsPerPixel != 0; }
    // Fills the fields for 32-bit x8r8g8b8 pixels.
    void SetFormat32();
};

} // namespace Kivo
