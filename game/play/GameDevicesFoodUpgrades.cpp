// The food-upgrade machines' answers: roles of machines and tabs, the layers
// they have done, where their member stands, and levels.

#include <memory>

#include "game/devices/FoodUpgrade.h"
#include "game/devices/FoodUpgrade_manager.h"
#include "game/play/GameDevices.h"
#include "game/play/HandObject.h"
#include "game/play/TGame.h"

namespace {

class FoodUpgradeAnswers : public LevelDevices {
public:
    explicit FoodUpgradeAnswers(TGame& game) : game(game) {}

    DeviceRole RoleOf(const TDevice* device) override {
        FoodUpgrade_manager* m = Manager();
        if (!m || !device) return DeviceRole::Other;
        for (size_t n = 0; n < m->devices.size(); ++n) {
            if (m->devices[n].get() == device) return DeviceRole::FoodUpgrade;
            if (n < m->tabs.size() && m->tabs[n].get() == device) return DeviceRole::UpgradeControl;
        }
        return DeviceRole::Other;
    }
    std::vector<TDevice*> Family(DeviceRole role) override {
        std::vector<TDevice*> list;
        if (FoodUpgrade_manager* m = Manager(); m && role == DeviceRole::FoodUpgrade)
            for (auto& device : m->devices) list.push_back(device.get());
        return list;
    }
    bool LayerDone(int machine, int handId) override {
        FoodUpgrade_manager* m = Manager();
        const HandObject* food = game.FindHandObject(handId);
        if (!m || !food || machine < 0 || machine >= m->FamilySize()) return false;
        return size_t(machine) < food->layers.size() && food->layers[size_t(machine)];
    }
    const int* DevicesInPlace(int family) override {
        FoodUpgrade_manager* m = Manager();
        if (!m || family != 2) return nullptr;
        inPlace = m->CountPresent();
        return &inPlace;
    }
    void StaffStandOffset(const TDevice* device, int look, float& dx, float& dy) override {
        if (RoleOf(device) != DeviceRole::FoodUpgrade) return;
        dx = float(device->GetStaffOffsetX(look)), dy = float(device->GetStaffOffsetY(look));
    }
    void ClearStaffSentFlags() override {
        if (FoodUpgrade_manager* m = Manager()) m->ClearStaffSentFlags();
    }
    void RefreshStaffAnimations() override {
        if (FoodUpgrade_manager* m = Manager()) m->LoadStaffAnimations();
    }
    int DeviceLevel(char kind, int index) override {
        FoodUpgrade_manager* m = Manager();
        TDevice* machine = m && kind == 'f' ? m->FamilyDevice(index) : nullptr;
        return machine ? machine->deviceLevel : 0;
    }
    int LevelTime(char kind, int index, int level) override {
        FoodUpgrade_manager* m = Manager();
        FoodUpgrade* machine = m && kind == 'f' ? m->GetMachine(index) : nullptr;
        return machine ? machine->GetLevelTime(level) : 0;
    }
    std::string EffectsText(char kind) override {
        FoodUpgrade_manager* m = Manager();
        return m && kind == 'f' ? m->GetEffectsText() : std::string();
    }
    TDevice* ClickZone(DeviceRole family, int n) override {
        FoodUpgrade_manager* m = Manager();
        return m && family == DeviceRole::FoodUpgrade ? ZoneAt(*m, n) : nullptr;
    }

private:
    FoodUpgrade_manager* Manager() const { return dynamic_cast<FoodUpgrade_manager*>(game.foodUpgradeManager.get()); }

    TGame& game;
    int inPlace = 0;
};

} // namespace

std::unique_ptr<LevelDevices> MakeFoodUpgradeAnswers(TGame& game) { return std::make_unique<FoodUpgradeAnswers>(game); }
