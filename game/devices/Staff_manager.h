#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/devices/TDevice.h"
#include "game/devices/LevelPart.h"
#include "game/devices/StaffHiring.h"

class StaffFamily;
class Staff;
class DeviceHost;

// Coordinates the level's staff. It keeps no active members: every family
// keeps its own list, and the manager works on those lists through the
// families' views. It creates the first members, hands out looks, answers a
// device with the nearest free member of its family, moves a dropped member,
// switches the coffee boost, fixes the staff level and answers hiring.
class Staff_manager : public LevelPart, public StaffHiring {
public:
    // The staff upgrade tab; never collected, so neither drawn nor clicked on screen.
    class sUpgrade : public TDevice {
    public:
        void OnClick() override;
        void OnMouseOver() override;
        Staff_manager* owner = nullptr;
    };

    explicit Staff_manager(DeviceHost& level);
    // The running level's staff manager, null when it has another.
    static Staff_manager* Current();
    ~Staff_manager() override;

    // The families in the manager's order: waiters, food-upgrade, side-dish, stove, clown.
    enum Family { kWaiters, kFoodUpgrades, kSideDishes, kStoves, kClown, kFamilyCount };
    // Views of the families; null for a family the level does not have. Not owned.
    void SetFamily(Family family, StaffFamily* view) { families[family] = view; }
    StaffFamily* GetFamily(Family family) const { return families[family]; }
    // The family of a device, kFamilyCount for none.
    Family FamilyOf(const TDevice* device) const;

    void Init() override;
    void UpdateF(float dt) override;
    // The buy window bought the staff upgrade.
    void ApplyUpgrade(int) override { RaiseUpgradeLevel(); }
    void RefreshUpgradeDisplay() override { ClearStaffOfferFlags(); }

    void CreateStaffFromCode(int count, const std::string& code) override;
    void CreateSurvivalStaff();
    void CreateRelaxStaff();
    void RestorePlacement();
    // A new member for the device; `badge` is the one he wore in the family he comes from (-1 for a
    // new hand).
    Staff* AddStaff(TDevice* device, Family family, int badge = -1);
    // The badge a new member of the family wears: `wanted` when nobody in the family wears it,
    // else the first one nobody in the level wears, else the first one nobody in the family
    // wears; -1 for the clown, who wears none.
    int PickBadge(Family family, int wanted) const;
    static int NextStaffId(const std::vector<std::unique_ptr<Staff>>& list);
    int PickLook();
    Staff* FindNearestFreeStaff(TDevice* device);
    void ReleaseStaff(TDevice* device);
    // The first member of the list at the device who is walking.
    static Staff* FindWaiterForPlace(TDevice* device, const std::vector<std::unique_ptr<Staff>>& list);
    bool IsDeviceWaiting(TDevice* device) const;
    void SelectStaff(TDevice* device);
    void SendSelectedStaff(TDevice* device);
    void Deselect();
    void ClearSelection();
    void RetireStaff(TDevice* device, Family family);
    int PlaceStartStaff(int mode);
    void SetCoffeeBoost(bool on);
    void LoadAnimations();
    // Every member of the four family lists: waiters, food-upgrade, side-dish, stove.
    std::vector<Staff*> GetAllStaff() const;
    void ApplyDeviceUpgrade();
    int CountFreeDevices() const;
    int GetHirePrice() const;
    // The hire button asks through StaffHiring.
    int GetHirePrice() override { return static_cast<const Staff_manager&>(*this).GetHirePrice(); }
    int CountFreeDevices() override { return static_cast<const Staff_manager&>(*this).CountFreeDevices(); }
    void RaiseHireCounter() override { ++hiredCount; }
    bool CanUpgrade() const;
    void RaiseUpgradeLevel();
    std::string GetEffectsText() const;
    // Before the buy window opens: the first non-empty list of stove, waiter, food-upgrade,
    // side-dish members loses its offer flags.
    void ClearStaffOfferFlags();
    // The walking speed of members by the staff level and the boost.
    float Speed() const;

    std::vector<std::unique_ptr<Staff>> retiredStaff;
    Staff* selectedStaff = nullptr;
    bool coffeeBoost = false;
    std::vector<std::unique_ptr<sUpgrade>> upgradeTabs;
    int staffLevel = 1;
    int maxStaffLevel = 3;
    Kivo::SharedImageRef staffIcon;
    // The badge on a member's chest, his own as long as there are badges enough: picked up,
    // walking, at work and moved to another family he wears the same one, and no two members
    // of one family wear the same. Null for a member of no family list.
    Kivo::Image* BadgeOf(const Staff& member) const;
    std::vector<Kivo::SharedImageRef> badges;
    int hiredCount = 0;
    DeviceHost& level; // the running level, known as its host
    std::vector<int> lookBag;

private:
    StaffFamily* families[kFamilyCount] = {};
};
