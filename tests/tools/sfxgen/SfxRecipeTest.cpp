#include "tools/sfxgen/SfxRecipe.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace SfxGen {
namespace {

TEST(SfxRecipe, FrequenciesFromNotesAndNumbers) {
    const struct { const char* text; double hz; } kCases[] = {
        {"A4", 440.0}, {"A5", 880.0}, {"C4", 261.626}, {"C#5", 554.365}, {"Eb3", 155.563},
        {"300", 300.0}, {"H4", 0}, {"A", 0}, {"A4.5", 0}, {"-20", 0}};
    for (const auto& c : kCases) EXPECT_NEAR(ParseFrequency(c.text), c.hz, 0.001) << c.text;
}

TEST(SfxRecipe, NotesExpandToOneLayerEachWithTheSharedBend) {
    Kivo::Test::TempDir dir;
    const std::string path = dir.Write("book.sfx",
        "# a comment line\n"
        "sound Coin money/coin   # a trailing comment\n"
        "  len 0.5\n  loop 0.1\n  gain -3\n"
        "  notes sine seq=C5,F#5 step=0.1 f=C5>C6 dur=0.2 amp=0.5\n"
        "sound Hiss noise\n  layer noise dur=0.3 hp=2000>4000\n");
    std::vector<SoundRecipe> recipes;
    std::string error;
    ASSERT_TRUE(ReadRecipes(path, &recipes, &error)) << error;
    ASSERT_EQ(recipes.size(), 2u);
    const SoundRecipe& coin = recipes[0];
    EXPECT_EQ(coin.id, "Coin");
    EXPECT_EQ(coin.file, "money/coin");
    EXPECT_DOUBLE_EQ(coin.length, 0.5);
    EXPECT_DOUBLE_EQ(coin.loopCrossfade, 0.1);
    EXPECT_DOUBLE_EQ(coin.gainDb, -3);
    ASSERT_EQ(coin.layers.size(), 2u);
    EXPECT_NEAR(coin.layers[0].frequency.start, 523.251, 0.001);
    EXPECT_NEAR(coin.layers[0].frequency.end, 1046.502, 0.001);
    EXPECT_NEAR(coin.layers[1].frequency.start, 739.989, 0.001);  // "F#5" is a note, not a comment
    EXPECT_NEAR(coin.layers[1].frequency.end, 1479.978, 0.001);
    EXPECT_DOUBLE_EQ(coin.layers[1].at, 0.1);
    EXPECT_DOUBLE_EQ(coin.layers[1].amplitude, 0.5);
    ASSERT_EQ(recipes[1].layers.size(), 1u);
    EXPECT_EQ(recipes[1].layers[0].wave, Wave::Noise);
    EXPECT_DOUBLE_EQ(recipes[1].layers[0].highPass.end, 4000);
}

TEST(SfxRecipe, MalformedLinesNameTheLineAndTheReason) {
    const struct { const char* text; const char* error; } kCases[] = {
        {"layer sine f=A4\n", ":1: 'layer' before the first sound"},
        {"sound A a\nlayer sine dur=1\n", ":2: a tone layer needs f="},
        {"sound A a\nnotes sine seq=C5\n", ":2: notes need seq= and step="},
        {"sound A a\nsound A b\n", ":2: sound A given twice"},
        {"sound A a\nlayer sine f=Q5\n", ":2: bad value for 'f': 'Q5'"},
        {"sound A a\nlayer sine f=A4 dur=0\n", ":2: bad value for 'dur': '0'"},
        {"sound A a\nlayer buzz f=A4\n", ":2: unknown wave 'buzz'"},
        {"sound A a\nwobble 3\n", ":2: unknown word 'wobble'"},
        {"sound A\n", ":1: sound needs an id and a file"},
    };
    Kivo::Test::TempDir dir;
    for (const auto& c : kCases) {
        std::vector<SoundRecipe> recipes;
        std::string error;
        EXPECT_FALSE(ReadRecipes(dir.Write("bad.sfx", c.text), &recipes, &error)) << c.text;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
    std::vector<SoundRecipe> recipes;
    std::string error;
    EXPECT_FALSE(ReadRecipes(dir.File("absent.sfx"), &recipes, &error));
    EXPECT_NE(error.find("cannot be read"), std::string::npos);
}

} // namespace
} // namespace SfxGen
