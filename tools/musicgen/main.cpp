// musicgen SCORE OUT.mid [-passes N]: arranges a score and writes it as a
// Standard MIDI File, the form played N times (default 1).
// musicgen SCORE -frames: prints the length of one pass in frames at 44100 Hz,
// the loop length of a render.

#include "tools/musicgen/Arranger.h"
#include "tools/musicgen/MidiFile.h"
#include "tools/musicgen/Score.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include "tools/support/ToolOptions.h"

#include <vector>

const ToolOptions::Spec kOptions{"musicgen",
                                 "usage: musicgen SCORE OUT.mid [-passes N] | musicgen SCORE -frames\n",
                                 {{"-passes", ToolOptions::Option::NextNumber}, {"-frames"}},
                                 1, 2};

int main(int argc, char** argv) {
    std::vector<char*> split = ToolOptions::CheckSplit(argc, argv, kOptions);
    argc = int(split.size()) - 1;
    argv = split.data();
    const bool frames = argc == 3 && std::strcmp(argv[2], "-frames") == 0;
    int passes = 1;
    if (argc == 5 && std::strcmp(argv[3], "-passes") == 0) passes = std::atoi(argv[4]);
    if (!frames && argc != 3 && !(argc == 5 && passes >= 1 && passes <= 8)) {
        std::fprintf(stderr, "usage: musicgen SCORE OUT.mid [-passes N] | musicgen SCORE -frames\n");
        return 2;
    }
    MusicGen::Score score;
    std::string error;
    if (!MusicGen::ReadScore(argv[1], &score, &error)) {
        std::fprintf(stderr, "musicgen: %s\n", error.c_str());
        return 1;
    }
    const double passBeats = score.Beats();
    if (frames) {
        // The file's tempo is whole microseconds a beat, and so is the render's.
        const double microsPerBeat = std::round(60000000.0 / score.tempo);
        std::printf("%lld\n", static_cast<long long>(std::llround(passBeats * microsPerBeat / 1e6 * 44100.0)));
        return 0;
    }
    MusicGen::Arrangement arrangement;
    if (!MusicGen::Arrange(score, passes, &arrangement, &error)) {
        std::fprintf(stderr, "musicgen: %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    // Four bars past the last pass let the final notes and the reverb ring out in a render.
    const std::vector<uint8_t> midi = MusicGen::WriteMidi(arrangement, score.tempo, passBeats * passes + 16);
    FILE* out = std::fopen(argv[2], "wb");
    if (!out || std::fwrite(midi.data(), 1, midi.size(), out) != midi.size() || std::fclose(out) != 0) {
        std::fprintf(stderr, "musicgen: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
