#pragma once

#include <cstdint>
#include <random>
#include <string>

class TGame;
namespace Kivo::Platform {
class Window;
}

// The long run's watch: between the player's moves it clicks and presses keys at
// random (as a restless player would), and it follows the process's memory and the
// level's live things: carried things, particles and movers (flights and walking
// bodies). Its report is one line of figures.
class SoakMeter {
public:
    static constexpr int kWarmUpTicks = 5 * 60 * 100; // five minutes of game time

    explicit SoakMeter(uint32_t seed);

    // After each update of the level: now and then a stray input, and every second the figures.
    void Sample(int update, const TGame* game, Kivo::Platform::Window* window);
    std::string Report() const;
    int Updates(int levelUpdate) const { return levelUpdate; }

    long peakKb = 0, warmKb = 0, endKb = 0;
    int peakHand = 0, peakParticles = 0, peakMovers = 0;
    int endHand = 0, endParticles = 0, endMovers = 0;
    int extraInputs = 0, lastUpdate = 0;

private:
    std::mt19937 random;
};
