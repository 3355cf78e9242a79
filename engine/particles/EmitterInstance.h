#pragma once

#include <vector>

#include "engine/particles/ParticleFile.h"
#include "engine/particles/ParticleRandom.h"

namespace PyroParticles {

// One running emitter. Time is counted in ticks of the caller's dt: a particle
// is born at the tick its emission falls due and moves one step per Prepare,
// so a particle emitted late (no Move came in between) is first moved by the
// steps it missed, and the same clock gives the same particles.
class EmitterInstance final : public IPyroParticleEmitter {
public:
    EmitterInstance(const ParticleFile& file, const ParticleFile::Emitter& emitter, uint64_t seed);
    ~EmitterInstance() override = default;
    EmitterInstance(const EmitterInstance&) = delete;
    EmitterInstance& operator=(const EmitterInstance&) = delete;

    void Render(int maxParticles, int extra) override;
    void Render() override { Render(kMaxParticlesPerInstance, 0); }
    void Move(float time, float dt, float x, float y, float z, bool emit) override;
    void Prepare(float time, float dt) override;
    void EndStep() override;
    int GetNumParticles() const override { return int(particles.size()); }
    void SetOffset(float x, float y, float z) override;
    void Destroy(bool freeNow) override;

    struct Particle {
        float x, y, vx, vy;
        float angle, spin; // radians, radians per second
        float scale;
        int age, life; // ticks
        int cel;
    };
    const std::vector<Particle>& GetParticles() const { return particles; }

private:
    void Emit(int birthTick, float x, float y);
    void Step(Particle& p) const;
    int Ticks(float seconds) const;

    const ParticleFile& file;
    const EmitterDef& def;
    const ParticleFile::Emitter& look;
    ParticleRandom random;
    std::vector<Particle> particles;
    float tickLength = 0.01f; // the caller's dt, taken from its calls
    int stepsDone = 0;        // Prepare calls so far: the tick the particles stand at
    int emittedUpTo = -1;     // ticks up to this one have emitted
    bool placed = false;
    float x = 0, y = 0;
    float trailCarry = 0;
    float offsetX = 0, offsetY = 0;
};

} // namespace PyroParticles
