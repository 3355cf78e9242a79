#pragma once

#include <memory>
#include <vector>

#include "game/devices/TDevice.h"
#include "game/devices/LevelPart.h"

// A decorative item of the dining room (a plant, the jukebox): one picture of the
// stage's articles folder at its place, nothing to click.
class InterierTable : public TDevice {
public:
    // Takes the n-th item of the settings.
    void Init(int n);
    void Draw(Kivo::Graphics* g) override;
};

// The decorative items of the settings, in file order.
class InterierTableList : public LevelPart {
public:
    ~InterierTableList() override;
    // Builds and places every item.
    void Init() override;
    void Build();
    void Place();
    void CollectDrawables(std::vector<Object*>& list) override;
    int Count() const { return int(tables.size()); }

    std::vector<std::unique_ptr<InterierTable>> tables;
};
