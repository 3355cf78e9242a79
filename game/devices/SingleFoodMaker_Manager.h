#pragma once

#include <vector>

#include "game/devices/FamilyManager.h"

class SingleFoodMaker;

// The side-dish machines of a level (at most three, one per kind the level
// offers), their zones, tabs and staff, and the side-dish order queue: pairs
// (machine, button), each at most once, oldest first. Each tick sends the
// nearest free side-dish member to a machine that can take a queued order.
class SingleFoodMaker_Manager : public FamilyManager {
public:
    static constexpr int kKinds = 5;

    SingleFoodMaker_Manager();
    ~SingleFoodMaker_Manager() override;

    void Init() override;
    void Update() override;
    void UpdateF(float dt) override;
    void Draw(Kivo::Graphics* g) override;
    void RefreshUpgradeDisplay() override { ApplyLevels(); }
    // Machines and their tabs, the staff from the second listing on, the zones.
    void CollectDrawables(std::vector<Object*>& list) override;

    // One digit per kind: 5 no machine, 0 absent at level 0, 1 to 3 present at that level.
    // Any other digit reads as 0, so no machine gets a level it cannot have.
    void PresenceDigits(int out[kKinds]) const;
    // Levels from the upgrade digits and the map markers; a later pass never lowers a level.
    void ApplyLevels();
    void CreateMachine();
    SingleFoodMaker* GetMachine(int n);
    void QueueOrder(int machine, int button);
    // A button's order that nobody will make now says why above its machine, with the
    // refusal sound: no side-dish member at all, or the dish before still in its slot.
    void ExplainWaitingOrder(int machine, int button);
    // A click on a machine that is not in play (its buttons included): for sale, or out of order.
    void ExplainAbsentMachineAt(int x, int y);
    // The text id of the note shown now, null when none is.
    const char* ShownNote() const { return noteTicks > 0 ? noteText : nullptr; }
    bool TakeQueuedOrder(int position);
    void ClearQueue();
    SingleFoodMaker* FindMachineForFood(int code);
    SingleFoodMaker* FindFreeMachine();
    Staff* FindStaffAt(const TDevice* machine) { return FindStaffOf(machine); }
    void MarkPresent(int n) { EnableDevice(n); }
    void SetCoffeeBoost();
    void LoadStaffAnimations();
    void ClearButtonHover();
    void ClearStaffSent();

    std::vector<int> orderMachines, orderButtons;
    Kivo::SharedImageRef tickImage;
    // Set by the level for each listing: false leaves the staff out while the hand holds something.
    bool includeStaff = true;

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
    int HoveredFood(int) override { return -1; }
    int ProvisionPrice(int) override { return 0; }
    void StaffWork() override;
    void OnDeviceUpgraded() override;
    void ReloadPlaceImages();

private:
    // The digits of a level row's side-dish number, most significant first.
    static void Digits(int number, int out[kKinds]);
    // Machines past the settings' records: absent and never offered.
    std::vector<bool> withoutRecords;
    bool levelsApplied = false;
    // The note shown above a machine: its text id and the ticks it has left.
    static constexpr int kNoteTicks = 300;
    int noteMachine = -1, noteTicks = 0;
    const char* noteText = nullptr;
    void DrawNote(Kivo::Graphics* g);
    void ShowNote(int machine, const char* text);
};
