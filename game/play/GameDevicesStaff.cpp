// The staff's answers: members and the staff tab by role, the selected member,
// his anchor, the staff level and sending a carried member where he landed.

#include <memory>

#include "game/devices/FamilyManager.h"
#include "game/devices/Staff.h"
#include "game/devices/Staff_manager.h"
#include "game/play/GameDevices.h"
#include "game/play/TGame.h"

namespace {

class StaffAnswers : public LevelDevices {
public:
    explicit StaffAnswers(TGame& game) : game(game) {}

    DeviceRole RoleOf(const TDevice* device) override {
        Staff_manager* m = Manager();
        if (!m || !device) return DeviceRole::Other;
        for (const Staff* member : Members(*m))
            if (member == device) return DeviceRole::StaffMember;
        for (auto& tab : m->upgradeTabs)
            if (tab.get() == device) return DeviceRole::UpgradeControl;
        return DeviceRole::Other;
    }
    std::vector<TDevice*> Family(DeviceRole role) override {
        std::vector<TDevice*> list;
        if (Staff_manager* m = Manager(); m && role == DeviceRole::StaffMember)
            for (Staff* member : Members(*m)) list.push_back(member);
        return list;
    }
    std::vector<TDevice*> StaffOf(DeviceRole role) override {
        std::vector<TDevice*> list;
        Staff_manager* m = Manager();
        const Staff_manager::Family family = role == DeviceRole::Stove          ? Staff_manager::kStoves
                                             : role == DeviceRole::FoodUpgrade  ? Staff_manager::kFoodUpgrades
                                             : role == DeviceRole::OrderCounter ? Staff_manager::kWaiters
                                             : role == DeviceRole::SideDish     ? Staff_manager::kSideDishes
                                                                                : Staff_manager::kFamilyCount;
        if (m && family != Staff_manager::kFamilyCount && m->GetFamily(family))
            for (auto& member : m->GetFamily(family)->StaffList()) list.push_back(member.get());
        return list;
    }
    int StaffLevel() override {
        Staff_manager* m = Manager();
        return m ? m->staffLevel : 1;
    }
    TDevice* SelectedStaff() override {
        Staff_manager* m = Manager();
        return m ? m->selectedStaff : nullptr;
    }
    // The landed member goes to the target as a click there would send him; a
    // member picked up meanwhile stays selected.
    void SendStaffTo(TDevice* staff, TDevice* target) override {
        Staff_manager* m = Manager();
        Staff* member = dynamic_cast<Staff*>(staff);
        if (!m || !member) return;
        // A family's click zone stands for its device.
        if (auto* zone = dynamic_cast<FamilyManager::sZones*>(target)) target = zone->owner.FamilyDevice(zone->indexInManager);
        TDevice* const savedTarget = game.clickTarget;
        Staff* const savedSelection = m->selectedStaff;
        game.clickTarget = target;
        m->selectedStaff = member;
        m->ClearSelection();
        game.clickTarget = savedTarget;
        m->selectedStaff = savedSelection == member ? nullptr : savedSelection;
    }
    void StaffAnchorOffset(const TDevice* staff, float& dx, float& dy) override {
        const Staff* member = dynamic_cast<const Staff*>(staff);
        if (!member) return;
        dx = float(member->GetAnchorOffsetX()), dy = float(member->GetAnchorOffsetY());
    }
    int DeviceLevel(char kind, int index) override {
        (void)index;
        Staff_manager* m = Manager();
        return m && kind == 'a' ? m->staffLevel : 0;
    }
    std::string EffectsText(char kind) override {
        Staff_manager* m = Manager();
        return m && kind == 'a' ? m->GetEffectsText() : std::string();
    }

private:
    Staff_manager* Manager() const { return dynamic_cast<Staff_manager*>(game.staffManager.get()); }
    // The four device families' members, then the promoter's.
    static std::vector<Staff*> Members(const Staff_manager& m) {
        std::vector<Staff*> all = m.GetAllStaff();
        if (StaffFamily* clown = m.GetFamily(Staff_manager::kClown))
            for (auto& member : clown->StaffList()) all.push_back(member.get());
        return all;
    }

    TGame& game;
};

} // namespace

std::unique_ptr<LevelDevices> MakeStaffAnswers(TGame& game) { return std::make_unique<StaffAnswers>(game); }
