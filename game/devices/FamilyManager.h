#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/devices/Staff.h"
#include "game/devices/TDevice.h"
#include "game/devices/LevelPart.h"

struct DevicePlacement;

// What the staff manager needs of a device family: its devices in order with
// their present flags, its staff list and its first present device without
// staff. The list owns its members.
class StaffFamily {
public:
    virtual ~StaffFamily() = default;
    virtual int FamilySize() const = 0;
    virtual TDevice* FamilyDevice(int index) = 0;
    virtual std::vector<std::unique_ptr<Staff>>& StaffList() = 0;
    // The first present device no member of the list belongs to; null when every one has one.
    virtual TDevice* FindFreeDevice() = 0;
    // What the family does when the staff manager moves one of its members; only
    // the clown's promoter spot answers. A member came from another family:
    virtual void MemberJoined() {}
    // ... its member went to another family:
    virtual void MemberLeft() {}
    // ... its own member, picked up, was dropped back on it:
    virtual void MemberBack() {}
    // ... a member came back to work from the saved placement of a relax level:
    virtual void MemberRestored() { MemberJoined(); }
};

// The pattern the device families share: three devices, each with a click zone
// and an upgrade tab, levels by game mode, absent devices for sale through
// their tab, and the whole family raised one level by the bottom bar.
class FamilyManager : public LevelPart, public StaffFamily {
public:
    // An invisible extra click area of one device; it forwards to the device.
    class sZones : public TDevice {
    public:
        explicit sZones(FamilyManager& owner) : owner(owner) {}
        void OnClick() override;
        void OnDrop() override;
        void OnMouseOver() override;
        FamilyManager& owner;
    };
    // Sells an absent device; drawn in the level's front list.
    class sUpgrade : public TDevice {
    public:
        explicit sUpgrade(FamilyManager& owner);
        void Draw(Kivo::Graphics* g) override;
        void OnClick() override;
        void OnMouseOver() override;
        // Raises the device (by the family's rule) and makes it present.
        void Apply();
        FamilyManager& owner;
        bool affordable = false;
        Kivo::SharedImageRef coin; // written before the price
    };

    static constexpr int kDeviceCount = 3;
    static constexpr int kMaxDeviceLevel = 3;

    ~FamilyManager() override;

    void Init() override;
    void Update() override;
    void Draw(Kivo::Graphics* g) override;
    void CollectDrawables(std::vector<Object*>& list) override;

    // The buy window bought device n's upgrade.
    void ApplyUpgrade(int index) override;
    // The buy window is about to open: levels and offers from the level data and the markers again.
    void RefreshUpgradeDisplay() override { ApplyLevels(); }
    void ApplyLevels();
    void RefreshAffordable();
    void EnableDevice(int n);
    int CountPresent() const;
    int GetLevel() const { return familyLevel; }
    // Never past the top level: prices and times are looked up by it.
    void IncLevel() { familyLevel = familyLevel < kMaxDeviceLevel ? familyLevel + 1 : kMaxDeviceLevel; }
    // The first member of the staff list whose device is the given one.
    Staff* FindStaffOf(const TDevice* device);
    // The price of raising a device from `level`: entry `level` of the price list, 0 past it.
    int PriceAt(int level) const;
    int UpgradePrice(int n) const;
    std::string GetEffectsText() const;

    int FamilySize() const override { return int(devices.size()); }
    TDevice* FamilyDevice(int index) override;
    std::vector<std::unique_ptr<Staff>>& StaffList() override { return staff; }
    TDevice* FindFreeDevice() override;

    std::vector<std::unique_ptr<TDevice>> devices;
    std::vector<std::unique_ptr<Staff>> staff;
    std::vector<std::unique_ptr<sUpgrade>> tabs;
    int familyMaximum = 3;
    std::vector<std::unique_ptr<sZones>> zones;
    int familyLevel = 1;
    bool staffCollected = false;

protected:
    // What differs between the families.
    struct Traits {
        char kind;                // the upgrade kind letter
        int cell;                 // the level row's device cell
        const char* relaxKey;     // profile key with the 1-based device number
        int relaxDefault[3];      // the least level of each device in relax
        bool applyRaisesByOne;    // Apply: level + 1, else the family level
        bool tabsWriteEveryPrice; // each tab writes every offered device's price
        bool staffFromSecondCollection;
        const char* effectsText;
    };
    explicit FamilyManager(const Traits& traits) : traits(traits) {}

    // Appends device n, absent, with its zone at its placement and its upgrade tab.
    void AddDeviceSlot(int n);

    virtual std::unique_ptr<TDevice> MakeDevice() = 0;
    virtual void InitDevice(int n) = 0;
    virtual void LoadLevelImages(int n) = 0;
    virtual const DevicePlacement& ZonePlacement(int n) const = 0;
    virtual int TabOffsetX() const = 0;
    virtual int TabOffsetY() const = 0;
    virtual int PriceTextX() const = 0;
    virtual int PriceTextY() const = 0;
    virtual int PriceEntry(int level) const = 0;
    virtual void UpdateDevice(int n) = 0;
    // The food the hover information prices, -1 for none, and the provision price.
    virtual int HoveredFood(int n) = 0;
    virtual int ProvisionPrice(int n) = 0;
    virtual void StaffWork() = 0;
    // The staff manager lets every member greet after an upgrade.
    virtual void OnDeviceUpgraded();
    // Presses land only where the level's input allows.
    DeviceHost* Host() const;

    Traits traits;
};
