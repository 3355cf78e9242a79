#pragma once

#include <cstdint>

namespace Kivo {

// MT19937. Its exact output sequence is part of the demo format: a replay
// re-seeds it and must draw the same numbers as the recorded run.
class MersenneTwister {
public:
    static constexpr uint32_t kDefaultSeed = 4357;

    MersenneTwister() { SetSeed(kDefaultSeed); }

    // A seed of 0 is taken as the default seed.
    void SetSeed(uint32_t seed);
    // 0 .. 0x7FFFFFFF
    int Next();
    // Next() modulo range; a range of 0 gives 0.
    int Next(uint32_t range);
    // 0 .. range, both ends included.
    float NextFloat(float range);

private:
    static constexpr int kStateSize = 624;
    uint32_t Generate();

    uint32_t mState[kStateSize];
    int mIndex = kStateSize;
};

// The program's one random source.
int RandomInt();
int RandomInt(uint32_t range);
float RandomFloat(float range);
void SeedRandom(uint32_t seed);

// Marks stretches (drawing, deferred deletes) in which nothing should draw a
// random number, or a replay would drift: false opens one, true closes one.
// Returns its argument. The generator itself never looks at the count.
bool SetRandomAllowed(bool allowed);
// How many such stretches are open now.
int GetRandomDisallowedDepth();

} // namespace Kivo
