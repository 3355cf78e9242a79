#include "engine/platform/TextCodec.h"

#include <gtest/gtest.h>

using namespace Kivo::Platform;

TEST(TextCodecTest, Windows1252Table) {
    struct Case { uint8_t byte; char32_t codePoint; };
    constexpr Case kCases[] = {
        {0x41, U'A'},     {0x00, 0},        {0x7F, 0x7F},     {0x80, 0x20AC},   {0x82, 0x201A}, {0x85, 0x2026},
        {0x8A, 0x0160},   {0x8C, 0x0152},   {0x91, 0x2018},   {0x93, 0x201C},   {0x96, 0x2013}, {0x97, 0x2014},
        {0x99, 0x2122},   {0x9F, 0x0178},   {0xA0, 0x00A0},   {0xE9, 0x00E9},   {0xFF, 0x00FF},
        {0x81, 0x0081},   {0x8D, 0x008D},   {0x8F, 0x008F},   {0x90, 0x0090},   {0x9D, 0x009D}, // undefined: kept
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(int(c.byte));
        EXPECT_EQ(Cp1252ToUnicode(c.byte), c.codePoint);
        uint8_t back = 0;
        EXPECT_TRUE(UnicodeToCp1252(c.codePoint, &back));
        EXPECT_EQ(back, c.byte);
    }
    uint8_t unused;
    EXPECT_FALSE(UnicodeToCp1252(0x0080, &unused)); // the euro sign owns byte 0x80
    EXPECT_FALSE(UnicodeToCp1252(0x4E2D, &unused));
    for (int b = 0; b < 256; ++b) {
        uint8_t back = 0;
        ASSERT_TRUE(UnicodeToCp1252(Cp1252ToUnicode(uint8_t(b)), &back));
        ASSERT_EQ(back, b);
    }
}

TEST(TextCodecTest, Utf8RoundTripsAndReplacesWhatCannotBeKept) {
    const std::string cp1252 = "Caf\xe9 \x80 \x93ok\x94";
    const std::string utf8 = Cp1252ToUtf8(cp1252);
    EXPECT_EQ(utf8, "Caf\xc3\xa9 \xe2\x82\xac \xe2\x80\x9cok\xe2\x80\x9d");
    EXPECT_EQ(Utf8ToCp1252(utf8), cp1252);
    EXPECT_EQ(Utf8ToCp1252("\xe4\xb8\xad!"), "?!");
    EXPECT_EQ(Utf8ToCp1252("\xf0\x9f\x98\x80", '_'), "_");
}

TEST(TextCodecTest, MalformedUtf8) {
    struct Case { const char* name; std::string bytes; std::u32string codePoints; };
    const Case kCases[] = {
        {"truncated", "a\xe2\x82", {U'a', 0xFFFD, 0xFFFD}},
        {"bad continuation", "\xc3(", {0xFFFD, U'('}},
        {"overlong", "\xc0\xaf", {0xFFFD, 0xFFFD}},
        {"overlong three", "\xe0\x80\xaf", {0xFFFD, 0xFFFD, 0xFFFD}},
        {"surrogate", "\xed\xa0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},
        {"above range", "\xf4\x90\x80\x80", {0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD}},
        {"four bytes", "\xf0\x9f\x98\x80", {0x1F600}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        std::u32string decoded;
        size_t position = 0;
        char32_t codePoint;
        while (NextUtf8(c.bytes, position, codePoint)) decoded += codePoint;
        EXPECT_EQ(decoded, c.codePoints);
    }
    std::string out;
    AppendUtf8(out, 0xD800);
    AppendUtf8(out, 0x110000);
    EXPECT_EQ(out, "\xef\xbf\xbd\xef\xbf\xbd");
}
