// vorbispack IN.wav OUT.ogg [options]: readies a recording for the game and
// encodes it as Ogg Vorbis. Same input, same options: same bytes.
//   -wrap LENGTH           a loop of LENGTH frames: what rings on past it (the
//                           tail of a render) is mixed into its start, as it
//                           sounds when the loop plays again
//   -trim                  drop the silence before and after the sound (voices)
//   -peak DB               scale so the highest sample sits at DB dBFS
//   -loudness DB           scale so the whole sound's RMS level is DB dBFS,
//                           but no higher than -peak allows (default -1 dBFS)
//   -fade MS               fade in and out over MS milliseconds
//   -quality Q             Vorbis quality, -0.1 to 1 (default 0.3)

#include "tools/sfxgen/WaveFile.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include "tools/support/ToolOptions.h"

#include <vector>

namespace {

struct Options {
    long long wrapLength = 0;
    bool trim = false;
    double peakDb = 1;      // > 0: leave the level
    double loudnessDb = 1;  // > 0: by the peak alone
    double fadeMs = 0;
    float quality = 0.3f;
};

int Usage() {
    std::fprintf(stderr, "usage: vorbispack IN.wav OUT.ogg [-wrap LENGTH] [-trim] [-peak DB] [-loudness DB] "
                         "[-fade MS] [-quality Q]\n");
    return 2;
}

bool ParseArgs(int argc, char** argv, Options* options) {
    for (int i = 3; i < argc; ++i) {
        const std::string arg = argv[i];
        auto number = [&](double* value) {
            if (i + 1 >= argc) return false;
            char* end = nullptr;
            *value = std::strtod(argv[++i], &end);
            return *end == '\0' && std::isfinite(*value);
        };
        double a = 0;
        if (arg == "-trim") {
            options->trim = true;
        } else if (arg == "-wrap") {
            if (!number(&a) || a < 1) return false;
            options->wrapLength = static_cast<long long>(a);
        } else if (arg == "-peak") {
            if (!number(&a) || a > 0) return false;
            options->peakDb = a;
        } else if (arg == "-loudness") {
            if (!number(&a) || a > 0) return false;
            options->loudnessDb = a;
        } else if (arg == "-fade") {
            if (!number(&a) || a < 0) return false;
            options->fadeMs = a;
        } else if (arg == "-quality") {
            if (!number(&a) || a < -0.1 || a > 1) return false;
            options->quality = static_cast<float>(a);
        } else {
            return false;
        }
    }
    return true;
}

// Frames whose every channel stays below -48 dBFS count as silence.
void Trim(SfxGen::WaveData* wave) {
    const size_t channels = static_cast<size_t>(wave->channels);
    const size_t frames = wave->samples.size() / channels;
    auto loud = [&](size_t frame) {
        for (size_t c = 0; c < channels; ++c)
            if (std::abs(wave->samples[frame * channels + c]) > 130) return true;
        return false;
    };
    size_t first = 0, last = frames;
    while (first < frames && !loud(first)) ++first;
    while (last > first && !loud(last - 1)) --last;
    const size_t margin = static_cast<size_t>(wave->rate / 100);  // 10 ms of air on each side
    first = first > margin ? first - margin : 0;
    last = std::min(frames, last + margin);
    wave->samples = std::vector<int16_t>(wave->samples.begin() + static_cast<long>(first * channels),
                                         wave->samples.begin() + static_cast<long>(last * channels));
}

bool Encode(const SfxGen::WaveData& wave, const std::vector<float>& samples, float quality, const char* path) {
    FILE* out = std::fopen(path, "wb");
    if (!out) return false;
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, wave.channels, wave.rate, quality) != 0) {
        std::fclose(out);
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 0x4b69766f);  // a fixed serial number keeps the bytes reproducible
    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    ogg_page page;
    bool ok = true;
    auto writePage = [&]() {
        ok = ok && std::fwrite(page.header, 1, static_cast<size_t>(page.header_len), out) == static_cast<size_t>(page.header_len);
        ok = ok && std::fwrite(page.body, 1, static_cast<size_t>(page.body_len), out) == static_cast<size_t>(page.body_len);
    };
    while (ogg_stream_flush(&stream, &page) != 0) writePage();

    const size_t channels = static_cast<size_t>(wave.channels);
    const size_t frames = samples.size() / channels;
    const size_t chunk = 4096;
    size_t done = 0;
    bool ended = false;
    while (!ended) {
        const size_t count = std::min(chunk, frames - done);
        if (count == 0) {
            vorbis_analysis_wrote(&dsp, 0);  // the end of the stream
            ended = true;
        } else {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
            for (size_t i = 0; i < count; ++i)
                for (size_t c = 0; c < channels; ++c) buffer[c][i] = samples[(done + i) * channels + c];
            vorbis_analysis_wrote(&dsp, static_cast<int>(count));
            done += count;
        }
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) writePage();
            }
        }
    }
    while (ogg_stream_flush(&stream, &page) != 0) writePage();
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return std::fclose(out) == 0 && ok;
}

} // namespace

