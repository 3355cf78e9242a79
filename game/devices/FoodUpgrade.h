#pragma once

#include "game/devices/CookingDevice.h"

class FoodUpgrade_manager;

// Adds one layer to a burger: machine n adds layer n. A burger lacking the
// layer calls the nearest free food-upgrade member; when he stands at the
// machine it works, then sets the layer and shows the burger again.
class FoodUpgrade : public CookingDevice {
public:
    explicit FoodUpgrade(FoodUpgrade_manager& owner) : owner(owner) {}
    ~FoodUpgrade() override;

    void Init(int n);
    void Update();
    void UpdateF(float dt);
    void Draw(Kivo::Graphics* g) override;
    void OnClick() override;
    void OnDrop() override;
    void OnMouseOver() override;
    void PutItem(int handId) override;
    void RemoveItem(int handId) override;
    bool IsIdle() override;
    void DrawItem(Kivo::Graphics* g, int handId) override;
    void LayItems() override;

    using TDevice::IsStaffed;
    bool IsStaffed(bool countSelected);
    // A side dish, or the burger already has the layer (for a request, also a tagged burger).
    bool IsLayerDone(bool forRequest);
    void RequestStaff();
    void AssignStaff(Staff* member);
    void CheckStaffArrival();
    void StartProcess();
    void ApplyDuration();
    int GetLevelTime(int i) const;
    int GetProvisionPrice() const;
    void LoadImages(int n);
    void LoadLevelImages();
    void LoadStaffAnimations();

    FoodUpgrade_manager& owner;
    int savedFoodTimer = -1;
};
