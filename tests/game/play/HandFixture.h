#pragma once

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/play/HandObject.h"
#include "game/play/LevelDevices.h"
#include "tests/game/play/FakeLevel.h"

namespace PlayTest {

// A device of a given role that logs what the level asks of it.
class FakeDevice : public TDevice {
public:
    FakeDevice(std::string name, Trace& trace, int left, int top, int w, int h, int priority = 0)
        : name(std::move(name)), trace(trace) {
        x = float(left), y = float(top), hitWidth = w, hitHeight = h, hitPriority = priority;
    }
    void OnClick() override { trace.push_back("click " + name); }
    void OnMouseOver() override { trace.push_back("over " + name); }
    void PutItem(int id) override { trace.push_back("put " + name + " " + std::to_string(id)); }
    void RemoveItem(int id) override {
        trace.push_back("remove " + name + " " + std::to_string(id));
        if (placedHandId == id) placedHandId = -1;
        items.erase(std::remove(items.begin(), items.end(), id), items.end());
    }
    bool IsIdle() override { return !processing; }
    std::string name;
    Trace& trace;
    std::vector<int> items;
};

// The device families of a test level, answered from plain lists.
struct DeviceWorld {
    std::map<const TDevice*, DeviceRole> roles;
    std::map<DeviceRole, std::vector<TDevice*>> families;
    TDevice* candyBonus = nullptr;
    TDevice* selectedStaff = nullptr;
    TDevice* freeCounter = nullptr;
    int machineLevel = 0;
    Trace* trace = nullptr;
    int inPlace[5] = {0, 0, 0, 0, 0};
    std::map<std::pair<int, int>, bool> layerDone; // {machine, hand id}
    std::map<char, int> levels;                    // by upgrade kind
    int sideKind = -1;                             // -1: machine index = kind
    std::vector<std::pair<bool, bool>> tables;     // {usable, tip waiting}
    std::map<DeviceRole, std::vector<TDevice*>> clickZones;
    std::map<const TDevice*, std::vector<TDevice*>> orderButtons;
    std::map<const TDevice*, std::vector<int>> slots;
    std::map<DeviceRole, std::vector<TDevice*>> staffOf; // staff lists by device family
};

class FakeDevices : public LevelDevices {
public:
    explicit FakeDevices(DeviceWorld& world) : world(world) {}
    DeviceRole RoleOf(const TDevice* device) override {
        const auto found = world.roles.find(device);
        return found == world.roles.end() ? DeviceRole::Other : found->second;
    }
    std::vector<TDevice*> Family(DeviceRole role) override { return world.families[role]; }
    std::vector<TDevice*> StaffOf(DeviceRole family) override { return world.staffOf[family]; }
    TDevice* ClickZone(DeviceRole family, int n) override { return At(world.clickZones[family], n, static_cast<TDevice*>(nullptr)); }
    TDevice* OrderButton(const TDevice* machine, int n) override { return At(world.orderButtons[machine], n, static_cast<TDevice*>(nullptr)); }
    int SlotItem(const TDevice* machine, int slot) override { return At(world.slots[machine], slot, -1); }
    template <typename T>
    static T At(const std::vector<T>& list, int n, T none) {
        return n >= 0 && size_t(n) < list.size() ? list[size_t(n)] : none;
    }
    std::vector<int> ItemsOf(const TDevice* device) override {
        const FakeDevice* fake = dynamic_cast<const FakeDevice*>(device);
        return fake ? fake->items : std::vector<int>{};
    }
    TDevice* CandyBonus() override { return world.candyBonus; }
    int SideDishMachineLevel(int) override { return world.machineLevel; }
    bool LayerDone(int machine, int id) override { return world.layerDone[{machine, id}]; }
    const int* DevicesInPlace(int family) override { return family >= 1 && family <= 4 ? &world.inPlace[family] : nullptr; }
    int DeviceLevel(char kind, int) override { return world.levels[kind]; }
    int LevelTime(char kind, int index, int level) override { return kind == 's' ? 1000 * (level + 1) + index : 0; }
    int SideDishKind(int index) override { return world.sideKind == -1 ? index : world.sideKind; }
    int TableCount() override { return int(world.tables.size()); }
    bool TableUsable(int i) override { return world.tables[size_t(i)].first; }
    bool TableHasTip(int i) override { return world.tables[size_t(i)].second; }
    void TableNextSeat(int i, float& x, float& y) override { x = float(100 + i), y = 7; }
    TDevice* SelectedStaff() override { return world.selectedStaff; }
    void SendStaffTo(TDevice*, TDevice* target) override { Log("staff to " + Name(target)); }
    TDevice* FirstFreeCounter() override { return world.freeCounter; }
    void QueueCookOrder(TDevice* stove) override { Log("queue " + Name(stove)); }
    void ClearQueues() override { Log("ClearQueues"); }
    void GiveCandies(int x, int y) override { Log("candies " + std::to_string(x) + "," + std::to_string(y)); }

private:
    static std::string Name(TDevice* d) {
        const FakeDevice* fake = dynamic_cast<const FakeDevice*>(d);
        return fake ? fake->name : d ? "?" : "none";
    }
    void Log(const std::string& line) {
        if (world.trace) world.trace->push_back(line);
    }
    DeviceWorld& world;
};

class HandFactory : public FakeFactory {
public:
    HandFactory(Trace& trace, GameTheater::Stage& stage, GamePlay::Profile& profile, DeviceWorld& world)
        : FakeFactory(trace, stage, profile), world(world) {}
    std::unique_ptr<LevelDevices> MakeDevices(TGame&) override { return std::make_unique<FakeDevices>(world); }
    DeviceWorld& world;
};

// A level with fake device families: devices are added to a manager's draw
// list and given their role.
class HandFixture : public LevelFixture {
public:
    HandFixture() : handFactory(trace, stage, profile, world) {
        world.trace = &trace;
        LevelFactory::Install(&handFactory);
    }
    ~HandFixture() { game.reset(); }
    FakeDevice& Add(const std::string& name, DeviceRole role, int left, int top, int w, int h, int priority = 0) {
        devices.push_back(std::make_unique<FakeDevice>(name, trace, left, top, w, h, priority));
        FakeDevice& d = *devices.back();
        world.roles[&d] = role;
        world.families[role].push_back(&d);
        handFactory.parts[int(LevelPartKind::Stoves)]->objects.push_back(&d);
        return d;
    }
    // A food lying on a device at its position, with a small hit rectangle.
    HandObject& Food(int code, TDevice& on, bool inItems) {
        const int id = game->CreateHandObject('f', code);
        HandObject& food = *game->FindHandObject(id);
        food.SetPosition(on.x, on.y);
        food.hitWidth = 10, food.hitHeight = 10;
        food.SetPriority();
        if (inItems) static_cast<FakeDevice&>(on).items.push_back(id);
        else on.placedHandId = id;
        return food;
    }
    DeviceWorld world;
    HandFactory handFactory;
    std::vector<std::unique_ptr<FakeDevice>> devices;
};

} // namespace PlayTest
