// The stoves' answers: roles of stoves, zones and tabs, the burgers lying on a
// stove, its landing point, cook orders and levels.

#include <algorithm>
#include <memory>

#include "game/devices/Stove.h"
#include "game/devices/Stove_manager.h"
#include "game/play/GameDevices.h"
#include "game/play/TGame.h"

namespace {

class StoveAnswers : public LevelDevices {
public:
    explicit StoveAnswers(TGame& game) : game(game) {}

    DeviceRole RoleOf(const TDevice* device) override {
        Stove_manager* m = Manager();
        if (!m || !device) return DeviceRole::Other;
        for (size_t n = 0; n < m->devices.size(); ++n) {
            if (m->devices[n].get() == device) return DeviceRole::Stove;
            if (n < m->zones.size() && m->zones[n].get() == device) return DeviceRole::StoveZone;
            if (n < m->tabs.size() && m->tabs[n].get() == device) return DeviceRole::UpgradeControl;
        }
        return DeviceRole::Other;
    }
    std::vector<TDevice*> Family(DeviceRole role) override {
        std::vector<TDevice*> list;
        if (Stove_manager* m = Manager(); m && role == DeviceRole::Stove)
            for (auto& device : m->devices) list.push_back(device.get());
        return list;
    }
    std::vector<int> ItemsOf(const TDevice* device) override {
        const Stove* stove = StoveOf(device);
        return stove ? stove->burgers : std::vector<int>{};
    }
    const int* DevicesInPlace(int family) override {
        Stove_manager* m = Manager();
        if (!m || family != 1) return nullptr;
        inPlace = m->CountPresent();
        return &inPlace;
    }
    void StaffStandOffset(const TDevice* device, int look, float& dx, float& dy) override {
        const Stove* stove = StoveOf(device);
        if (!stove) return;
        // Relative to the device asked about, which may be the stove's zone.
        dx = stove->x - device->x + float(stove->GetStaffOffsetX(look));
        dy = stove->y - device->y + float(stove->GetStaffOffsetY(look));
    }
    void LandingPoint(const TDevice* device, int code, float& x, float& y) override {
        (void)code;
        const Stove* stove = StoveOf(device);
        if (!stove || stove->burgerPlaces.empty()) return;
        x = float(stove->burgerPlaces[0].first), y = float(stove->burgerPlaces[0].second);
    }
    void QueueCookOrder(TDevice* device) override {
        const Stove* stove = StoveOf(device);
        if (stove) Manager()->QueueCookOrder(stove->indexInManager);
    }
    void ClearQueues() override {
        if (Stove_manager* m = Manager()) m->queue.clear();
    }
    void ClearStaffSentFlags() override {
        if (Stove_manager* m = Manager()) m->ClearStaffSentFlags();
    }
    void RefreshStaffAnimations() override {
        if (Stove_manager* m = Manager()) m->LoadStaffAnimations();
    }
    int DeviceLevel(char kind, int index) override {
        Stove_manager* m = Manager();
        TDevice* stove = m && kind == 's' ? m->FamilyDevice(index) : nullptr;
        return stove ? stove->deviceLevel : 0;
    }
    int LevelTime(char kind, int index, int level) override {
        Stove_manager* m = Manager();
        Stove* stove = m && kind == 's' ? m->GetStove(index) : nullptr;
        return stove ? stove->GetLevelTime(level) : 0;
    }
    std::string EffectsText(char kind) override {
        Stove_manager* m = Manager();
        return m && kind == 's' ? m->GetEffectsText() : std::string();
    }
    TDevice* ClickZone(DeviceRole family, int n) override {
        Stove_manager* m = Manager();
        return m && family == DeviceRole::Stove ? ZoneAt(*m, n) : nullptr;
    }

private:
    Stove_manager* Manager() const { return dynamic_cast<Stove_manager*>(game.stoveManager.get()); }
    // The stove of a stove or of its zone.
    Stove* StoveOf(const TDevice* device) const {
        Stove_manager* m = Manager();
        if (!m || !device) return nullptr;
        for (size_t n = 0; n < m->devices.size(); ++n)
            if (m->devices[n].get() == device || (n < m->zones.size() && m->zones[n].get() == device))
                return m->GetStove(int(n));
        return nullptr;
    }

    TGame& game;
    int inPlace = 0;
};

} // namespace

std::unique_ptr<LevelDevices> MakeStoveAnswers(TGame& game) { return std::make_unique<StoveAnswers>(game); }
