#include "game/shell/EmitterGroup.h"

#include <algorithm>

using PyroParticles::IPyroParticleEmitter;

IPyroParticleEmitter* EmitterGroup::AddEmitter(PyroParticles::IPyroFile* file, const char* name, float time,
                                               float x, float y, float z) {
    if (!file) return nullptr;
    IPyroParticleEmitter* instance = file->CreateEmitter(name);
    if (!instance) return nullptr;
    items.push_back(Item{x, y, z, time, time, InstancePtr(instance)});
    return instance;
}

void EmitterGroup::Advance(float time, float dt) {
    for (Item& item : items) item.instance->Prepare(time - item.start, dt);
}

void EmitterGroup::Step(float time, float dt, bool emit, float startFactor) {
    for (Item& item : items) {
        item.instance->Move(time - startFactor * item.start, dt, item.x, item.y, item.z, emit);
        item.instance->EndStep();
        if (item.instance->GetNumParticles() > 0) item.lastActive = time;
    }
}

void EmitterGroup::Prune(float time, float keep) {
    // Every removed emitter is destroyed, also one that never showed a particle.
    std::erase_if(items, [&](const Item& item) { return !(time - item.lastActive < keep); });
}

void EmitterGroup::Render() {
    if (budget == 0) return;
    if (budget < 0) {
        for (Item& item : items) item.instance->Render();
        return;
    }
    long total = 0;
    for (const Item& item : items) total += item.instance->GetNumParticles();
    if (total == 0) return;
    for (Item& item : items)
        item.instance->Render(int(long(item.instance->GetNumParticles()) * budget / total), extra);
}

void EmitterGroup::Offset(float x, float y, float z) {
    for (Item& item : items) item.instance->SetOffset(x, y, z);
}
