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

    // After each update of the run (counted over every level the soak plays); true
    // once the soak's game time is up.
    void Sample(int update, const TGame* game, Kivo::Platform::Window* window);
    std::string Report() const;
    // A level ended and the next one starts: its updates count on.
    void LevelEnded(int updates) { updatesBefore += updates; }
    int Updates(int levelUpdate) const { return updatesBefore + levelUpdate; }

    long peakKb = 0, warmKb = 0, endKb = 0;
    int peakHand = 0, peakParticles = 0, peakMovers = 0;
    int endHand = 0, endParticles = 0, endMovers = 0;
    int levels = 1, extraInputs = 0;

private:
    std::mt19937 random;
    int updatesBefore = 0;
};