const ToolOptions::Spec kOptions{"vorbispack",
                                 "usage: vorbispack IN.wav OUT.ogg [-wrap LENGTH] [-trim] [-peak DB] [-loudness DB] "
                         "[-fade MS] [-quality Q]\n",
                                 {{"-trim"}, {"-wrap", ToolOptions::Option::NextDecimal}, {"-peak", ToolOptions::Option::NextDecimal}, {"-loudness", ToolOptions::Option::NextDecimal}, {"-fade", ToolOptions::Option::NextDecimal}, {"-quality", ToolOptions::Option::NextDecimal}},
                                 2, 2};

int main(int argc, char** argv) {
    std::vector<char*> split = ToolOptions::CheckSplit(argc, argv, kOptions);
    argc = int(split.size()) - 1;
    argv = split.data();
    Options options;
    if (argc < 3 || !ParseArgs(argc, argv, &options)) return Usage();
    SfxGen::WaveData wave;
    if (!SfxGen::ReadWave(argv[1], &wave)) {
        std::fprintf(stderr, "vorbispack: %s: not a 16-bit PCM WAVE file\n", argv[1]);
        return 1;
    }
    const size_t channels = static_cast<size_t>(wave.channels);
    if (options.trim) Trim(&wave);
    if (wave.samples.empty()) {
        std::fprintf(stderr, "vorbispack: %s: nothing to encode\n", argv[1]);
        return 1;
    }
    std::vector<float> samples(wave.samples.size());
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<float>(wave.samples[i]) / 32768.0f;
    if (options.wrapLength > 0) {
        const size_t loop = static_cast<size_t>(options.wrapLength) * channels;
        if (loop > samples.size()) {
            std::fprintf(stderr, "vorbispack: %s: shorter than the loop\n", argv[1]);
            return 1;
        }
        for (size_t i = loop; i < samples.size(); ++i) samples[i % loop] += samples[i];
        samples.resize(loop);
    }
    float peak = 0;
    double energy = 0;
    for (float s : samples) {
        peak = std::max(peak, std::abs(s));
        energy += static_cast<double>(s) * s;
    }
    if ((options.peakDb <= 0 || options.loudnessDb <= 0) && peak > 0) {
        const double peakLimit = std::pow(10.0, (options.peakDb <= 0 ? options.peakDb : -1.0) / 20) / peak;
        double gain = peakLimit;
        if (options.loudnessDb <= 0) {
            const double rms = std::sqrt(energy / static_cast<double>(samples.size()));
            gain = std::min(peakLimit, std::pow(10.0, options.loudnessDb / 20) / rms);
        }
        for (float& s : samples) s = static_cast<float>(s * gain);
    }
    const size_t frames = samples.size() / channels;
    const size_t fade = std::min(frames / 2, static_cast<size_t>(options.fadeMs * wave.rate / 1000));
    for (size_t i = 0; i < fade; ++i) {
        const float w = static_cast<float>(i) / static_cast<float>(fade);
        for (size_t c = 0; c < channels; ++c) {
            samples[i * channels + c] *= w;
            samples[(frames - 1 - i) * channels + c] *= w;
        }
    }
    if (!Encode(wave, samples, options.quality, argv[2])) {
        std::fprintf(stderr, "vorbispack: %s: cannot write\n", argv[2]);
        return 1;
    }
    return 0;
}
