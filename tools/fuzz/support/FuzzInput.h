#pragma once

// Reads a fuzz input as a stream of small values; past its end every read is 0,
// so a target never has to check lengths.

#include <cstddef>
#include <cstdint>

#include "engine/foundation/Color.h"
#include "engine/graphics/Rect.h"

namespace KivoFuzz {

class FuzzInput {
public:
    FuzzInput(const uint8_t* data, size_t size) : mData(data), mSize(size) {}
    bool Empty() const { return mPos >= mSize; }
    uint8_t Byte() { return mPos < mSize ? mData[mPos++] : 0; }
    int Small() { return int(int8_t(Byte())); } // -128 .. 127
    int Wide() { return int(int16_t(uint16_t(Byte()) | uint16_t(Byte()) << 8)); }
    float Float() { return float(Wide()) / 16.0f; }
    Kivo::Rect SmallRect() { return Kivo::Rect(Small(), Small(), Small(), Small()); }
    Kivo::Rect WideRect() { return Kivo::Rect(Wide(), Wide(), Wide(), Wide()); }
    Kivo::Color Colour() { return Kivo::Color(Byte(), Byte(), Byte(), Byte()); }

private:
    const uint8_t* mData;
    size_t mSize;
    size_t mPos = 0;
};

} // namespace KivoFuzz
