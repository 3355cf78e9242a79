#include "tools/autoplay/SoakMeter.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "engine/platform/EventPump.h"
#include "game/play/TGame.h"
#include "game/shell/ParticleManager.h"

namespace {

// The resident set of this process in kB, from the kernel's status file.
long ResidentKb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return 0;
}

} // namespace

SoakMeter::SoakMeter(uint32_t seed) : random(seed ^ 0x5eed5u) {}

void SoakMeter::Sample(int update, const TGame* game, Kivo::Platform::Window* window) {
    namespace Platform = Kivo::Platform;
    // About one stray input a second: a click anywhere (now and then the right button) or a key.
    if (window && std::uniform_int_distribution<int>(0, 99)(random) == 0) {
        ++extraInputs;
        const int what = std::uniform_int_distribution<int>(0, 9)(random);
        if (what < 7) {
            const int x = std::uniform_int_distribution<int>(0, 799)(random);
            const int y = std::uniform_int_distribution<int>(0, 599)(random);
            const int button = what == 6 ? 1 : 0;
            Platform::InjectMouseMove(*window, x, y);
            Platform::InjectMouseButton(*window, button, true, 1, x, y);
            Platform::InjectMouseButton(*window, button, false, 1, x, y);
        } else {
            static const int kKeys[] = {' ', 13, 'A', 'P', 9, 38, 40};
            const int key = kKeys[std::uniform_int_distribution<int>(0, 6)(random)];
            Platform::InjectKey(*window, key, true);
            Platform::InjectKey(*window, key, false);
        }
    }
    lastUpdate = update;
    if (update % 100 != 0) return;
    const long kb = ResidentKb();
    peakKb = std::max(peakKb, kb);
    endKb = kb;
    if (update <= kWarmUpTicks) warmKb = kb;
    if (!game) return;
    endHand = int(game->handObjects.size() + game->releasedHandObjects.size());
    endParticles = game->particles ? game->particles->CountParticles() : 0;
    endMovers = int(game->flights.size() + game->movingDrawList.size());
    peakHand = std::max(peakHand, endHand);
    peakParticles = std::max(peakParticles, endParticles);
    peakMovers = std::max(peakMovers, endMovers);
}

std::string SoakMeter::Report() const {
    char line[400];
    const double growth = warmKb > 0 ? 100.0 * double(endKb - warmKb) / double(warmKb) : 0.0;
    std::snprintf(line, sizeof line,
                  "soak updates=%d extra_inputs=%d rss_peak_kb=%ld rss_warm_kb=%ld rss_end_kb=%ld rss_growth=%.2f%% "
                  "hand=%d/%d particles=%d/%d movers=%d/%d (end/peak)",
                  lastUpdate, extraInputs, peakKb, warmKb, endKb, growth, endHand, peakHand, endParticles, peakParticles,
                  endMovers, peakMovers);
    return line;
}
