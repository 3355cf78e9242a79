#include "engine/foundation/Ratio.h"

namespace Kivo {

void Ratio::Set(int numerator, int denominator) {
    mNumerator = numerator;
    mDenominator = denominator;
    int a = numerator;
    int b = denominator;
    while (b != 0) {
        const int t = a % b;
        a = b;
        b = t;
    }
    if (a == 0) return; // 0/0: nothing to divide by
    mNumerator /= a;
    mDenominator /= a;
}

} // namespace Kivo
