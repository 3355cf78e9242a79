// The order counters' and client places' answers: roles of counters, their
// zones and tabs, the counter list, where a waiter stands, the first free
// counter, the box picture, and the clients' mood preview.

#include <memory>

#include "engine/graphics/Image.h"
#include "game/characters/Clients_manager.h"
#include "game/devices/Client_Article_Manager.h"
#include "game/devices/Staff.h"
#include "game/play/GameDevices.h"
#include "game/play/TGame.h"

namespace {

class ClientPlaceAnswers : public LevelDevices {
public:
    explicit ClientPlaceAnswers(TGame& game) : game(game) {}

    DeviceRole RoleOf(const TDevice* device) override {
        Client_Article_Manager* m = Manager();
        if (!m || !device) return DeviceRole::Other;
        for (size_t n = 0; n < m->counters.size(); ++n) {
            if (m->counters[n].get() == device) return DeviceRole::OrderCounter;
            if (n < m->tabs.size() && m->tabs[n].get() == device) return DeviceRole::UpgradeControl;
        }
        return DeviceRole::Other;
    }
    std::vector<TDevice*> Family(DeviceRole role) override {
        std::vector<TDevice*> list;
        if (Client_Article_Manager* m = Manager(); m && role == DeviceRole::OrderCounter)
            for (auto& counter : m->counters) list.push_back(counter.get());
        return list;
    }
    const int* DevicesInPlace(int family) override {
        Client_Article_Manager* m = Manager();
        if (!m || family != 3) return nullptr;
        inPlace = m->CountPresentCounters();
        return &inPlace;
    }
    void StaffStandOffset(const TDevice* device, int look, float& dx, float& dy) override {
        if (RoleOf(device) != DeviceRole::OrderCounter) return;
        dx = float(device->GetStaffOffsetX(look)), dy = float(device->GetStaffOffsetY(look));
    }
    // A member flown to a counter is its waiter from the moment he leaves the hand.
    void AssignWaiter(TDevice* counter, TDevice* staff) override {
        if (RoleOf(counter) == DeviceRole::OrderCounter) counter->arrivingStaff = dynamic_cast<Staff*>(staff);
    }
    // Held for him while he flies so no food lands there meanwhile. Once he stands
    // there, or gave way to a new waiter when he came from another family, the
    // counter takes food again; a waiter a client place sent meanwhile keeps it.
    void WaiterLanded(TDevice* counter, TDevice* staff) override {
        if (RoleOf(counter) == DeviceRole::OrderCounter && counter->arrivingStaff &&
            counter->arrivingStaff == dynamic_cast<Staff*>(staff))
            counter->arrivingStaff = nullptr;
    }
    TDevice* FirstFreeCounter() override {
        Client_Article_Manager* m = Manager();
        return m ? m->FindFreeCounter() : nullptr;
    }
    void EndMoodPreview() override {
        if (Clients_manager* clients = game.Clients()) clients->EndMoodPreview();
    }
    Kivo::Image* FoodBoxImage() override {
        Client_Article_Manager* m = Manager();
        return m ? m->BoxFrontImage() : nullptr;
    }
    TDevice* ClickZone(DeviceRole family, int n) override {
        Client_Article_Manager* m = Manager();
        return m && family == DeviceRole::OrderCounter ? ZoneAt(*m, n) : nullptr;
    }

private:
    Client_Article_Manager* Manager() const { return dynamic_cast<Client_Article_Manager*>(game.clientPlaceManager.get()); }

    TGame& game;
    int inPlace = 0;
};

} // namespace

std::unique_ptr<LevelDevices> MakeClientPlaceAnswers(TGame& game) { return std::make_unique<ClientPlaceAnswers>(game); }
