#pragma once

#include "game/devices/TDevice.h"
#include "game/devices/LevelPart.h"

// A free spot where one food can be parked; the food is picked up or swapped
// through the carried thing itself.
class FoodCenterTable : public TDevice, public LevelPart {
public:
    ~FoodCenterTable() override;

    void Init() override { Init(0); }
    void Init(int index);
    void Draw(Kivo::Graphics* g) override;
    void CollectDrawables(std::vector<Object*>& list) override { list.push_back(this); }
    void OnClick() override;
    void OnDrop() override {}
    void OnMouseOver() override;
    void PutItem(int handId) override;
    void RemoveItem(int handId) override;
    void DrawItem(Kivo::Graphics* g, int handId) override;
    void LayItems() override;
};
