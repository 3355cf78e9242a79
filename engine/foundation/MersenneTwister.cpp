#include "engine/foundation/MersenneTwister.h"

namespace Kivo {

namespace {
// Built on first use, so static constructors elsewhere may already draw numbers.
MersenneTwister& Global() {
    static MersenneTwister generator;
    return generator;
}
int gRandomDisallowedDepth = 0;
} // namespace

void MersenneTwister::SetSeed(uint32_t seed) {
    if (seed == 0) seed = kDefaultSeed;
    mState[0] = seed;
    for (int i = 1; i < kStateSize; ++i)
        mState[i] = 1812433253u * (mState[i - 1] ^ (mState[i - 1] >> 30)) + uint32_t(i);
    mIndex = kStateSize;
}

uint32_t MersenneTwister::Generate() {
    constexpr int kShift = 397;
    if (mIndex >= kStateSize) {
        for (int i = 0; i < kStateSize; ++i) {
            const uint32_t y = (mState[i] & 0x80000000u) | (mState[(i + 1) % kStateSize] & 0x7FFFFFFFu);
            mState[i] = mState[(i + kShift) % kStateSize] ^ (y >> 1) ^ ((y & 1u) ? 0x9908B0DFu : 0u);
        }
        mIndex = 0;
    }
    uint32_t y = mState[mIndex++];
    y ^= y >> 11;
    y ^= (y << 7) & 0x9D2C5680u;
    y ^= (y << 15) & 0xEFC60000u;
    y ^= y >> 18;
    return y;
}

int MersenneTwister::Next() { return int(Generate() & 0x7FFFFFFFu); }

int MersenneTwister::Next(uint32_t range) {
    const uint32_t value = uint32_t(Next());
    return range == 0 ? 0 : int(value % range);
}

float MersenneTwister::NextFloat(float range) { return float(double(Next()) / 2147483647.0 * double(range)); }

int RandomInt() { return Global().Next(); }
int RandomInt(uint32_t range) { return Global().Next(range); }
float RandomFloat(float range) { return Global().NextFloat(range); }
void SeedRandom(uint32_t seed) { Global().SetSeed(seed); }

bool SetRandomAllowed(bool allowed) {
    if (!allowed) ++gRandomDisallowedDepth;
    else if (gRandomDisallowedDepth > 0) --gRandomDisallowedDepth;
    return allowed;
}

int GetRandomDisallowedDepth() { return gRandomDisallowedDepth; }

} // namespace Kivo
