#pragma once

#include "game/devices/FamilyManager.h"

class Stove;

// The three stoves with their zones, tabs, staff and the cook-order queue.
class Stove_manager : public FamilyManager {
public:
    Stove_manager();
    ~Stove_manager() override;

    void Init() override;
    void UpdateF(float dt) override;
    void Draw(Kivo::Graphics* g) override;

    Stove* GetStove(int n);
    // Appends n when it is not queued and the stove has room for one more burger.
    void QueueCookOrder(int n);
    // Removes stove n's order; true when there was one.
    bool TakeQueuedOrder(int n);
    // "Num" burgers, never more than the stove has places for.
    int BurgerLimit(const Stove& stove) const;
    void SetCoffeeBoost(bool on);
    void LoadStaffAnimations();
    void ClearStaffSentFlags();

    std::vector<int> queue;
    Kivo::SharedImageRef tickImage;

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
