#pragma once

// A lead sheet with arranging hints: tempo and swing, the parts (their General
// MIDI instrument and the style they play in), sections of chords and melody,
// and the form that strings the sections together.

#include <map>
#include <string>
#include <vector>

namespace MusicGen {

constexpr int kBeatsPerBar = 4;

struct Chord {
    double beat = 0;    // from the start of its section
    double length = 4;  // beats
    int root = 0;       // pitch class, 0 = C
    std::vector<int> intervals;  // semitones above the root, root included
};

struct Note {
    double beat = 0;
    double length = 1;
    int pitch = -1;  // MIDI key; -1 a rest
};

struct Section {
    std::vector<Chord> chords;
    std::vector<Note> melody;
    double Beats() const { return chords.empty() ? 0 : chords.back().beat + chords.back().length; }
};

enum class Role { Lead, Chords, Bass, Drums };

struct Part {
    Role role = Role::Lead;
    std::string style;  // how a chords, bass or drums part plays
    int program = 0;    // General MIDI program, 0-based
    int velocity = 90;
    int pan = 64;
    int reverb = 40;
    int octave = 0;     // lead: octaves above the melody
};

struct Score {
    double tempo = 120;  // beats per minute
    double swing = 0.5;  // where an off-beat eighth falls; 0.5 is straight
    std::vector<Part> parts;
    std::map<std::string, Section> sections;
    std::vector<std::string> form;
    double Beats() const;
};

bool ReadScore(const std::string& path, Score* score, std::string* error);

// "C", "F#m7", "Bbmaj7", "G7", "Dm6", "Esus4", "Bdim", "A9"; false for anything else.
bool ParseChord(const std::string& text, Chord* chord);
// "E5", "C#4", "Bb3" to a MIDI key (C4 = 60); -1 when it is not a note.
int ParseNote(const std::string& text);

} // namespace MusicGen
