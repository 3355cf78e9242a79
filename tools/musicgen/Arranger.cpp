#include "tools/musicgen/Arranger.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace MusicGen {

namespace {

// Drum keys of the General MIDI kit.
enum Drum {
    Kick = 36, SideStick = 37, Snare = 38, Clap = 39, LowTom = 45, ClosedHat = 42, PedalHat = 44,
    MidTom = 47, OpenHat = 46, HighTom = 50, Crash = 49, Ride = 51, RideBell = 53, Tambourine = 54,
    Cowbell = 56, Cabasa = 69, Shaker = 70, Claves = 75
};

struct Hit {
    double beat;  // within the bar (or two bars, for two-bar patterns)
    int key;
    int velocity;  // percent of the part's velocity
};

// One or two bars of each drum style; the pattern repeats.
const std::map<std::string, std::pair<double, std::vector<Hit>>>& DrumStyles() {
    static const std::map<std::string, std::pair<double, std::vector<Hit>>> kStyles = {
        {"swing", {4, {{0, Ride, 90}, {1, Ride, 80}, {1.5, Ride, 60}, {2, Ride, 90}, {3, Ride, 80}, {3.5, Ride, 60},
                       {1, PedalHat, 70}, {3, PedalHat, 70}, {0, Kick, 55}, {2, Kick, 45}}}},
        {"brush", {4, {{0, Snare, 35}, {0.5, Snare, 25}, {1, Snare, 55}, {1.5, Snare, 25}, {2, Snare, 35},
                       {2.5, Snare, 25}, {3, Snare, 55}, {3.5, Snare, 25}, {1, PedalHat, 60}, {3, PedalHat, 60},
                       {0, Kick, 50}, {2, Kick, 40}}}},
        {"rock", {4, {{0, Kick, 100}, {2, Kick, 95}, {2.5, Kick, 70}, {1, Snare, 95}, {3, Snare, 95},
                      {0, ClosedHat, 70}, {0.5, ClosedHat, 50}, {1, ClosedHat, 70}, {1.5, ClosedHat, 50},
                      {2, ClosedHat, 70}, {2.5, ClosedHat, 50}, {3, ClosedHat, 70}, {3.5, ClosedHat, 50}}}},
        {"surf", {4, {{0, Kick, 100}, {1.5, Kick, 70}, {2, Kick, 95}, {1, Snare, 95}, {3, Snare, 100},
                      {0, ClosedHat, 70}, {0.5, ClosedHat, 55}, {1, ClosedHat, 70}, {1.5, ClosedHat, 55},
                      {2, ClosedHat, 70}, {2.5, ClosedHat, 55}, {3, ClosedHat, 70}, {3.5, OpenHat, 60},
                      {1, Tambourine, 60}, {3, Tambourine, 60}}}},
        {"bossa", {8, {{0, Kick, 80}, {1.5, Kick, 60}, {2, Kick, 80}, {3.5, Kick, 60}, {4, Kick, 80},
                       {5.5, Kick, 60}, {6, Kick, 80}, {7.5, Kick, 60},
                       {0, SideStick, 80}, {1.5, SideStick, 75}, {3, SideStick, 80}, {5, SideStick, 80},
                       {6.5, SideStick, 75},
                       {0, Shaker, 60}, {0.5, Shaker, 40}, {1, Shaker, 60}, {1.5, Shaker, 40}, {2, Shaker, 60},
                       {2.5, Shaker, 40}, {3, Shaker, 60}, {3.5, Shaker, 40}, {4, Shaker, 60}, {4.5, Shaker, 40},
                       {5, Shaker, 60}, {5.5, Shaker, 40}, {6, Shaker, 60}, {6.5, Shaker, 40}, {7, Shaker, 60},
                       {7.5, Shaker, 40}}}},
        {"country", {4, {{0, Kick, 90}, {2, Kick, 85}, {1, Snare, 80}, {3, Snare, 85}, {0.5, Snare, 30},
                         {1.5, Snare, 30}, {2.5, Snare, 30}, {3.5, Snare, 30}, {0, ClosedHat, 50},
                         {1, ClosedHat, 50}, {2, ClosedHat, 50}, {3, ClosedHat, 50}}}},
        {"shuffle", {4, {{0, Kick, 90}, {2, Kick, 85}, {1, Snare, 85}, {3, Snare, 85}, {0, ClosedHat, 70},
                         {0.5, ClosedHat, 50}, {1, ClosedHat, 70}, {1.5, ClosedHat, 50}, {2, ClosedHat, 70},
                         {2.5, ClosedHat, 50}, {3, ClosedHat, 70}, {3.5, ClosedHat, 50}}}},
        {"march", {4, {{0, Kick, 90}, {2, Kick, 85}, {1, Snare, 80}, {3, Snare, 80}, {3.5, Snare, 50},
                       {0, Cowbell, 35}, {2, Cowbell, 35}, {1, Clap, 40}, {3, Clap, 40}}}},
        {"soft", {4, {{0, Kick, 60}, {2, Kick, 50}, {1, SideStick, 55}, {3, SideStick, 55}, {0, Shaker, 45},
                      {0.5, Shaker, 30}, {1, Shaker, 45}, {1.5, Shaker, 30}, {2, Shaker, 45}, {2.5, Shaker, 30},
                      {3, Shaker, 45}, {3.5, Shaker, 30}}}},
    };
    return kStyles;
}

// Onsets (beat within the pattern, length, velocity percent) of the chord styles.
struct Stroke {
    double beat, length;
    int velocity;
};
const std::map<std::string, std::pair<double, std::vector<Stroke>>>& ChordStyles() {
    static const std::map<std::string, std::pair<double, std::vector<Stroke>>> kStyles = {
        {"charleston", {4, {{0, 0.45, 90}, {1.5, 0.45, 75}, {3, 0.3, 60}}}},
        {"swing", {4, {{1, 0.4, 85}, {3, 0.4, 85}}}},
        {"strum", {4, {{1, 0.45, 85}, {3, 0.45, 85}}}},
        {"stabs", {4, {{0.5, 0.3, 80}, {1.5, 0.3, 70}, {2.5, 0.3, 80}, {3.5, 0.3, 70}}}},
        {"bossa", {8, {{0, 0.9, 85}, {1.5, 0.9, 75}, {3, 0.9, 80}, {4.5, 0.9, 75}, {6, 1.4, 80}}}},
        {"pad", {4, {{0, 4, 80}}}},
        {"halves", {4, {{0, 1.9, 85}, {2, 1.9, 80}}}},
    };
    return kStyles;
}

// The chord's tones stacked closest to centre (no more than four).
std::vector<int> Voicing(const Chord& chord, int centre) {
    std::vector<int> keys;
    for (int interval : chord.intervals) {
        if (keys.size() == 4) break;
        int key = chord.root + interval % 12;
        while (key < centre - 6) key += 12;
        while (key >= centre + 6) key -= 12;
        keys.push_back(key);
    }
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    return keys;
}

int BassKey(int pitchClass) {
    int key = 36 + pitchClass;  // C2..B2, the lowest keys drop below E1 never
    if (key < 40) key += 12;
    return key;
}

int Fifth(const Chord& chord) {
    for (int interval : chord.intervals)
        if (interval == 7 || interval == 6 || interval == 8) return interval;
    return 7;
}

class Builder {
public:
    Builder(const Score& score, Arrangement* out) : score(score), out(out) {}

