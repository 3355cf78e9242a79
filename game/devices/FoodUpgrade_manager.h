#pragma once

#include "game/devices/FamilyManager.h"

class FoodUpgrade;

// The three food-upgrade machines with their zones, tabs and staff; the family
// asks for staff for every placed burger that lacks its machine's layer.
class FoodUpgrade_manager : public FamilyManager {
public:
    FoodUpgrade_manager();
    ~FoodUpgrade_manager() override;

    void UpdateF(float dt) override;

    FoodUpgrade* GetMachine(int n);
    void SetCoffeeBoost(bool on);
    void LoadStaffAnimations();
    void ClearStaffSentFlags();

protected:
    std::unique_ptr<TDevice> MakeDevice() override;
    void InitDevice(int n) override;
    void LoadLevelImages(int n) override;
    const DevicePlacement& ZonePlacement(int n) const override;
    int TabOffsetX() const override;
    int TabOffsetY() const override;
    int PriceTextX() const override;
    int PriceTextY() const override;
    int PriceEntry(int level) const override;
    void UpdateDevice(int n) override;
    int HoveredFood(int n) override;
    int ProvisionPrice(int n) override;
    void StaffWork() override;
};
