#pragma once

// The data gives times in seconds; the game counts ticks of 1/100 s. A time
// too long for an int stays the longest one instead of wrapping to a negative
// (a wrapped timer would fire at once, or never).

#include <climits>
#include <cmath>

inline int SecondsToTicks(int seconds) {
    if (seconds > INT_MAX / 100) return INT_MAX;
    if (seconds < INT_MIN / 100) return INT_MIN;
    return seconds * 100;
}

inline int SecondsToTicks(double seconds) {
    const double ticks = seconds * 100.0;
    if (std::isnan(ticks)) return 0;
    if (ticks >= double(INT_MAX)) return INT_MAX;
    if (ticks <= double(INT_MIN)) return INT_MIN;
    return static_cast<int>(ticks);
}
