#pragma once

// The small generator each emitter instance owns (PCG-XSH-RR 32), so that one
// instance's particles never depend on what other instances draw.

#include <cstdint>

namespace PyroParticles {

class ParticleRandom {
public:
    explicit ParticleRandom(uint64_t seed = 0) : state(0) {
        Next();
        state += seed;
        Next();
    }

    uint32_t Next() {
        const uint64_t old = state;
        state = old * 6364136223846793005ULL + 1442695040888963407ULL;
        const uint32_t shifted = uint32_t(((old >> 18) ^ old) >> 27);
        const uint32_t rotation = uint32_t(old >> 59);
        return (shifted >> rotation) | (shifted << ((32 - rotation) & 31));
    }
    // 0 (included) .. 1 (excluded).
    float Unit() { return float(Next() >> 8) * (1.0f / 16777216.0f); }
    float Range(float low, float high) { return low + (high - low) * Unit(); }

private:
    uint64_t state;
};

} // namespace PyroParticles
