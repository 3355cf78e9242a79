// musicprobe FILE...: decodes each music file with the music library's own
// streaming decoder and prints its length, format, peak and loop seam:
//   <file> <seconds> <rate> <channels> <peak dBFS> <seam> <nearby step>
// The seam is the step from the last frame back to the first, the nearby step
// the largest one between neighbouring frames within 8 frames of either end;
// a loop that clicks has a seam far above the steps around it. Exit 1 when a file fails to decode.

#include "engine/platform/musiclib/MusicDecoders.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>
#include "tools/support/ToolOptions.h"

const ToolOptions::Spec kOptions{"musicprobe",
                                 "usage: musicprobe FILE...\n",
                                 {},
                                 1, INT_MAX};

int main(int argc, char** argv) {
    ToolOptions::Check(argc, argv, kOptions);
    if (argc < 2) {
        std::fprintf(stderr, "usage: musicprobe FILE...\n");
        return 2;
    }
    int status = 0;
    for (int a = 1; a < argc; ++a) {
        auto decoder = KivoMusic::OpenOggDecoder(argv[a]);
        if (!decoder) {
            std::printf("%s undecodable\n", argv[a]);
            status = 1;
            continue;
        }
        const int channels = decoder->channels;
        std::vector<int16_t> samples, piece(4096 * static_cast<size_t>(channels));
        for (int got; (got = decoder->Read(piece.data(), 4096)) > 0;)
            samples.insert(samples.end(), piece.begin(), piece.begin() + got * channels);
        const size_t frames = samples.size() / static_cast<size_t>(channels);
        if (frames < 2) {
            std::printf("%s empty\n", argv[a]);
            status = 1;
            continue;
        }
        const size_t ch = static_cast<size_t>(channels);
        int peak = 0, nearbyStep = 0, seam = 0;
        for (size_t i = 0; i < samples.size(); ++i) {
            peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
            const size_t frame = i / ch;
            if (frame >= 1 && (frame <= 8 || frame + 8 >= frames))
                nearbyStep = std::max(nearbyStep, std::abs(samples[i] - samples[i - ch]));
        }
        for (int c = 0; c < channels; ++c)
            seam = std::max(seam, std::abs(samples[static_cast<size_t>(c)] - samples[(frames - 1) * ch + static_cast<size_t>(c)]));
        std::printf("%s %.3f %d %d %.2f %d %d\n", argv[a], static_cast<double>(frames) / decoder->rate, decoder->rate,
                    channels, 20 * std::log10(std::max(peak, 1) / 32768.0), seam, nearbyStep);
    }
    return status;
}
