#pragma once

#include "game/devices/TDevice.h"
#include "game/devices/LevelPart.h"

// The waste bin: a click while a food is carried destroys the food and opens
// the lid for a moment. The level holds it as one of its parts and draws it.
class Recycler : public TDevice, public LevelPart {
public:
    ~Recycler() override;

    void Init() override;
    void Update() override;
    void UpdateF(float dt) override;
    void Draw(Kivo::Graphics* g) override;
    void CollectDrawables(std::vector<Object*>& list) override { list.push_back(this); }
    void OnClick() override;
    void OnDrop() override {}
    void OnMouseOver() override;
    void ThrowAway();

    // The first side-dish machine: a staff member carried to the bin goes
    // there. Null while the level has none; not owned.
    TDevice* firstSideDishMachine = nullptr;
};
