#include "tools/musicgen/Score.h"
#include "tools/support/TextNumber.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace MusicGen {

namespace {

// The pitch class of a leading note letter with its accidental; the letters used are counted in *used.
int PitchClass(const std::string& text, size_t* used) {
    static const int kClass[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (text.empty() || text[0] < 'A' || text[0] > 'G') return -1;
    int pc = kClass[text[0] - 'A'];
    *used = 1;
    if (text.size() > 1 && (text[1] == '#' || text[1] == 'b')) {
        pc += text[1] == '#' ? 1 : -1;
        *used = 2;
    }
    return (pc + 12) % 12;
}

bool Near(double a, double b) { return std::abs(a - b) < 1e-6; }

} // namespace

int ParseNote(const std::string& text) {
    size_t used = 0;
    const int pc = PitchClass(text, &used);
    if (pc < 0 || used >= text.size()) return -1;
    double octave = 0;
    if (!TextNumber::Parse(text.substr(used), &octave) || octave != std::floor(octave) || octave < 0 || octave > 8) return -1;
    // The class wraps for Cb and B#; the octave counts from the letter.
    int key = 12 * (static_cast<int>(octave) + 1) + pc;
    if (text[0] == 'C' && used == 2 && text[1] == 'b') key -= 12;
    if (text[0] == 'B' && used == 2 && text[1] == '#') key += 12;
    return key;
}

bool ParseChord(const std::string& text, Chord* chord) {
    size_t used = 0;
    chord->root = PitchClass(text, &used);
    if (chord->root < 0) return false;
    static const std::map<std::string, std::vector<int>> kQualities = {
        {"", {0, 4, 7}},          {"m", {0, 3, 7}},          {"7", {0, 4, 7, 10}},
        {"maj7", {0, 4, 7, 11}},  {"m7", {0, 3, 7, 10}},     {"6", {0, 4, 7, 9}},
        {"m6", {0, 3, 7, 9}},     {"9", {0, 4, 7, 10, 14}},  {"sus4", {0, 5, 7}},
        {"dim", {0, 3, 6, 9}},    {"m7b5", {0, 3, 6, 10}},   {"add9", {0, 4, 7, 14}},
        {"aug", {0, 4, 8}}};
    const auto found = kQualities.find(text.substr(used));
    if (found == kQualities.end()) return false;
    chord->intervals = found->second;
    return true;
}

double Score::Beats() const {
    double beats = 0;
    for (const std::string& name : form) beats += sections.at(name).Beats();
    return beats;
}

bool ReadScore(const std::string& path, Score* score, std::string* error) {
    std::ifstream in(path);
    if (!in) {
        *error = path + ": cannot be read";
        return false;
    }
    std::string line, current;
    int number = 0;
    auto fail = [&](const std::string& why) {
        *error = path + ":" + std::to_string(number) + ": " + why;
        return false;
    };
    while (std::getline(in, line)) {
        ++number;
        if (const size_t hash = line.find("//"); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string word;
        if (!(words >> word)) continue;
        if (word == "tempo" || word == "swing") {
            std::string value;
            double v = 0;
            if (!(words >> value) || !TextNumber::Parse(value, &v)) return fail(word + " needs a number");
            if (word == "tempo" && (v < 30 || v > 300)) return fail("tempo out of 30..300");
            if (word == "swing" && (v < 0.5 || v > 0.75)) return fail("swing out of 0.5..0.75");
            (word == "tempo" ? score->tempo : score->swing) = v;
        } else if (word == "part") {
            Part part;
            std::string role;
            words >> role;
            static const std::map<std::string, Role> kRoles = {
                {"lead", Role::Lead}, {"chords", Role::Chords}, {"bass", Role::Bass}, {"drums", Role::Drums}};
            if (!kRoles.count(role)) return fail("unknown part '" + role + "'");
            part.role = kRoles.at(role);
            std::string pair;
            while (words >> pair) {
                const size_t equals = pair.find('=');
                if (equals == std::string::npos) return fail("expected key=value, got '" + pair + "'");
                const std::string key = pair.substr(0, equals), value = pair.substr(equals + 1);
                if (key == "style") {
                    part.style = value;
                    continue;
                }
                double v = 0;
                if (!TextNumber::Parse(value, &v) || v != std::floor(v)) return fail("bad value for '" + key + "'");
                const int n = static_cast<int>(v);
                if (key == "program" && n >= 0 && n <= 127) part.program = n;
                else if (key == "vel" && n >= 1 && n <= 127) part.velocity = n;
                else if (key == "pan" && n >= 0 && n <= 127) part.pan = n;
                else if (key == "rev" && n >= 0 && n <= 127) part.reverb = n;
                else if (key == "octave" && n >= -2 && n <= 2) part.octave = n;
                else return fail("bad key or value '" + pair + "'");
            }
            score->parts.push_back(part);
        } else if (word == "section") {
            if (!(words >> current)) return fail("section needs a name");
            if (score->sections.count(current)) return fail("section " + current + " given twice");
            score->sections[current];
        } else if (word == "chords" || word == "melody") {
            if (current.empty()) return fail(word + " before the first section");
            Section& section = score->sections[current];
            if (word == "chords") {
                // Bars split by '|'; the chords of a bar share it evenly.
                std::string rest((std::istreambuf_iterator<char>(words)), std::istreambuf_iterator<char>());
                std::istringstream bars(rest);
                std::string bar;
                while (std::getline(bars, bar, '|')) {
                    std::istringstream names(bar);
                    std::vector<Chord> inBar;
                    std::string name;
                    while (names >> name) {
                        Chord chord;
                        if (!ParseChord(name, &chord)) return fail("bad chord '" + name + "'");
                        inBar.push_back(chord);
                    }
                    if (inBar.empty()) continue;
                    const double start = section.Beats();
                    const double each = static_cast<double>(kBeatsPerBar) / static_cast<double>(inBar.size());
                    for (size_t i = 0; i < inBar.size(); ++i) {
                        inBar[i].beat = start + each * static_cast<double>(i);
                        inBar[i].length = each;
                        section.chords.push_back(inBar[i]);
                    }
                }
            } else {
                // Notes "E5:1" (key and beats), rests "r:2"; '|' marks a bar, which must be full.
                double beat = section.melody.empty() ? 0 : section.melody.back().beat + section.melody.back().length;
                std::string token;
                while (words >> token) {
                    if (token == "|") {
                        if (!Near(std::fmod(beat, kBeatsPerBar), 0) && !Near(std::fmod(beat, kBeatsPerBar), kBeatsPerBar))
                            return fail("bar line at beat " + std::to_string(beat) + ", inside a bar");
                        continue;
                    }
                    const size_t colon = token.find(':');
                    Note note;
                    if (colon == std::string::npos || !TextNumber::Parse(token.substr(colon + 1), &note.length) ||
                        note.length <= 0)
                        return fail("bad note '" + token + "'");
                    const std::string key = token.substr(0, colon);
                    note.pitch = key == "r" ? -1 : ParseNote(key);
                    if (key != "r" && note.pitch < 0) return fail("bad note '" + token + "'");
                    note.beat = beat;
                    beat += note.length;
                    section.melody.push_back(note);
                }
            }
        } else if (word == "form") {
            std::string name;
            while (words >> name) {
                if (!score->sections.count(name)) return fail("form names unknown section " + name);
                score->form.push_back(name);
            }
        } else if (word != "title" && word != "loudness") {  // the renderer's own lines
            return fail("unknown word '" + word + "'");
        }
    }
    if (score->form.empty()) return fail("no form");
    for (const auto& [name, section] : score->sections) {
        if (section.chords.empty()) return fail("section " + name + " has no chords");
        const double melody = section.melody.empty() ? 0 : section.melody.back().beat + section.melody.back().length;
        if (!section.melody.empty() && !Near(melody, section.Beats()))
            return fail("section " + name + ": melody of " + std::to_string(melody) + " beats, chords of " +
                        std::to_string(section.Beats()));
    }
    return true;
}

} // namespace MusicGen
