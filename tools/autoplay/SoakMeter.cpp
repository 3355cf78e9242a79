#include "tools/autoplay/SoakMeter.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <malloc.h>

#include "engine/platform/EventPump.h"
#include "game/play/TGame.h"
#include "game/shell/ParticleManager.h"
#include "tools/support/ScriptedRun.h"

namespace {

} // namespace

// The resident set of this process in kB, from the kernel's status file.
long SoakMeter::ResidentKb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return 0;
}

namespace {

} // namespace

// The bytes the allocator has handed out and not had back, in kB: what the program
// holds, apart from the pages the allocator keeps for later.
long SoakMeter::HeapKb() {
    const struct mallinfo2 info = mallinfo2();
    return long((info.uordblks + info.hblkhd) / 1024);
}

SoakMeter::SoakMeter(uint32_t seed) : random(seed ^ 0x5eed5u) {}

void SoakMeter::Sample(int update, const TGame* game, Kivo::Platform::Window* window, const Kivo::WidgetManager* screen) {
    namespace Platform = Kivo::Platform;
    // About one stray input a second: a click anywhere (now and then the right button) or a key.
    if (window && std::uniform_int_distribution<int>(0, 99)(random) == 0) {
        ++extraInputs;
        const int what = std::uniform_int_distribution<int>(0, 9)(random);
        if (what < 7) {
            int x = std::uniform_int_distribution<int>(0, 799)(random);
            int y = std::uniform_int_distribution<int>(0, 599)(random);
            ScriptedRun::ScreenPointToWindow(x, y, *window, screen);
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
    if (game != servedGame) servedBefore += servedNow, servedNow = 0, servedGame = game;
    if (game) servedNow = game->servedClients;
    if (update % 100 != 0) return;
    const long kb = ResidentKb();
    peakKb = std::max(peakKb, kb);
    endKb = kb;
    endHeapKb = HeapKb();
    if (update <= kWarmUpTicks) warmKb = kb, warmHeapKb = endHeapKb;
    // Every ten minutes of game time a line, to tell steady growth from steps.
    if (update > 0 && update % kTrendTicks == 0)
        std::printf("soak at update %d: rss_kb=%ld heap_kb=%ld\n", update, kb, endHeapKb);
    if (!game) return;
    endHand = int(game->handObjects.size() + game->releasedHandObjects.size());
    endParticles = game->particles ? game->particles->CountParticles() : 0;
    endMovers = int(game->flights.size() + game->movingDrawList.size());
    peakHand = std::max(peakHand, endHand);
    peakParticles = std::max(peakParticles, endParticles);
    peakMovers = std::max(peakMovers, endMovers);
    const bool warm = update <= kWarmUpTicks;
    int& hand = warm ? warmHand : lateHand;
    int& particles = warm ? warmParticles : lateParticles;
    int& movers = warm ? warmMovers : lateMovers;
    hand = std::max(hand, endHand);
    particles = std::max(particles, endParticles);
    movers = std::max(movers, endMovers);
}

double SoakMeter::GrowthPercent() const {
    return warmKb > 0 ? 100.0 * double(endKb - warmKb) / double(warmKb) : 0.0;
}

std::vector<std::string> SoakMeter::Failures() const {
    std::vector<std::string> failures;
    if (failed) failures.push_back("the run stopped");
    if (lastUpdate <= kWarmUpTicks) failures.push_back("shorter than the warm-up");
    if (Served() == 0) failures.push_back("nobody was served");
    if (GrowthPercent() >= kGrowthLimit) failures.push_back("memory grew");
    auto bounded = [](int late, int warm) { return late <= 2 * warm + kCountSlack; };
    if (!bounded(lateHand, warmHand)) failures.push_back("hand objects grew");
    if (!bounded(lateParticles, warmParticles)) failures.push_back("particles grew");
    if (!bounded(lateMovers, warmMovers)) failures.push_back("movers grew");
    return failures;
}

std::string SoakMeter::Report() const {
    char line[600];
    std::snprintf(line, sizeof line,
                  "soak updates=%d served=%d levels=%d/%d menu_returns=%d extra_inputs=%d rss_peak_kb=%ld rss_warm_kb=%ld "
                  "rss_end_kb=%ld rss_growth=%.2f%% heap_warm_kb=%ld heap_end_kb=%ld hand=%d/%d particles=%d/%d movers=%d/%d (end/peak) "
                  "warm_peaks=%d/%d/%d late_peaks=%d/%d/%d",
                  lastUpdate, Served(), levelsEnded, levelsStarted, menuReturns, extraInputs, peakKb, warmKb, endKb, GrowthPercent(), warmHeapKb, endHeapKb,
                  endHand, peakHand, endParticles, peakParticles, endMovers, peakMovers, warmHand, warmParticles, warmMovers,
                  lateHand, lateParticles, lateMovers);
    std::string report = line;
    const std::vector<std::string> failures = Failures();
    if (failures.empty()) return report + "\nsoak PASS";
    report += "\nsoak FAIL:";
    for (const std::string& failure : failures) report += " " + failure + ";";
    return report;
}
