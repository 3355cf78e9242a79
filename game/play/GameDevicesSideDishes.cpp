// The side-dish machines' answers: roles of machines and tabs, the side dishes
// lying in a machine's slots, where a side dish lands, the buttons of a busy
// machine, the order queue, levels and kinds.

#include <memory>

#include "game/devices/SingleFoodMaker.h"
#include "game/devices/SingleFoodMaker_Manager.h"
#include "game/play/GameDevices.h"
#include "game/play/TGame.h"

namespace {

class SideDishAnswers : public LevelDevices {
public:
    explicit SideDishAnswers(TGame& game) : game(game) {}

    DeviceRole RoleOf(const TDevice* device) override {
        SingleFoodMaker_Manager* m = Manager();
        if (!m || !device) return DeviceRole::Other;
        for (size_t n = 0; n < m->devices.size(); ++n) {
            if (m->devices[n].get() == device) return DeviceRole::SideDish;
            if (n < m->tabs.size() && m->tabs[n].get() == device) return DeviceRole::UpgradeControl;
        }
        return DeviceRole::Other;
    }
    std::vector<TDevice*> Family(DeviceRole role) override {
        std::vector<TDevice*> list;
        if (SingleFoodMaker_Manager* m = Manager(); m && role == DeviceRole::SideDish)
            for (auto& device : m->devices) list.push_back(device.get());
        return list;
    }
    std::vector<int> ItemsOf(const TDevice* device) override {
        std::vector<int> items;
        if (const SingleFoodMaker* machine = MachineOf(device))
            for (int slot : machine->slots)
                if (slot != -1) items.push_back(slot);
        return items;
    }
    int SideDishMachineLevel(int code) override {
        SingleFoodMaker_Manager* m = Manager();
        const SingleFoodMaker* machine = m ? m->FindMachineForFood(code) : nullptr;
        return machine ? machine->deviceLevel : 0;
    }
    const int* DevicesInPlace(int family) override {
        SingleFoodMaker_Manager* m = Manager();
        if (!m || family != 4) return nullptr;
        inPlace = m->CountPresent();
        return &inPlace;
    }
    void ExplainClickOnNothing(int x, int y) override {
        if (SingleFoodMaker_Manager* m = Manager()) m->ExplainAbsentMachineAt(x, y);
    }
    void ClearStaffSentFlags() override {
        if (SingleFoodMaker_Manager* m = Manager()) m->ClearStaffSent();
    }
    void RefreshStaffAnimations() override {
        if (SingleFoodMaker_Manager* m = Manager()) m->LoadStaffAnimations();
    }
    void StaffStandOffset(const TDevice* device, int look, float& dx, float& dy) override {
        if (!MachineOf(device)) return;
        dx = float(device->GetStaffOffsetX(look)), dy = float(device->GetStaffOffsetY(look));
    }
    void LandingPoint(const TDevice* device, int code, float& x, float& y) override {
        const SingleFoodMaker* machine = MachineOf(device);
        if (!machine) return;
        const auto& offset = machine->slotOffsets[SingleFoodMaker::SlotOf(code)];
        x = float(offset.first), y = float(offset.second);
    }
    void PassToButtons(TDevice* device, int x, int y) override {
        if (SingleFoodMaker* machine = MachineOf(device)) machine->ClickButtons(x, y);
    }
    void ClearQueues() override {
        if (SingleFoodMaker_Manager* m = Manager()) m->ClearQueue();
    }
    void ClearHoverFlags() override {
        if (SingleFoodMaker_Manager* m = Manager()) m->ClearButtonHover();
    }
    int DeviceLevel(char kind, int index) override {
        SingleFoodMaker_Manager* m = Manager();
        TDevice* machine = m && kind == 'i' ? m->FamilyDevice(index) : nullptr;
        return machine ? machine->deviceLevel : 0;
    }
    // The inert answer is the index itself, so a machine of another kind is the answer that differs.
    int SideDishKind(int index) override {
        SingleFoodMaker_Manager* m = Manager();
        const SingleFoodMaker* machine = m ? m->GetMachine(index) : nullptr;
        return machine ? machine->kind : index;
    }
    std::string EffectsText(char kind) override {
        SingleFoodMaker_Manager* m = Manager();
        return m && kind == 'i' ? m->GetEffectsText() : std::string();
    }
    TDevice* ClickZone(DeviceRole family, int n) override {
        SingleFoodMaker_Manager* m = Manager();
        return m && family == DeviceRole::SideDish ? ZoneAt(*m, n) : nullptr;
    }
    TDevice* OrderButton(const TDevice* device, int n) override {
        const SingleFoodMaker* machine = MachineOf(device);
        if (!machine || n < 0 || size_t(n) >= machine->buttons.size()) return nullptr;
        return machine->buttons[size_t(n)].get();
    }
    int SlotItem(const TDevice* device, int slot) override {
        const SingleFoodMaker* machine = MachineOf(device);
        if (!machine || slot < 0 || slot >= SingleFoodMaker::kSlots) return -1;
        return machine->slots[slot];
    }

private:
    SingleFoodMaker_Manager* Manager() const { return dynamic_cast<SingleFoodMaker_Manager*>(game.sideDishManager.get()); }
    SingleFoodMaker* MachineOf(const TDevice* device) const {
        SingleFoodMaker_Manager* m = Manager();
        if (!m || !device) return nullptr;
        for (size_t n = 0; n < m->devices.size(); ++n)
            if (m->devices[n].get() == device) return m->GetMachine(int(n));
        return nullptr;
    }

    TGame& game;
    int inPlace = 0;
};

} // namespace

std::unique_ptr<LevelDevices> MakeSideDishAnswers(TGame& game) { return std::make_unique<SideDishAnswers>(game); }
