#include "tools/musicgen/Score.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace MusicGen {
namespace {

TEST(Score, NoteNames) {
    const struct { const char* text; int key; } kCases[] = {
        {"C4", 60}, {"A4", 69}, {"Bb3", 58}, {"F#5", 78}, {"Cb4", 59}, {"B#3", 60}, {"C0", 12},
        {"H4", -1}, {"C", -1}, {"C9", -1}, {"c4", -1}, {"C4.5", -1}};
    for (const auto& c : kCases) EXPECT_EQ(ParseNote(c.text), c.key) << c.text;
}

TEST(Score, ChordNames) {
    const struct { const char* text; int root; std::vector<int> intervals; } kCases[] = {
        {"C", 0, {0, 4, 7}}, {"F#m7", 6, {0, 3, 7, 10}}, {"Bbmaj7", 10, {0, 4, 7, 11}},
        {"G7", 7, {0, 4, 7, 10}}, {"Em7b5", 4, {0, 3, 6, 10}}, {"Dbm6", 1, {0, 3, 7, 9}}};
    for (const auto& c : kCases) {
        Chord chord;
        ASSERT_TRUE(ParseChord(c.text, &chord)) << c.text;
        EXPECT_EQ(chord.root, c.root) << c.text;
        EXPECT_EQ(chord.intervals, c.intervals) << c.text;
    }
    Chord chord;
    EXPECT_FALSE(ParseChord("Cx", &chord));
    EXPECT_FALSE(ParseChord("", &chord));
    EXPECT_FALSE(ParseChord("m7", &chord));
}

TEST(Score, SectionsBarsAndForm) {
    Kivo::Test::TempDir dir;
    const std::string path = dir.Write("tune.score",
        "title A tune  // with a comment\n"
        "tempo 126\nswing 0.6\n"
        "part lead program=73 vel=88 octave=1\n"
        "part drums program=40 style=brush\n"
        "section A\nchords C | G7 C\n"
        "melody E5:1 G5:1 r:2 | D5:2\nmelody C5:2 |\n"
        "section B\nchords F\n"
        "form A B A\n");
    Score score;
    std::string error;
    ASSERT_TRUE(ReadScore(path, &score, &error)) << error;
    EXPECT_DOUBLE_EQ(score.tempo, 126);
    EXPECT_DOUBLE_EQ(score.swing, 0.6);
    ASSERT_EQ(score.parts.size(), 2u);
    EXPECT_EQ(score.parts[0].program, 73);
    EXPECT_EQ(score.parts[0].octave, 1);
    EXPECT_EQ(score.parts[1].role, Role::Drums);
    EXPECT_EQ(score.parts[1].style, "brush");
    const Section& a = score.sections.at("A");
    ASSERT_EQ(a.chords.size(), 3u);
    EXPECT_DOUBLE_EQ(a.chords[1].beat, 4);  // the two chords of the second bar share it
    EXPECT_DOUBLE_EQ(a.chords[1].length, 2);
    EXPECT_DOUBLE_EQ(a.chords[2].beat, 6);
    ASSERT_EQ(a.melody.size(), 5u);
    EXPECT_EQ(a.melody[2].pitch, -1);
    EXPECT_DOUBLE_EQ(a.melody[4].beat, 6);  // a second melody line goes on where the first stopped
    EXPECT_DOUBLE_EQ(score.Beats(), 8 + 4 + 8);
}

TEST(Score, MistakesNameTheLine) {
    const struct { const char* text; const char* error; } kCases[] = {
        {"section A\nchords C\nmelody C5:3 | C5:1\nform A\n", ":3: bar line at beat 3"},
        {"section A\nchords C | C\nmelody C5:4\nform A\n", "section A: melody of 4"},
        {"section A\nchords C\nform A B\n", ":3: form names unknown section B"},
        {"section A\nchords Cx\n", ":2: bad chord 'Cx'"},
        {"part horn program=1\n", ":1: unknown part 'horn'"},
        {"part lead program=200\n", ":1: bad key or value 'program=200'"},
        {"tempo 10\n", ":1: tempo out of 30..300"},
        {"melody C5:1\n", ":1: melody before the first section"},
        {"section A\nchords C\n", "no form"},
    };
    Kivo::Test::TempDir dir;
    for (const auto& c : kCases) {
        Score score;
        std::string error;
        EXPECT_FALSE(ReadScore(dir.Write("bad.score", c.text), &score, &error)) << c.text;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

} // namespace
} // namespace MusicGen
