#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/play/LevelDevices.h"

class TGame;

// The device families of a running level as the hand sees them, answered over
// the managers the level holds. Each family answers its own topic in its own
// file, as a LevelDevices of its own whose inert defaults mean "not mine";
// GameDevices asks them in order and combines their answers:
// - a question about a device goes to the family whose RoleOf names it;
// - Family(role) joins the families' lists in order;
// - a pointer, number or text answer is the first that differs from the inert
//   default, a yes/no answer is yes when any family says so;
// - an operation without a device (clearing, drawing, candies) reaches every family;
// - table questions go to the first family that has tables.
//
// How a family plugs in: write GameDevices<Family>.cpp with a class deriving
// from LevelDevices that overrides only what the family answers (find its
// manager through the level, e.g. dynamic_cast on game.sideDishManager), and a
// maker `std::unique_ptr<LevelDevices> Make<Family>Answers(TGame&)`; declare the
// maker below and add it with one line to the list in GameDevices.cpp (each
// family has its line there, next to its comment).
class GameDevices : public LevelDevices {
public:
    explicit GameDevices(TGame& game);
    // Asks the given families, in this order.
    explicit GameDevices(std::vector<std::unique_ptr<LevelDevices>> families);
    ~GameDevices() override;

    DeviceRole RoleOf(const TDevice* device) override;
    std::vector<TDevice*> Family(DeviceRole role) override;
    std::vector<TDevice*> StaffOf(DeviceRole family) override;
    std::vector<int> ItemsOf(const TDevice* device) override;
    TDevice* CandyBonus() override;
    int CandyPlateNumber() override;
    void ReturnCandyPlate() override;
    bool ClownHasStaff() override;
    int StaffLevel() override;
    int SideDishMachineLevel(int code) override;
    bool LayerDone(int machine, int handId) override;
    const int* DevicesInPlace(int family) override;
    TDevice* SelectedStaff() override;
    void SendStaffTo(TDevice* staff, TDevice* target) override;
    void ClearStaffSentFlags() override;
    void RefreshStaffAnimations() override;
    void StaffStandOffset(const TDevice* device, int look, float& dx, float& dy) override;
    void StaffAnchorOffset(const TDevice* staff, float& dx, float& dy) override;
    void AssignWaiter(TDevice* counter, TDevice* staff) override;
    void WaiterLanded(TDevice* counter, TDevice* staff) override;
    TDevice* FirstFreeCounter() override;
    void LandingPoint(const TDevice* device, int code, float& x, float& y) override;
    void QueueCookOrder(TDevice* stove) override;
    void PassToButtons(TDevice* machine, int x, int y) override;
    void ClearQueues() override;
    void LeaveUpgradeMode() override;
    void ExplainClickOnNothing(int x, int y) override;
    void ClearTableHighlight() override;
    void EndMoodPreview() override;
    void ClearFolderPressed() override;
    void ClearHoverFlags() override;
    void ClearRecyclerGlow() override;
    int DeviceLevel(char kind, int index) override;
    int LevelTime(char kind, int index, int level) override;
    int SideDishKind(int index) override;
    int ClownPercent() override;
    std::string EffectsText(char kind) override;
    int TableCount() override;
    bool TableUsable(int index) override;
    bool TableHasTip(int index) override;
    void TableNextSeat(int index, float& x, float& y) override;
    void DrawCandyPlateAt(Kivo::Graphics* g, int x, int y) override;
    void DrawClownSpot(Kivo::Graphics* g) override;
    void DrawStaffParticles(Kivo::Graphics* g) override;
    void GiveCandies(int x, int y) override;
    Kivo::Image* FoodBoxImage() override;
    TDevice* ClickZone(DeviceRole family, int n) override;
    TDevice* OrderButton(const TDevice* machine, int n) override;
    int SlotItem(const TDevice* machine, int slot) override;

    // The families in the order they are asked.
    std::vector<std::unique_ptr<LevelDevices>> families;

private:
    // The family whose RoleOf names the device; null for none.
    LevelDevices* OwnerOf(const TDevice* device);
    // The first family with tables; null for none.
    LevelDevices* TableFamily();
};

// Click zone n of a family manager's zone list; null past its end.
template <class Manager>
TDevice* ZoneAt(Manager& manager, int n) {
    return n >= 0 && size_t(n) < manager.zones.size() ? manager.zones[size_t(n)].get() : nullptr;
}

// The families' answers, one file each.
std::unique_ptr<LevelDevices> MakeStoveAnswers(TGame& game);        // GameDevicesStoves.cpp
std::unique_ptr<LevelDevices> MakeFoodUpgradeAnswers(TGame& game);  // GameDevicesFoodUpgrades.cpp
std::unique_ptr<LevelDevices> MakeStaffAnswers(TGame& game);        // GameDevicesStaff.cpp
std::unique_ptr<LevelDevices> MakeCookingLineAnswers(TGame& game);  // GameDevicesLevel.cpp: bin, centre table, upgrade marker

// Side-dish machines:
std::unique_ptr<LevelDevices> MakeSideDishAnswers(TGame& game);     // GameDevicesSideDishes.cpp

// Order counters and client places:
std::unique_ptr<LevelDevices> MakeClientPlaceAnswers(TGame& game);  // GameDevicesPlaces.cpp

// Tables:
std::unique_ptr<LevelDevices> MakeTableAnswers(TGame& game);        // GameDevicesTables.cpp

// Interior:
std::unique_ptr<LevelDevices> MakeInteriorAnswers(TGame& game);     // GameDevicesInterior.cpp

// Bonuses:
std::unique_ptr<LevelDevices> MakeBonusAnswers(TGame& game);        // GameDevicesBonuses.cpp

// The bottom bar:
std::unique_ptr<LevelDevices> MakeBarAnswers(TGame& game);          // GameDevicesBar.cpp
