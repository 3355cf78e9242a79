#include "engine/foundation/MersenneTwister.h"

#include <gtest/gtest.h>

#include <random>

using namespace Kivo;

TEST(MersenneTwisterTest, ReferenceSequence) {
    SeedRandom(5489);
    EXPECT_EQ(RandomInt(), 1351727964); // 3499211612 with the top bit cleared
    // The standard library's MT19937 is an independent reference; 10000 outputs
    // cross many block refills.
    MersenneTwister generator;
    generator.SetSeed(5489);
    std::mt19937 reference(5489);
    for (int i = 0; i < 10000; ++i) ASSERT_EQ(generator.Next(), int(reference() & 0x7FFFFFFFu)) << i;
}

TEST(MersenneTwisterTest, SeedZeroIsTheDefaultSeed) {
    MersenneTwister zero, fresh, explicitDefault;
    zero.SetSeed(0);
    explicitDefault.SetSeed(4357);
    for (int i = 0; i < 700; ++i) {
        const int value = zero.Next();
        ASSERT_EQ(value, fresh.Next());
        ASSERT_EQ(value, explicitDefault.Next());
    }
}

TEST(MersenneTwisterTest, RangesAndFloats) {
    SeedRandom(1);
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(RandomInt(1), 0);
        const int die = RandomInt(6);
        ASSERT_TRUE(die >= 0 && die < 6);
        const float f = RandomFloat(1.0f);
        ASSERT_TRUE(f >= 0.0f && f <= 1.0f);
    }
    MersenneTwister a, b;
    EXPECT_EQ(a.Next(10), b.Next() % 10);
    EXPECT_EQ(a.Next(0u), 0);
}

TEST(MersenneTwisterTest, RandomAllowedNesting) {
    const int base = GetRandomDisallowedDepth();
    EXPECT_FALSE(SetRandomAllowed(false));
    EXPECT_FALSE(SetRandomAllowed(false));
    EXPECT_EQ(GetRandomDisallowedDepth(), base + 2);
    EXPECT_TRUE(SetRandomAllowed(true));
    EXPECT_TRUE(SetRandomAllowed(true));
    EXPECT_TRUE(SetRandomAllowed(true)); // never below zero
    EXPECT_EQ(GetRandomDisallowedDepth(), 0);
}
