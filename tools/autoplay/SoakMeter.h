#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

class TGame;
namespace Kivo {
class WidgetManager;
namespace Platform {
class Window;
}
} // namespace Kivo

// The long run's watch: between the player's moves it clicks and presses keys at
// random (as a restless player would), and it follows the process's memory and the
// level's live things: carried things, particles and movers (flights and walking
// bodies). Its report is one line of figures and the verdict on the goals: memory
// grows by less than kGrowthLimit percent after the warm-up, and the live counts
// after the warm-up stay within twice their warm-up peak (and a few more).
class SoakMeter {
public:
    static constexpr int kWarmUpTicks = 5 * 60 * 100; // five minutes of game time
    static constexpr double kGrowthLimit = 5.0;        // percent
    static constexpr int kTrendTicks = 10 * 60 * 100;  // a line of figures every ten minutes
    static constexpr int kCountSlack = 10;

    explicit SoakMeter(uint32_t seed);
    static long ResidentKb();
    static long HeapKb();

    // After each update of the level: now and then a stray input, and every second the figures.
    // Clicks aim at the screen's points, which `screen` maps to the window.
    void Sample(int update, const TGame* game, Kivo::Platform::Window* window, const Kivo::WidgetManager* screen);
    std::string Report() const;
    // The goals that failed, none when the soak passed.
    std::vector<std::string> Failures() const;
    double GrowthPercent() const;
    int Updates(int levelUpdate) const { return levelUpdate; }
    // Clients served in every level the soak played.
    int Served() const { return servedBefore + servedNow; }

    long peakKb = 0, warmKb = 0, endKb = 0; // resident set
    long warmHeapKb = 0, endHeapKb = 0;    // the allocator's bytes in use
    int peakHand = 0, peakParticles = 0, peakMovers = 0;
    int endHand = 0, endParticles = 0, endMovers = 0;
    int warmHand = 0, warmParticles = 0, warmMovers = 0; // peaks within the warm-up
    int lateHand = 0, lateParticles = 0, lateMovers = 0; // peaks after it
    int extraInputs = 0, lastUpdate = 0;
    int levelsStarted = 0, levelsEnded = 0, menuReturns = 0;
    bool failed = false; // the run could not go on

private:
    std::mt19937 random;
    const TGame* servedGame = nullptr;
    int servedBefore = 0, servedNow = 0;
};
