#pragma once

#include <memory>
#include <vector>

#include "engine/particles/PyroParticles.h"

// The emitter instances of one particle effect, each with where it was made
// and when it last showed particles.
class EmitterGroup {
public:
    // Destroys an instance through the library.
    struct InstanceDeleter {
        void operator()(PyroParticles::IPyroParticleEmitter* instance) const { instance->Destroy(true); }
    };
    using InstancePtr = std::unique_ptr<PyroParticles::IPyroParticleEmitter, InstanceDeleter>;

    struct Item {
        float x = 0, y = 0, z = 0;
        float lastActive = 0;
        float start = 0;
        InstancePtr instance;
    };

    // budget -1: every emitter draws all its particles; 0: nothing is drawn;
    // above 0: that many particles shared by the emitters.
    EmitterGroup(int budget, int extra) : budget(budget), extra(extra) {}

    // A new instance of the named emitter of the file, or null (nothing added).
    PyroParticles::IPyroParticleEmitter* AddEmitter(PyroParticles::IPyroFile* file, const char* name, float time,
                                                    float x, float y, float z);
    // Advances every emitter's particles by one step.
    void Advance(float time, float dt);
    // Moves every emitter to its own place (time - startFactor x its start), ends its
    // step, and marks it active while it has particles.
    void Step(float time, float dt, bool emit, float startFactor);
    // Destroys the emitters that showed no particles for keep seconds.
    void Prune(float time, float keep);
    void Render();
    void Offset(float x, float y, float z);

    int GetCount() const { return int(items.size()); }
    PyroParticles::IPyroParticleEmitter* GetFirst() const { return items.empty() ? nullptr : items[0].instance.get(); }
    const std::vector<Item>& GetItems() const { return items; }

private:
    std::vector<Item> items;
    int budget;
    int extra;
};
