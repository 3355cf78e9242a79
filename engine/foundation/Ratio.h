#pragma once

namespace Kivo {

// A reduced fraction, such as the display's aspect ratio.
class Ratio {
public:
    int mNumerator = 1;
    int mDenominator = 1;

    Ratio() = default;
    Ratio(int numerator, int denominator) { Set(numerator, denominator); }

    // Stores both divided by their greatest common divisor. 0/0 stays 0/0.
    void Set(int numerator, int denominator);

    bool operator==(const Ratio& other) const = default;
};

} // namespace Kivo
