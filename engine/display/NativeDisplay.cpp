#include "engine/display/NativeDisplay.h"

namespace Kivo {

void NativeDisplay::SetFormat32() {
    mBitsPerPixel = 32;
    mRedMask = 0xFF0000;
    mGreenMask = 0xFF00;
    mBlueMask = 0xFF;
    mRedBits = mGreenBits = mBlueBits = 8;
    mRedShift = 16;
    mGreenShift = 8;
    mBlueShift = 0;
}

} // namespace Kivo
