#pragma once

// The recipe book of the synthesised sound effects: a plain text file of
// "sound" blocks, each a list of layers mixed into one mono sound.

#include <string>
#include <vector>

namespace SfxGen {

enum class Wave { Sine, Square, Triangle, Saw, Noise };

// A value that glides from start to end over its layer's duration.
struct Sweep {
    double start = 0;
    double end = 0;
    bool Active() const { return start > 0 || end > 0; }
};

struct Layer {
    Wave wave = Wave::Sine;
    Sweep frequency;          // Hz; a note name in the file
    double at = 0;            // start time, s
    double duration = 0.1;    // s
    double attack = 0.002;    // linear rise, s
    double release = 0.01;    // linear fall at the end, s
    double decay = 0;         // exponential time constant, s; 0 holds the level
    double amplitude = 1;
    double fmRatio = 0;       // modulator frequency / carrier frequency
    Sweep fmIndex;
    double vibratoRate = 0;   // Hz
    double vibratoDepth = 0;  // semitones
    double tremoloRate = 0;   // Hz
    double tremoloDepth = 0;  // 0..1
    Sweep lowPass, highPass, bandPass;  // Hz, 0 for none
    double resonance = 0.707;
};

struct SoundRecipe {
    std::string id;           // the sound's id in the game
    std::string file;         // file stem below the output folder
    double length = 0;        // s; 0: the end of the last layer
    double loopCrossfade = 0; // s; > 0 makes the sound loop without a seam
    double gainDb = 0;        // offset of the loudness target
    std::vector<Layer> layers;
};

// Reads a recipe book; on a malformed line returns false with the line's number and reason.
bool ReadRecipes(const std::string& path, std::vector<SoundRecipe>* recipes, std::string* error);

// A note name ("A4", "C#5", "Eb3") or a number in Hz; 0 when neither.
double ParseFrequency(const std::string& text);

} // namespace SfxGen
