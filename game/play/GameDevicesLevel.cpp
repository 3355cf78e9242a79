// The answers of the level's single devices: the waste bin, the centre table
// and the upgrade marker.

#include <memory>

#include "game/devices/FoodCenterTable.h"
#include "game/devices/Recycler.h"
#include "game/play/GameDevices.h"
#include "game/play/TGame.h"
#include "game/ui/TUpgrade.h"

namespace {

class CookingLineAnswers : public LevelDevices {
public:
    explicit CookingLineAnswers(TGame& game) : game(game) {}

    DeviceRole RoleOf(const TDevice* device) override {
        if (!device) return DeviceRole::Other;
        if (device == Bin()) return DeviceRole::Recycler;
        if (device == Table()) return DeviceRole::CenterTable;
        if (TUpgrade* marker = Marker(); device == marker) return DeviceRole::UpgradeControl;
        return DeviceRole::Other;
    }
    std::vector<TDevice*> Family(DeviceRole role) override {
        TDevice* one = role == DeviceRole::Recycler ? static_cast<TDevice*>(Bin())
                       : role == DeviceRole::CenterTable ? static_cast<TDevice*>(Table())
                                                         : nullptr;
        return one ? std::vector<TDevice*>{one} : std::vector<TDevice*>{};
    }
    void ClearRecyclerGlow() override {
        // The lid closes again unless it is throwing something away.
        if (Recycler* bin = Bin(); bin && !bin->workerRunning) bin->workerCel = 0;
    }
    void LeaveUpgradeMode() override {
        if (TUpgrade* marker = Marker()) marker->LeaveUpgradeMode();
    }
    void ClearTableHighlight() override {
        if (TUpgrade* marker = Marker()) marker->ClearTableHighlight();
    }

private:
    Recycler* Bin() const { return dynamic_cast<Recycler*>(game.recycler.get()); }
    FoodCenterTable* Table() const { return dynamic_cast<FoodCenterTable*>(game.centerTable.get()); }
    TUpgrade* Marker() const {
        auto* part = dynamic_cast<TUpgradePart*>(game.upgradeMarker.get());
        return part ? &part->marker : nullptr;
    }

    TGame& game;
};

} // namespace

std::unique_ptr<LevelDevices> MakeCookingLineAnswers(TGame& game) { return std::make_unique<CookingLineAnswers>(game); }
