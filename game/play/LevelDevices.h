#pragma once

#include <string>
#include <vector>

namespace Kivo {
class Graphics;
class Image;
}
class TDevice;
class TGame;

// What a device is, as far as the hand and the level's input care.
enum class DeviceRole {
    Other,
    Stove,
    StoveZone,      // a stove's click zone
    CenterTable,
    FoodUpgrade,
    OrderCounter,
    SideDish,       // a side-dish machine
    CandyBonus,
    ClownBonus,
    SauceBonus,
    StaffMember,
    TaskBoard,
    UpgradeControl, // an upgrade tab, an interior upgrade button or the upgrade panel
    UpgradePanel,
    FolderButton,   // a bottom-bar folder button
    Recycler,
    Carried,        // a carried thing
};

// The device families as the level's hand sees them: which device plays which
// role, the families in manager order, the item lists of stoves and side-dish
// machines, and the few family operations a click or a landing needs. The
// device, staff, client and bonus managers answer through it; until they are
// all in place, the default answers describe a level without those devices.
class LevelDevices {
public:
    virtual ~LevelDevices() = default;

    virtual DeviceRole RoleOf(const TDevice* device) { (void)device; return DeviceRole::Other; }
    // Stoves, food-upgrade machines, order counters, side-dish machines and
    // the centre table, in manager order.
    virtual std::vector<TDevice*> Family(DeviceRole role) { (void)role; return {}; }
    // The staff list of a device family (Stove, FoodUpgrade, OrderCounter for
    // the waiters, SideDish), in the family's order.
    virtual std::vector<TDevice*> StaffOf(DeviceRole family) { (void)family; return {}; }
    // The carried things lying in a stove's or side-dish machine's item list.
    virtual std::vector<int> ItemsOf(const TDevice* device) { (void)device; return {}; }
    virtual TDevice* CandyBonus() { return nullptr; }
    virtual int CandyPlateNumber() { return 0; }
    virtual void ReturnCandyPlate() {}
    virtual bool ClownHasStaff() { return false; }
    // The staff upgrade level, 1 to 3.
    virtual int StaffLevel() { return 1; }
    // The level of the side-dish machine that makes a side-dish code, 0 when none does.
    virtual int SideDishMachineLevel(int code) { (void)code; return 0; }
    // Whether food-upgrade machine `machine` has done its layer on the food.
    virtual bool LayerDone(int machine, int handId) { (void)machine, (void)handId; return false; }
    // The number of devices in place of family 1 stoves, 2 food-upgrade
    // machines, 3 order counters, 4 side-dish machines; null for any other.
    virtual const int* DevicesInPlace(int family) { (void)family; return nullptr; }

    // Staff: the selected member (a device), sending him to a device when his
    // flight lands, and clearing the staff-sent flags of the device families.
    virtual TDevice* SelectedStaff() { return nullptr; }
    virtual void SendStaffTo(TDevice* staff, TDevice* target) { (void)staff, (void)target; }
    virtual void ClearStaffSentFlags() {}
    // The devices reload their staff work animations for the staff level.
    virtual void RefreshStaffAnimations() {}
    // Where a staff member of a look stands at a device, relative to the device.
    virtual void StaffStandOffset(const TDevice* device, int look, float& dx, float& dy) { (void)device, (void)look, dx = dy = 0; }
    virtual void StaffAnchorOffset(const TDevice* staff, float& dx, float& dy) { (void)staff, dx = dy = 0; }
    virtual void AssignWaiter(TDevice* counter, TDevice* staff) { (void)counter, (void)staff; }
    // A member's flight to a counter has landed: the counter is no longer held for him.
    virtual void WaiterLanded(TDevice* counter, TDevice* staff) { (void)counter, (void)staff; }

    // Order counters: the first with no placed food and no flight heading for it.
    virtual TDevice* FirstFreeCounter() { return nullptr; }
    // Stoves and side-dish machines: where a flying food of a code lands,
    // relative to the device (the first burger point, the variant's point).
    virtual void LandingPoint(const TDevice* device, int code, float& x, float& y) { (void)device, (void)code, x = y = 0; }
    virtual void QueueCookOrder(TDevice* stove) { (void)stove; }
    virtual void PassToButtons(TDevice* machine, int x, int y) { (void)machine, (void)x, (void)y; }
    virtual void ClearQueues() {}
    virtual void LeaveUpgradeMode() {}
    // A click with an empty hand that found no device: a family whose device there is
    // not in play (for sale, out of order) says why.
    virtual void ExplainClickOnNothing(int x, int y) { (void)x, (void)y; }
    virtual void ClearTableHighlight() {}
    virtual void EndMoodPreview() {}
    virtual void ClearFolderPressed() {}
    virtual void ClearHoverFlags() {} // side-dish buttons' hover, the clown's highlight
    virtual void ClearRecyclerGlow() {}
    // Upgrades by kind letter: 'f' food-upgrade machines, 'i' side-dish
    // machines, 's' stoves by device index, 'a' staff.
    virtual int DeviceLevel(char kind, int index) { (void)kind, (void)index; return 0; }
    // The work time of a food-upgrade machine ('f') or stove ('s') at a level.
    virtual int LevelTime(char kind, int index, int level) { (void)kind, (void)index, (void)level; return 0; }
    // The kind of side-dish machine `index` makes (0 ice cream ... 4 tea).
    virtual int SideDishKind(int index) { return index; }
    virtual int ClownPercent() { return 0; }
    // The family's effect text, a format for one value; 't' the interior.
    virtual std::string EffectsText(char kind) { (void)kind; return {}; }
    // Tables in order: how many, whether one is free with no food left on it,
    // whether a tip waits on it, and the seat for its next client.
    virtual int TableCount() { return 0; }
    virtual bool TableUsable(int index) { (void)index; return false; }
    virtual bool TableHasTip(int index) { (void)index; return false; }
    virtual void TableNextSeat(int index, float& x, float& y) { (void)index, x = y = 0; }
    // Drawing for the hand: the candy plate at a point, the clown's staff spot
    // while a staff member is carried, the staff manager's particles.
    virtual void DrawCandyPlateAt(Kivo::Graphics* g, int x, int y) { (void)g, (void)x, (void)y; }
    virtual void DrawClownSpot(Kivo::Graphics* g) { (void)g; }
    virtual void DrawStaffParticles(Kivo::Graphics* g) { (void)g; }
    // Gives a candy to every waiting client under the point.
    virtual void GiveCandies(int x, int y) { (void)x, (void)y; }
    // The front of the box a waiter carries a burger in; null while the level has none.
    virtual Kivo::Image* FoodBoxImage() { return nullptr; }
    // What the tutorial's steps allow: click zone n of a device family, order
    // button n of a side-dish machine, and the carried thing in a machine's slot (-1 none).
    virtual TDevice* ClickZone(DeviceRole family, int n) { (void)family, (void)n; return nullptr; }
    virtual TDevice* OrderButton(const TDevice* machine, int n) { (void)machine, (void)n; return nullptr; }
    virtual int SlotItem(const TDevice* machine, int slot) { (void)machine, (void)slot; return -1; }
};