    void Add(double beat, double length, int channel, int key, int velocity) {
        if (key < 0 || key > 127) return;
        // A tiny fixed shimmer of the velocities keeps repeated notes alive.
        seed = seed * 1103515245u + 12345u;
        const int wobble = static_cast<int>((seed >> 16) % 9) - 4;
        Event event;
        event.beat = Swing(beat);
        event.length = std::max(0.05, Swing(beat + length) - event.beat - 0.02);
        event.channel = channel;
        event.key = key;
        event.velocity = std::clamp(velocity + wobble, 1, 127);
        out->events.push_back(event);
    }

    double Swing(double beat) const {
        const double whole = std::floor(beat);
        const double fraction = beat - whole;
        const double s = score.swing;
        return whole + (fraction <= 0.5 ? fraction * 2 * s : s + (fraction - 0.5) * 2 * (1 - s));
    }

private:
    const Score& score;
    Arrangement* out;
    uint32_t seed = 20240601;
};

} // namespace

bool Arrange(const Score& score, int passes, Arrangement* arrangement, std::string* error) {
    Builder builder(score, arrangement);
    int nextChannel = 0;
    std::vector<int> channels;
    for (const Part& part : score.parts) {
        int channel = 9;
        if (part.role != Role::Drums) {
            if (nextChannel == 9) ++nextChannel;
            channel = nextChannel++;
        }
        if (channel > 15) {
            *error = "more than fifteen tuned parts";
            return false;
        }
        if (part.role == Role::Drums && !DrumStyles().count(part.style)) {
            *error = "unknown drum style '" + part.style + "'";
            return false;
        }
        if (part.role == Role::Chords && !ChordStyles().count(part.style) && part.style != "arp") {
            *error = "unknown chord style '" + part.style + "'";
            return false;
        }
        static const char* const kBass[] = {"walk", "twobeat", "bossa", "pop", "surf", "roots"};
        if (part.role == Role::Bass && std::find(std::begin(kBass), std::end(kBass), part.style) == std::end(kBass)) {
            *error = "unknown bass style '" + part.style + "'";
            return false;
        }
        channels.push_back(channel);
        arrangement->channels.push_back({channel, part.program, part.pan, part.reverb});
    }

    double offset = 0;
    for (int pass = 0; pass < passes; ++pass) {
        for (size_t s = 0; s < score.form.size(); ++s) {
            const Section& section = score.sections.at(score.form[s]);
            const Section& next = score.sections.at(score.form[(s + 1) % score.form.size()]);
            for (size_t p = 0; p < score.parts.size(); ++p) {
                const Part& part = score.parts[p];
                const int channel = channels[p];
                const int velocity = part.velocity;
                if (part.role == Role::Lead) {
                    for (const Note& note : section.melody) {
                        if (note.pitch < 0) continue;
                        const bool strong = std::fmod(note.beat, 2.0) < 1e-6;
                        builder.Add(offset + note.beat, note.length, channel, note.pitch + 12 * part.octave,
                                    velocity + (strong ? 6 : 0));
                    }
                } else if (part.role == Role::Drums) {
                    const auto& [patternBeats, hits] = DrumStyles().at(part.style);
                    for (double start = 0; start + 1e-6 < section.Beats(); start += patternBeats) {
                        const bool lastBar = start + patternBeats + 1e-6 >= section.Beats();
                        for (const Hit& hit : hits) {
                            // The section's last beat is a fill, and it opens with a crash.
                            if (lastBar && hit.beat >= patternBeats - 1) continue;
                            builder.Add(offset + start + hit.beat, 0.25, channel, hit.key, velocity * hit.velocity / 100);
                        }
                        if (start == 0) builder.Add(offset, 1, channel, Crash, velocity * 70 / 100);
                        if (lastBar) {
                            const double fill = offset + start + patternBeats - 1;
                            const int toms[] = {HighTom, MidTom, LowTom, Snare};
                            for (int i = 0; i < 4; ++i)
                                builder.Add(fill + 0.25 * i, 0.25, channel, toms[i], velocity * (60 + 10 * i) / 100);
                        }
                    }
                } else {
                    for (size_t c = 0; c < section.chords.size(); ++c) {
                        const Chord& chord = section.chords[c];
                        const Chord& following = c + 1 < section.chords.size() ? section.chords[c + 1] : next.chords.front();
                        const double at = offset + chord.beat;
                        if (part.role == Role::Chords) {
                            const std::vector<int> keys = Voicing(chord, 64 + 12 * part.octave);
                            if (part.style == "arp") {
                                static const int kOrder[] = {0, 1, 2, 3, 2, 1, 0, 2};
                                for (int i = 0; i * 0.5 + 1e-6 < chord.length; ++i) {
                                    const int index = kOrder[i % 8] % static_cast<int>(keys.size() + 1);
                                    const int key = index < static_cast<int>(keys.size()) ? keys[index] : keys[0] + 12;
                                    builder.Add(at + 0.5 * i, 0.9, channel, key, velocity * (i % 2 ? 70 : 85) / 100);
                                }
                                continue;
                            }
                            const auto& [patternBeats, strokes] = ChordStyles().at(part.style);
                            for (const Stroke& stroke : strokes) {
                                // A pattern longer than the chord plays the strokes that fall inside it.
                                const double within = std::fmod(chord.beat, patternBeats);
                                const double beat = stroke.beat - within;
                                if (beat < -1e-6 || beat + 1e-6 >= chord.length) continue;
                                const double length = std::min(stroke.length, chord.length - beat);
                                for (int key : keys) builder.Add(at + beat, length, channel, key, velocity * stroke.velocity / 100);
                            }
                        } else {
                            const int root = BassKey(chord.root);
                            const int fifth = root + Fifth(chord) - (root + Fifth(chord) > 55 ? 12 : 0);
                            const int third = root + chord.intervals[1];
                            const int target = BassKey(following.root);
                            if (part.style == "walk") {
                                const int steps = static_cast<int>(std::lround(chord.length));
                                const int line[] = {root, steps > 2 ? third : fifth, fifth,
                                                    target + (target > root ? -1 : 1)};
                                for (int i = 0; i < steps; ++i) {
                                    const int key = i == steps - 1 && steps > 1 ? line[3] : line[std::min(i, 2)];
                                    builder.Add(at + i, 0.95, channel, key, velocity * (i == 0 ? 100 : 85) / 100);
                                }
                            } else if (part.style == "twobeat" || part.style == "roots") {
                                for (double b = 0; b + 1e-6 < chord.length; b += 2) {
                                    const int key = part.style == "roots" || b == 0 ? root : fifth;
                                    builder.Add(at + b, 1.8, channel, key, velocity);
                                }
                            } else if (part.style == "bossa") {
                                for (double b = 0; b + 1e-6 < chord.length; b += 2) {
                                    builder.Add(at + b, 1.4, channel, b == 0 ? root : fifth, velocity);
                                    builder.Add(at + b + 1.5, 0.45, channel, b == 0 ? fifth : root, velocity * 80 / 100);
                                }
                            } else if (part.style == "pop") {
                                for (double b = 0; b + 1e-6 < chord.length; b += 2) {
                                    builder.Add(at + b, 0.9, channel, root, velocity);
                                    builder.Add(at + b + 1.5, 0.45, channel, root, velocity * 80 / 100);
                                }
                            } else {  // surf: driving eighths, the octave on the last one
                                for (int i = 0; i * 0.5 + 1e-6 < chord.length; ++i) {
                                    const bool last = (i + 1) * 0.5 + 1e-6 >= chord.length;
                                    builder.Add(at + 0.5 * i, 0.4, channel, last ? root + 12 : root,
                                                velocity * (i % 2 ? 75 : 95) / 100);
                                }
                            }
                        }
                    }
                }
            }
            offset += section.Beats();
        }
    }
    return true;
}

} // namespace MusicGen
