#pragma once

#include "game/devices/FamilyManager.h"
#include "game/devices/FoodUpgrade.h"
#include "game/devices/FoodUpgrade_manager.h"
#include "game/devices/Staff.h"
#include "game/devices/Staff_manager.h"
#include "game/devices/Stove.h"
#include "game/devices/Stove_manager.h"
#include "tests/game/devices/DeviceFixture.h"

namespace DeviceTest {

// A device of a fake family that notes the staff arrivals it is told of.
class ArrivalDevice : public TDevice {
public:
    void OnStaffArrived(int index) override { arrivals.push_back(index); }
    bool IsIdle() override { return idle; }
    std::vector<int> arrivals;
    bool idle = true;
};

// A family the test fills: counters with their waiters, side-dish machines, the clown.
class FakeFamily : public StaffFamily {
public:
    explicit FakeFamily(int size) {
        for (int i = 0; i < size; ++i) {
            devices.push_back(std::make_unique<ArrivalDevice>());
            devices.back()->indexInManager = i;
            devices.back()->x = float(500 + 50 * i), devices.back()->y = 400;
        }
    }
    int FamilySize() const override { return int(devices.size()); }
    TDevice* FamilyDevice(int i) override { return devices[size_t(i)].get(); }
    std::vector<std::unique_ptr<Staff>>& StaffList() override { return staff; }
    TDevice* FindFreeDevice() override {
        for (auto& d : devices) {
            bool taken = false;
            for (auto& m : staff) taken |= m->device == d.get();
            if (d->present && !taken) return d.get();
        }
        return nullptr;
    }
    std::vector<std::unique_ptr<ArrivalDevice>> devices;
    std::vector<std::unique_ptr<Staff>> staff;
};

// The cooking line of a level: stoves, machines and the staff manager with
// fake waiter, side-dish and clown families, on parameters a test can read by hand.
class LineFixture : public DeviceFixture {
public:
    LineFixture() {
        for (int i = 0; i < 3; ++i) {
            DevicePlacement p;
            p.x = 100 * (i + 1), p.y = 200, p.priority = 10 + i;
            p.personal_male_x = p.personal_FeMale_x = p.personal_Blonde_x = 10;
            p.personal_male_y = p.personal_FeMale_y = p.personal_Blonde_y = 20;
            params.Stoves.Stove.Append(p);
            params.Stove_Zone.Append(p);
            params.FoodsUpgrade.Append(p);
            params.FoodsUpgradeZone.Append(p);
            params.Stoves.Food.Append({i * 10, 0});
            DevicePlacement box;
            box.pic_x = 0, box.pic_y = 0, box.pic_wid = 20, box.pic_hei = 40; // anchor (10, 40)
            params.Personnel.Stand.rect.Append(box);
            params.Personnel.Stand.grid.Append({1, 4});
        }
        params.Stoves.Food_Num = 3;
        for (int price : {0, 100, 200, 300}) params.Upgrade.Stove.Append(price), params.Upgrade.FoodUpg.Append(price);
        for (int i = 0; i < 4; ++i) params.Stove_Time.Append(200), params.FoodUpgrades_Time.Append(250.0);
        params.Time_Bonus.Append(80), params.Time_Bonus.Append(40);
        params.Personnel.scale = 1.0;
        for (double s : {2.0, 3.0, 4.0}) params.Personnel.speed.Append(s);
        params.Personnel.speed_bonus = 6.0;
        Levels_Manager::GetInstance().SetMode(Levels_Manager::kStory);
    }
    ~LineFixture() { Levels_Manager::GetInstance().SetMode(Levels_Manager::kStory); }

    // Presence and image numbers of both cells; then the managers, the staff from `code`.
    void Build(int presence, const std::string& code) {
        params.levelRow.devicesA.Clear(), params.levelRow.devicesB.Clear();
        for (int cell = 0; cell < 2; ++cell) params.levelRow.devicesA.Append(presence), params.levelRow.devicesB.Append(0);
        params.levelRow.staffCode = code;
        StartHost();
        auto s = std::make_unique<Stove_manager>();
        auto f = std::make_unique<FoodUpgrade_manager>();
        stoves = s.get(), machines = f.get();
        game->stoveManager = std::move(s);
        game->foodUpgradeManager = std::move(f);
        stoves->Init();
        machines->Init();
        auto m = std::make_unique<Staff_manager>(*game);
        staff = m.get();
        staff->SetFamily(Staff_manager::kWaiters, &waiters);
        staff->SetFamily(Staff_manager::kSideDishes, &sideDishes);
        staff->SetFamily(Staff_manager::kClown, &clown);
        game->staffManager = std::move(m);
        staff->Init();
        trace.clear();
    }
    // Smooth updates until nobody walks (bounded).
    void Walk() {
        for (int i = 0; i < 2000; ++i) staff->UpdateF(1.0f);
    }

    FakeFamily waiters{3}, sideDishes{3}, clown{1};
    Stove_manager* stoves = nullptr;
    FoodUpgrade_manager* machines = nullptr;
    Staff_manager* staff = nullptr;
};

} // namespace DeviceTest
