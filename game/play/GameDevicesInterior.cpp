// The interior's answers: the promoter's share of the smile band and the
// interior's effect line of the upgrade information.

#include <memory>

#include "game/devices/TInterier_Manager.h"
#include "game/play/GameDevices.h"
#include "game/play/TGame.h"

namespace {

class InteriorAnswers : public LevelDevices {
public:
    explicit InteriorAnswers(TGame& game) : game(game) {}

    int ClownPercent() override {
        TInterier_Manager* interior = Interior();
        return interior ? interior->GetClownPercent() : 0;
    }
    std::string EffectsText(char kind) override {
        TInterier_Manager* interior = Interior();
        return interior && kind == 't' ? interior->GetEffectsText() : std::string();
    }

private:
    TInterier_Manager* Interior() const { return dynamic_cast<TInterier_Manager*>(game.interiorManager.get()); }

    TGame& game;
};

} // namespace

std::unique_ptr<LevelDevices> MakeInteriorAnswers(TGame& game) { return std::make_unique<InteriorAnswers>(game); }
