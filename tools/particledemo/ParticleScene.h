#pragma once

// How the game uses each emitter number, and the heaviest scene it makes,
// shared by particledemo and the particle benchmark.

#include <array>

class ParticleManager;
namespace Kivo {
class Graphics;
}

namespace ParticleScene {

enum class Use { Unused, Moving, MovingWithImage, Stationary, Endless, Following };

struct EffectUse {
    Use use = Use::Unused;
    int lifetime = 0; // stationary effects
};

inline constexpr int kEmitterCount = 36;
inline constexpr int kEndlessLifetime = 999999;

// The use of emitter number 0 .. 35.
EffectUse UseOf(int number);

// Starts emitter number at (x, y) as the game would: moving kinds travel to
// (targetX, targetY), following kinds follow the two floats.
int StartAsGame(ParticleManager& manager, int number, float x, float y, float targetX, float targetY,
                const float* followX, const float* followY);

// The level end on an 800 x 600 screen: the banner's rising trail and burst, the
// three task effects, every machine working and six foods carried about.
class LevelEnd {
public:
    explicit LevelEnd(ParticleManager& manager) : manager(manager) {}
    void Start();
    // One 10 ms update: moves the carried foods, then updates the manager.
    void Update();

private:
    ParticleManager& manager;
    int ticks = 0;
    std::array<float, 6> foodX{}, foodY{};
};

// A diner floor to judge effects on: cream and soft red squares under a wooden band.
void DrawBackdrop(Kivo::Graphics& graphics, int width, int height);

} // namespace ParticleScene
