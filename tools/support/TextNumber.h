#pragma once

// Numbers in the generators' own text files (scores, sound recipes).

#include <cmath>
#include <cstdlib>
#include <string>

namespace TextNumber {

// The whole text as a finite decimal number ("0.5", "-3", "1e2"); false for an
// empty text, trailing characters, or infinity and NaN.
inline bool Parse(const std::string& text, double* value) {
    if (text.empty()) return false;
    char* end = nullptr;
    *value = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size() && std::isfinite(*value);
}

} // namespace TextNumber
