#pragma once

// Turns a score into timed note events: the melody as written, and the
// chords, bass and drums played in their parts' styles over the chords.

#include "tools/musicgen/Score.h"

#include <cstdint>
#include <vector>

namespace MusicGen {

struct Event {
    double beat = 0;    // after swing
    double length = 0;
    int channel = 0;
    int key = 0;
    int velocity = 0;
};

struct ChannelSetup {
    int channel = 0;
    int program = 0;
    int pan = 64;
    int reverb = 40;
};

struct Arrangement {
    std::vector<ChannelSetup> channels;
    std::vector<Event> events;
};

// The form played passes times in a row; false (with a reason) for an unknown style.
bool Arrange(const Score& score, int passes, Arrangement* arrangement, std::string* error);

} // namespace MusicGen
