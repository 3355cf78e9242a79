// mixdown OUT.wav [-volume V] [-pan P] [-pitch SEMITONES] FILE...
// Loads each sound file through the sound manager, plays them all together
// through the mixer without an audio device, and writes the mixed output as a
// 16-bit stereo WAVE file until every sound has ended.

#include "engine/platform/AudioMixer.h"
#include "engine/platform/FileSystem.h"
#include "engine/sound/DSoundManager.h"
#include "engine/sound/SoundCache.h"
#include "engine/sound/SoundInstance.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include "tools/support/ToolOptions.h"

namespace {

constexpr double kMaxPitch = 48; // four octaves either way

int Usage() {
    std::fprintf(stderr, "usage: mixdown OUT.wav [-volume V] [-pan P] [-pitch SEMITONES] FILE...\n"
                         "  V from 0 to 1, P from -10000 (left) to 10000 (right), SEMITONES from -48 to 48;\n"
                         "  FILE is .wav, .ogg or .au\n");
    return 2;
}

bool ParseNumber(const char* text, double* value) {
    char* end = nullptr;
    *value = std::strtod(text, &end);
    return end != text && *end == '\0';
}

// The manager takes names without extension and finds the format itself.
bool StripExtension(const std::string& path, std::string* name) {
    const size_t dot = path.rfind('.');
    const size_t slash = path.find_last_of("/\\");
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return false;
    std::string extension = path.substr(dot + 1);
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (extension != "wav" && extension != "ogg" && extension != "au") return false;
    *name = path.substr(0, dot);
    return true;
}

} // namespace

const ToolOptions::Spec kOptions{"mixdown",
                                 "usage: mixdown OUT.wav [-volume V] [-pan P] [-pitch SEMITONES] FILE...\n"
                         "  V from 0 to 1, P from -10000 (left) to 10000 (right), SEMITONES from -48 to 48;\n"
                         "  FILE is .wav, .ogg or .au\n",
                                 {{"-volume", ToolOptions::Option::NextDecimal}, {"-pan", ToolOptions::Option::NextDecimal}, {"-pitch", ToolOptions::Option::NextDecimal}},
                                 2, INT_MAX};

int main(int argc, char** argv) {
    std::vector<char*> split = ToolOptions::CheckSplit(argc, argv, kOptions);
    argc = int(split.size()) - 1;
    argv = split.data();
    if (argc < 3) return Usage();
    const std::string output = argv[1];
    double volume = 1.0, pan = 0.0, pitch = 0.0;
    std::vector<std::string> files;
    for (int i = 2; i < argc; ++i) {
        const std::string argument = argv[i];
        double* target = argument == "-volume" ? &volume : argument == "-pan" ? &pan : argument == "-pitch" ? &pitch : nullptr;
        if (target) {
            if (i + 1 >= argc || !ParseNumber(argv[i + 1], target)) {
                std::fprintf(stderr, "mixdown: %s needs a number\n", argument.c_str());
                return Usage();
            }
            ++i;
        } else if (argument.size() > 1 && argument[0] == '-') {
            std::fprintf(stderr, "mixdown: unknown option %s\n", argument.c_str());
            return Usage();
        } else {
            files.push_back(argument);
        }
    }
    // Written so that NaN fails every range.
    if (files.empty() || !(volume >= 0 && volume <= 1) || !(pan >= -10000 && pan <= 10000) ||
        !(pitch >= -kMaxPitch && pitch <= kMaxPitch))
        return Usage();

    Kivo::Platform::AudioMixer mixer(false);
    Kivo::DSoundManager manager(mixer, false);
    std::vector<Kivo::SoundInstance*> instances;
    for (size_t i = 0; i < files.size(); ++i) {
        std::string name;
        if (!StripExtension(files[i], &name)) {
            std::fprintf(stderr, "mixdown: %s is not a .wav, .ogg or .au file\n", files[i].c_str());
            return 1;
        }
        const auto id = static_cast<unsigned int>(i);
        if (!manager.LoadSound(id, name)) {
            const std::string why = Kivo::Platform::DescribeUnreadable(files[i]);
            std::fprintf(stderr, "mixdown: cannot load %s: %s\n", files[i].c_str(),
                         why.empty() ? "damaged, or not a sound this program reads" : why.c_str());
            return 1;
        }
        Kivo::SoundInstance* instance = manager.GetSoundInstance(id);
        if (!instance) {
            std::fprintf(stderr, "mixdown: no free channel for %s\n", files[i].c_str());
            return 1;
        }
        instance->SetVolume(volume);
        instance->SetPan(static_cast<int>(pan));
        instance->AdjustPitch(pitch);
        instances.push_back(instance);
    }
    for (Kivo::SoundInstance* instance : instances) instance->Play(false, false);

    constexpr int kBlock = 1024;
    std::vector<int16_t> mixed;
    std::vector<int16_t> block(kBlock * 2);
    auto anyPlaying = [&]() {
        for (Kivo::SoundInstance* instance : instances) {
            if (instance->IsPlaying()) return true;
        }
        return false;
    };
    while (anyPlaying()) {
        mixer.Render(block.data(), kBlock);
        mixed.insert(mixed.end(), block.begin(), block.end());
        if (mixed.size() * 2 > 0x7FFFFFF0u) {
            std::fprintf(stderr, "mixdown: output too long for a WAVE file\n");
            return 1;
        }
    }
    const Kivo::Platform::AudioFormat format{2, Kivo::Platform::kAudioOutputRate, 16};
    if (!Kivo::WritePcmWaveFile(output, format, reinterpret_cast<const uint8_t*>(mixed.data()),
                                static_cast<uint32_t>(mixed.size() * 2))) {
        std::fprintf(stderr, "mixdown: cannot write %s\n", output.c_str());
        return 1;
    }
    std::printf("%s: %zu frames from %zu sound(s)\n", output.c_str(), mixed.size() / 2, files.size());
    return 0;
}
