#include "tools/musicgen/MidiFile.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace MusicGen {

namespace {

struct TimedMessage {
    int64_t tick;
    int order;  // at one tick: set-up first, then note-offs, then note-ons
    std::vector<uint8_t> bytes;
};

void PutVarLength(std::vector<uint8_t>* out, uint32_t value) {
    uint8_t buffer[5];
    int count = 0;
    do {
        buffer[count++] = static_cast<uint8_t>(value & 0x7f);
        value >>= 7;
    } while (value != 0);
    while (count > 0) {
        --count;
        out->push_back(static_cast<uint8_t>(buffer[count] | (count > 0 ? 0x80 : 0)));
    }
}

void Put32(std::vector<uint8_t>* out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out->push_back(static_cast<uint8_t>(value >> shift));
}

int64_t Ticks(double beats) { return static_cast<int64_t>(std::llround(beats * kTicksPerBeat)); }

} // namespace

std::vector<uint8_t> WriteMidi(const Arrangement& arrangement, double tempo, double endBeat) {
    std::vector<TimedMessage> messages;
    const uint32_t microsPerBeat = static_cast<uint32_t>(std::lround(60000000.0 / tempo));
    messages.push_back({0, 0, {0xff, 0x51, 0x03, static_cast<uint8_t>(microsPerBeat >> 16),
                               static_cast<uint8_t>(microsPerBeat >> 8), static_cast<uint8_t>(microsPerBeat)}});
    for (const ChannelSetup& setup : arrangement.channels) {
        const uint8_t c = static_cast<uint8_t>(setup.channel);
        messages.push_back({0, 0, {static_cast<uint8_t>(0xc0 | c), static_cast<uint8_t>(setup.program)}});
        messages.push_back({0, 0, {static_cast<uint8_t>(0xb0 | c), 7, 100}});
        messages.push_back({0, 0, {static_cast<uint8_t>(0xb0 | c), 10, static_cast<uint8_t>(setup.pan)}});
        messages.push_back({0, 0, {static_cast<uint8_t>(0xb0 | c), 91, static_cast<uint8_t>(setup.reverb)}});
        messages.push_back({0, 0, {static_cast<uint8_t>(0xb0 | c), 93, 0}});
    }
    for (const Event& event : arrangement.events) {
        const uint8_t c = static_cast<uint8_t>(event.channel);
        const uint8_t key = static_cast<uint8_t>(event.key);
        messages.push_back({Ticks(event.beat), 2, {static_cast<uint8_t>(0x90 | c), key, static_cast<uint8_t>(event.velocity)}});
        messages.push_back({std::max(Ticks(event.beat) + 1, Ticks(event.beat + event.length)), 1,
                            {static_cast<uint8_t>(0x80 | c), key, 0}});
    }
    // A stable sort on (tick, order) keeps the arrangement's own order within a group.
    std::stable_sort(messages.begin(), messages.end(), [](const TimedMessage& a, const TimedMessage& b) {
        return std::tie(a.tick, a.order) < std::tie(b.tick, b.order);
    });

    std::vector<uint8_t> track;
    int64_t last = 0;
    for (const TimedMessage& message : messages) {
        PutVarLength(&track, static_cast<uint32_t>(message.tick - last));
        track.insert(track.end(), message.bytes.begin(), message.bytes.end());
        last = message.tick;
    }
    PutVarLength(&track, static_cast<uint32_t>(std::max<int64_t>(0, Ticks(endBeat) - last)));
    track.insert(track.end(), {0xff, 0x2f, 0x00});

    std::vector<uint8_t> file = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1,
                                 static_cast<uint8_t>(kTicksPerBeat >> 8), static_cast<uint8_t>(kTicksPerBeat & 0xff),
                                 'M', 'T', 'r', 'k'};
    Put32(&file, static_cast<uint32_t>(track.size()));
    file.insert(file.end(), track.begin(), track.end());
    return file;
}

} // namespace MusicGen
