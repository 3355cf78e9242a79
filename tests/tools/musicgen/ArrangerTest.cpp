#include "tools/musicgen/Arranger.h"
#include "tools/musicgen/MidiFile.h"

#include <gtest/gtest.h>

namespace MusicGen {
namespace {

Score OneBar(double swing) {
    Score score;
    score.swing = swing;
    Part lead;
    lead.octave = 1;
    score.parts = {lead};
    Section& a = score.sections["A"];
    Chord chord;
    ParseChord("C", &chord);
    a.chords = {chord};
    a.melody = {{0, 0.5, 60}, {0.5, 0.5, 62}, {1, 1, -1}, {2, 2, 64}};
    score.form = {"A"};
    return score;
}

TEST(Arranger, SwingMovesTheOffBeatEighth) {
    // With swing 0.6 the eighth on the off-beat starts at 0.6 of the beat and
    // the one before it lasts until then; notes on the beat stay. Rests make
    // no event; a lead part an octave up plays 12 keys higher.
    Arrangement arrangement;
    std::string error;
    ASSERT_TRUE(Arrange(OneBar(0.6), 2, &arrangement, &error)) << error;
    ASSERT_EQ(arrangement.events.size(), 6u);
    const struct { double beat, length; int key; } kExpected[] = {
        {0, 0.58, 72}, {0.6, 0.38, 74}, {2, 1.98, 76}, {4, 0.58, 72}, {4.6, 0.38, 74}, {6, 1.98, 76}};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_NEAR(arrangement.events[i].beat, kExpected[i].beat, 1e-9) << i;
        EXPECT_NEAR(arrangement.events[i].length, kExpected[i].length, 1e-9) << i;
        EXPECT_EQ(arrangement.events[i].key, kExpected[i].key) << i;
    }
}

TEST(Arranger, UnknownStylesAreRefused) {
    const struct { Role role; const char* style; const char* error; } kCases[] = {
        {Role::Drums, "polka", "unknown drum style 'polka'"},
        {Role::Chords, "comping", "unknown chord style 'comping'"},
        {Role::Bass, "slap", "unknown bass style 'slap'"}};
    for (const auto& c : kCases) {
        Score score = OneBar(0.5);
        Part part;
        part.role = c.role;
        part.style = c.style;
        score.parts.push_back(part);
        Arrangement arrangement;
        std::string error;
        EXPECT_FALSE(Arrange(score, 1, &arrangement, &error));
        EXPECT_EQ(error, c.error);
    }
}

TEST(Arranger, DrumsOnTheirOwnChannelAndChordsAroundTheMiddle) {
    Score score = OneBar(0.5);
    Part chords;
    chords.role = Role::Chords;
    chords.style = "pad";
    Part drums;
    drums.role = Role::Drums;
    drums.style = "rock";
    score.parts = {chords, drums};
    Arrangement arrangement;
    std::string error;
    ASSERT_TRUE(Arrange(score, 1, &arrangement, &error)) << error;
    ASSERT_EQ(arrangement.channels.size(), 2u);
    EXPECT_EQ(arrangement.channels[0].channel, 0);
    EXPECT_EQ(arrangement.channels[1].channel, 9);
    std::vector<int> pad;
    for (const Event& e : arrangement.events)
        if (e.channel == 0) pad.push_back(e.key);
    EXPECT_EQ(pad, (std::vector<int>{60, 64, 67}));  // C major stacked within six keys of E4
}

TEST(MidiFile, HeaderTempoAndNotes) {
    Arrangement arrangement;
    arrangement.channels = {{0, 73, 64, 40}};
    arrangement.events = {{1.0, 0.5, 0, 60, 100}};
    const std::vector<uint8_t> file = WriteMidi(arrangement, 120, 2);
    const std::vector<uint8_t> header = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0x01, 0xe0, 'M', 'T', 'r', 'k'};
    ASSERT_GT(file.size(), header.size() + 4);
    EXPECT_TRUE(std::equal(header.begin(), header.end(), file.begin()));
    const std::vector<uint8_t> track(file.begin() + 22, file.end());
    EXPECT_EQ(file[21], track.size());  // the track's length (the higher bytes are 0 here)
    // 120 beats a minute: 500000 us a beat; then the program change.
    const std::vector<uint8_t> start = {0x00, 0xff, 0x51, 0x03, 0x07, 0xa1, 0x20, 0x00, 0xc0, 73};
    EXPECT_TRUE(std::equal(start.begin(), start.end(), track.begin()));
    // The note on at beat 1 (480 ticks: 0x83 0x60), off 240 ticks later (0x81 0x70),
    // the end 240 ticks after that.
    const std::vector<uint8_t> end = {0x83, 0x60, 0x90, 60, 100, 0x81, 0x70, 0x80, 60, 0, 0x81, 0x70, 0xff, 0x2f, 0x00};
    EXPECT_TRUE(std::equal(end.begin(), end.end(), track.end() - static_cast<long>(end.size())));
}

} // namespace
} // namespace MusicGen
