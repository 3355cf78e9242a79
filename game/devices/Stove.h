#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "game/devices/CookingDevice.h"

class Stove_manager;

// One of the stove's order icons: image, position relative to the stove and
// click rectangle relative to the icon.
struct StoveIcon {
    Kivo::SharedImageRef image;
    int x = 0, y = 0;
    int clickX = 7, clickY = 7, clickWidth = 48, clickHeight = 48;
};

// Cooks patties: burger n comes from stove n. An order waits in the family's
// queue until the nearest free stove member stands at the stove; then it cooks
// and puts a burger on its next burger place.
class Stove : public CookingDevice {
public:
    explicit Stove(Stove_manager& owner) : owner(owner) {}
    ~Stove() override;

    void Init(int n);
    void Update();
    void UpdateF(float dt);
    void Draw(Kivo::Graphics* g) override;
    void LayItems() override;
    void OnClick() override;
    void OnDrop() override;
    void OnMouseOver() override;
    void PutItem(int handId) override;
    void RemoveItem(int handId) override;

    using TDevice::IsStaffed;
    // A stove member has this stove as his device (and, unless counted, is not the carried one).
    bool IsStaffed(bool countSelected);
    bool HitTest(int px, int py) const;
    void StartCooking();
    void CheckStaffArrival();
    void AssignStaff(Staff* member, int order);
    void ApplyDuration();
    int GetLevelTime(int i) const;
    int GetProvisionPrice() const;
    void RestoreHitRect(int n);
    void LoadLevelImages();
    void LoadStaffAnimations();

    Stove_manager& owner;
    std::vector<int> burgers;
    std::vector<std::pair<int, int>> burgerPlaces;
    int servedOrder = -1;
    Kivo::SharedImageRef iconGlow;
    // The patty the stove cooks, shown on the grill until it is done.
    Kivo::SharedImageRef cookingPatty;
    std::vector<std::unique_ptr<StoveIcon>> icons;
};
