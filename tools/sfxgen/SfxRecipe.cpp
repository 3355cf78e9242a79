#include "tools/sfxgen/SfxRecipe.h"
#include "tools/support/TextNumber.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace SfxGen {

namespace {

bool ParseSweep(const std::string& text, bool frequency, Sweep* sweep) {
    const size_t arrow = text.find('>');
    const std::string first = text.substr(0, arrow);
    const std::string second = arrow == std::string::npos ? first : text.substr(arrow + 1);
    if (frequency) {
        sweep->start = ParseFrequency(first);
        sweep->end = ParseFrequency(second);
        return sweep->start > 0 && sweep->end > 0;
    }
    return TextNumber::Parse(first, &sweep->start) && TextNumber::Parse(second, &sweep->end);
}

bool ParsePair(const std::string& text, double* a, double* b) {
    const size_t colon = text.find(':');
    return colon != std::string::npos && TextNumber::Parse(text.substr(0, colon), a) &&
           TextNumber::Parse(text.substr(colon + 1), b);
}

bool ParseWave(const std::string& text, Wave* wave) {
    static const struct { const char* name; Wave wave; } kWaves[] = {
        {"sine", Wave::Sine}, {"square", Wave::Square}, {"tri", Wave::Triangle},
        {"saw", Wave::Saw}, {"noise", Wave::Noise}};
    for (const auto& entry : kWaves) {
        if (text == entry.name) {
            *wave = entry.wave;
            return true;
        }
    }
    return false;
}

// Applies one key=value pair to a layer; seq and step are the note list's own keys.
bool ApplyKey(const std::string& key, const std::string& value, Layer* layer) {
    if (key == "f") return ParseSweep(value, true, &layer->frequency);
    if (key == "at") return TextNumber::Parse(value, &layer->at) && layer->at >= 0;
    if (key == "dur") return TextNumber::Parse(value, &layer->duration) && layer->duration > 0;
    if (key == "a") return TextNumber::Parse(value, &layer->attack) && layer->attack >= 0;
    if (key == "r") return TextNumber::Parse(value, &layer->release) && layer->release >= 0;
    if (key == "decay") return TextNumber::Parse(value, &layer->decay) && layer->decay >= 0;
    if (key == "amp") return TextNumber::Parse(value, &layer->amplitude);
    if (key == "fm") {
        const size_t colon = value.find(':');
        return colon != std::string::npos && TextNumber::Parse(value.substr(0, colon), &layer->fmRatio) &&
               ParseSweep(value.substr(colon + 1), false, &layer->fmIndex);
    }
    if (key == "vib") return ParsePair(value, &layer->vibratoRate, &layer->vibratoDepth);
    if (key == "trem") return ParsePair(value, &layer->tremoloRate, &layer->tremoloDepth);
    if (key == "lp") return ParseSweep(value, false, &layer->lowPass);
    if (key == "hp") return ParseSweep(value, false, &layer->highPass);
    if (key == "bp") return ParseSweep(value, false, &layer->bandPass);
    if (key == "q") return TextNumber::Parse(value, &layer->resonance) && layer->resonance > 0.1;
    return false;
}

} // namespace

double ParseFrequency(const std::string& text) {
    double hz = 0;
    if (TextNumber::Parse(text, &hz)) return hz > 0 ? hz : 0;
    static const int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (text.size() < 2 || text[0] < 'A' || text[0] > 'G') return 0;
    int semitone = kSemitone[text[0] - 'A'];
    size_t pos = 1;
    if (text[pos] == '#') semitone++, pos++;
    else if (text[pos] == 'b') semitone--, pos++;
    double octave = 0;
    if (!TextNumber::Parse(text.substr(pos), &octave) || octave != std::floor(octave)) return 0;
    const double midi = 12 * (octave + 1) + semitone;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

bool ReadRecipes(const std::string& path, std::vector<SoundRecipe>* recipes, std::string* error) {
    std::ifstream in(path);
    if (!in) {
        *error = path + ": cannot be read";
        return false;
    }
    std::string line;
    int number = 0;
    auto fail = [&](const std::string& why) {
        *error = path + ":" + std::to_string(number) + ": " + why;
        return false;
    };
    while (std::getline(in, line)) {
        ++number;
        // A comment starts at a '#' that begins a word ("F#5" is a note).
        for (size_t i = 0; i < line.size(); ++i) {
            if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) {
                line.erase(i);
                break;
            }
        }
        std::istringstream words(line);
        std::string word;
        if (!(words >> word)) continue;
        if (word == "sound") {
            SoundRecipe recipe;
            if (!(words >> recipe.id >> recipe.file)) return fail("sound needs an id and a file");
            for (const SoundRecipe& other : *recipes) {
                if (other.id == recipe.id) return fail("sound " + recipe.id + " given twice");
            }
            recipes->push_back(recipe);
            continue;
        }
        if (recipes->empty()) return fail("'" + word + "' before the first sound");
        SoundRecipe& recipe = recipes->back();
        std::string value;
        if (word == "len" || word == "loop" || word == "gain") {
            double number_value = 0;
            if (!(words >> value) || !TextNumber::Parse(value, &number_value)) return fail(word + " needs a number");
            if (word == "len") recipe.length = number_value;
            if (word == "loop") recipe.loopCrossfade = number_value;
            if (word == "gain") recipe.gainDb = number_value;
            continue;
        }
        if (word != "layer" && word != "notes") return fail("unknown word '" + word + "'");
        Layer layer;
        std::string waveName;
        if (!(words >> waveName) || !ParseWave(waveName, &layer.wave)) return fail("unknown wave '" + waveName + "'");
        std::vector<double> notes;
        double step = 0;
        while (words >> value) {
            const size_t equals = value.find('=');
            if (equals == std::string::npos) return fail("expected key=value, got '" + value + "'");
            const std::string key = value.substr(0, equals);
            const std::string text = value.substr(equals + 1);
            if (word == "notes" && key == "seq") {
                std::istringstream list(text);
                std::string note;
                while (std::getline(list, note, ',')) {
                    const double hz = ParseFrequency(note);
                    if (hz <= 0) return fail("bad note '" + note + "'");
                    notes.push_back(hz);
                }
            } else if (word == "notes" && key == "step") {
                if (!TextNumber::Parse(text, &step) || step <= 0) return fail("bad step '" + text + "'");
            } else if (!ApplyKey(key, text, &layer)) {
                return fail("bad value for '" + key + "': '" + text + "'");
            }
        }
        if (word == "layer") {
            if (layer.wave != Wave::Noise && !layer.frequency.Active()) return fail("a tone layer needs f=");
            recipe.layers.push_back(layer);
            continue;
        }
        if (notes.empty() || step <= 0) return fail("notes need seq= and step=");
        // Each note keeps the layer's ratio of end to start frequency (a shared bend).
        const double bend = layer.frequency.Active() ? layer.frequency.end / layer.frequency.start : 1.0;
        for (size_t i = 0; i < notes.size(); ++i) {
            Layer note = layer;
            note.frequency = {notes[i], notes[i] * bend};
            note.at = layer.at + step * static_cast<double>(i);
            recipe.layers.push_back(note);
        }
    }
    return true;
}

} // namespace SfxGen
