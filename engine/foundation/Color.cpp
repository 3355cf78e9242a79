#include "engine/foundation/Color.h"

namespace Kivo {

const Color Color::Black(0, 0, 0);
const Color Color::White(255, 255, 255);

Color::Color(int packed)
    : mRed((packed >> 16) & 0xFF), mGreen((packed >> 8) & 0xFF), mBlue(packed & 0xFF),
      mAlpha((packed >> 24) & 0xFF) {
    if (mAlpha == 0) mAlpha = 255;
}

Color::Color(int red, int green, int blue) : mRed(red), mGreen(green), mBlue(blue), mAlpha(255) {}

Color::Color(int red, int green, int blue, int alpha) : mRed(red), mGreen(green), mBlue(blue), mAlpha(alpha) {}

Color::Color(const uint8_t* pixel) : mRed(pixel[2]), mGreen(pixel[1]), mBlue(pixel[0]), mAlpha(pixel[3]) {}

uint32_t Color::ToInt() const {
    return (uint32_t(mAlpha) << 24) | (uint32_t(mRed) << 16) | (uint32_t(mGreen) << 8) | uint32_t(mBlue);
}

} // namespace Kivo
