// The bottom bar's answers: its folder buttons by role, and their pressed look.

#include <memory>

#include "game/play/GameDevices.h"
#include "game/play/Task_UI_tablo.h"
#include "game/play/TGame.h"
#include "game/ui/UI_folder_manager.h"

namespace {

class BarAnswers : public LevelDevices {
public:
    explicit BarAnswers(TGame& game) : game(game) {}

    DeviceRole RoleOf(const TDevice* device) override {
        UI_folder_manager* bar = Bar();
        if (!bar || !device) return DeviceRole::Other;
        for (auto& folder : bar->folders)
            if (folder.get() == device && !dynamic_cast<const Task_UI_tablo*>(device)) return DeviceRole::FolderButton;
        return DeviceRole::Other;
    }
    std::vector<TDevice*> Family(DeviceRole role) override {
        std::vector<TDevice*> list;
        if (UI_folder_manager* bar = Bar(); bar && role == DeviceRole::FolderButton)
            for (auto& folder : bar->folders)
                if (!dynamic_cast<const Task_UI_tablo*>(folder.get())) list.push_back(folder.get());
        return list;
    }
    void ClearFolderPressed() override {
        if (UI_folder_manager* bar = Bar()) bar->ResetHoverSounds();
    }

private:
    UI_folder_manager* Bar() const { return dynamic_cast<UI_folder_manager*>(game.uiFolders.get()); }

    TGame& game;
};

} // namespace

std::unique_ptr<LevelDevices> MakeBarAnswers(TGame& game) { return std::make_unique<BarAnswers>(game); }
