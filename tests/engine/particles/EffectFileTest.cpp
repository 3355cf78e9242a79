#include "engine/particles/EffectFile.h"

#include <gtest/gtest.h>

#include <set>

using namespace PyroParticles;

namespace {

const std::string kHeader = "kivo-particles 1\n";

TEST(EffectFileTest, ReadsTexturesAndEmittersWithTheirValues) {
    const std::string text = kHeader + "# comment\n"
                                       "texture spark data/images/particles/spark 2 3\n"
                                       "emitter 7 glitter   # trailing comment\n"
                                       "  rate 12.5\n  burst 4 0.5\n  emit_time alive\n  trail 6\n"
                                       "  shape line 30 -45\n  life 0.2 0.4\n  speed 10 20\n  direction -90 90\n"
                                       "  gravity 0 -50\n  drag 1.5\n  size 16 4 0.25\n  angle 0 90\n"
                                       "  spin -10 10\n  color 0 255 128 0\n  color 1 0 0 255\n"
                                       "  alpha 0 0\n  alpha 0.5 255\n  alpha 1 0\n  texture spark\n"
                                       "  anim loop 12\n  blend additive\nend\n"
                                       "emitter 2 empty\nend\n";
    EffectDefinition def;
    std::string error;
    ASSERT_TRUE(ParseEffectText(text, "1.pyro", def, error)) << error;
    ASSERT_EQ(def.textures.size(), 1u);
    EXPECT_EQ(def.textures[0].path, "data/images/particles/spark");
    EXPECT_EQ(def.textures[0].columns, 2);
    EXPECT_EQ(def.textures[0].rows, 3);
    ASSERT_EQ(def.emitters.size(), 2u);
    const EmitterDef& e = def.emitters[0];
    EXPECT_EQ(e.number, 7);
    EXPECT_EQ(e.name, "glitter");
    EXPECT_FLOAT_EQ(e.rate, 12.5f);
    EXPECT_EQ(e.burst, 4);
    EXPECT_FLOAT_EQ(e.burstEvery, 0.5f);
    EXPECT_LT(e.emitTime, 0);
    EXPECT_EQ(e.shape, EmitterShape::Line);
    EXPECT_FLOAT_EQ(e.shapeAngle, -45);
    EXPECT_FLOAT_EQ(e.gravityY, -50);
    EXPECT_FLOAT_EQ(e.sizeVariation, 0.25f);
    EXPECT_EQ(e.colorKeys.size(), 2u);
    EXPECT_EQ(e.alphaKeys.size(), 3u);
    EXPECT_EQ(e.texture, 0);
    EXPECT_EQ(e.animation, CelAnimation::Loop);
    EXPECT_TRUE(e.additive);
    // An empty emitter emits nothing and is white and opaque.
    const EmitterDef& empty = def.emitters[1];
    EXPECT_EQ(empty.rate, 0);
    EXPECT_EQ(empty.burst, 0);
    ASSERT_EQ(empty.colorKeys.size(), 1u);
    EXPECT_EQ(empty.colorKeys[0].red, 255);
    ASSERT_EQ(empty.alphaKeys.size(), 1u);
    EXPECT_EQ(empty.alphaKeys[0].alpha, 255);
}

TEST(EffectFileTest, BadFilesNameTheirLine) {
    const std::string tex = "texture t data/t 1 1\n";
    struct Case {
        std::string body;
        std::string error;
    };
    std::string manyEmitters, manyTextures;
    for (int i = 0; i < 257; ++i) manyEmitters += "emitter " + std::to_string(i % 256) + " e" + std::to_string(i) + "\nend\n";
    for (int i = 0; i < 65; ++i) manyTextures += "texture t" + std::to_string(i) + " data/t 1 1\n";
    const Case cases[] = {
        {"", "1.pyro:0: file is empty"},
        {"kivo-particles 2\n", "1.pyro:1: unsupported version 2"},
        {kHeader + "emitter 1 a\n  rate 5\n", "1.pyro:3: emitter 1 has no \"end\""},
        {kHeader + "emitter 1 a\nend\nemitter 1 b\nend\n", "1.pyro:4: emitter number 1 used twice"},
        {kHeader + "emitter 1 a\nend\nemitter 2 a\nend\n", "1.pyro:4: emitter name \"a\" used twice"},
        {kHeader + "emitter 256 a\nend\n", "1.pyro:2: value 256 outside 0 .. 255"},
        {kHeader + "emitter 1 a\n  rate nan\nend\n", "1.pyro:3: \"nan\" is not a number"},
        {kHeader + "emitter 1 a\n  rate 1e5\nend\n", "1.pyro:3: \"1e5\" is not a number"},
        {kHeader + "emitter 1 a\n  rate 10001\nend\n", "1.pyro:3: value 10001 outside 0 .. 10000"},
        {kHeader + "emitter 1 a\n  life 0.5 0.2\nend\n", "1.pyro:3: \"life\" minimum above its maximum"},
        {kHeader + "emitter 1 a\n  life 0\nend\n", "1.pyro:3: \"life\" takes 2 values"},
        {kHeader + "emitter 1 a\n  alpha 0.5 10\n  alpha 0.5 20\nend\n", "1.pyro:4: key times must rise"},
        {kHeader + "emitter 1 a\n  rate 1\n  rate 2\nend\n", "1.pyro:4: \"rate\" given twice"},
        {kHeader + "emitter 1 a\n  texture none\nend\n", "1.pyro:3: texture \"none\" is not declared"},
        {kHeader + "emitter 1 a\n  wobble 3\nend\n", "1.pyro:3: unknown key \"wobble\""},
        {kHeader + "end\n", "1.pyro:2: \"end\" outside an emitter"},
        {kHeader + tex + tex, "1.pyro:3: texture \"t\" declared twice"},
        {kHeader + "texture t ../secret 1 1\n", "1.pyro:2: texture path \"../secret\" must be a relative path of the data set"},
        {kHeader + "texture t /etc/t 1 1\n", "1.pyro:2: texture path \"/etc/t\" must be a relative path of the data set"},
        {kHeader + "texture t data/t 0 1\n", "1.pyro:2: value 0 outside 1 .. 16"},
        {kHeader + "emitter 1 a\n  burst 4097\nend\n", "1.pyro:3: value 4097 outside 0 .. 4096"},
        {kHeader + "emitter 1 a\n  anim loop\nend\n", "1.pyro:3: \"anim\" takes 2 values"},
        {kHeader + "emitter 1 a\n  shape star 3\nend\n", "1.pyro:3: unknown shape \"star\""},
        {kHeader + "emitter 1 a\n  rate\t5\x01\nend\n", "1.pyro:3: control character in line"},
        {kHeader + "emitter 1 a\n# " + std::string(1100, 'x') + "\nend\n", "1.pyro:3: line is longer than 1024 bytes"},
        {kHeader + manyEmitters, "1.pyro:514: more than 256 emitters"},
        {kHeader + manyTextures, "1.pyro:66: more than 64 textures"},
        {kHeader + std::string(1024 * 1024, '\n'), "1.pyro:0: file is larger than 1 MB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        EffectDefinition def;
        std::string error;
        EXPECT_FALSE(ParseEffectText(c.body, "1.pyro", def, error));
        EXPECT_EQ(error, c.error);
        EXPECT_TRUE(def.emitters.empty());
    }
}

TEST(EffectFileTest, MissingFileIsReported) {
    EffectDefinition def;
    std::string error;
    EXPECT_FALSE(ReadEffectFile("no/such/1.pyro", def, error));
    EXPECT_EQ(error, "1.pyro:0: cannot open the file");
}

TEST(EffectFileTest, TheGameFileHoldsEveryNumberTheGameStarts) {
    EffectDefinition def;
    std::string error;
    ASSERT_TRUE(ReadEffectFile(KIVO_SOURCE_DIR "/data/particles/1.pyro", def, error)) << error;
    const std::set<int> unused = {8, 16, 18, 19, 26, 27};
    std::set<int> numbers;
    for (const EmitterDef& e : def.emitters) {
        numbers.insert(e.number);
        SCOPED_TRACE(e.number);
        const bool emits = e.rate > 0 || e.burst > 0;
        EXPECT_EQ(emits, !unused.count(e.number));
    }
    for (int n = 0; n < 36; ++n) EXPECT_TRUE(numbers.count(n)) << n;
    EXPECT_EQ(def.emitters.size(), 36u);
}

} // namespace
