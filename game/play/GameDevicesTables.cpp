// The answers of the dining tables: how many, which can seat a client, which
// hold a tip, where the next client sits, and the end of the table preview.

#include <memory>

#include "game/devices/Tables_manager.h"
#include "game/play/GameDevices.h"
#include "game/play/TGame.h"

namespace {

class TableAnswers : public LevelDevices {
public:
    explicit TableAnswers(TGame& game) : game(game) {}

    int TableCount() override { return Tables() ? Tables()->TableCount() : 0; }
    bool TableUsable(int index) override { return Tables() && Tables()->TableUsable(index); }
    bool TableHasTip(int index) override { return Tables() && Tables()->TableHasTip(index); }
    void TableNextSeat(int index, float& x, float& y) override {
        if (Tables_manager* tables = Tables()) tables->TableNextSeat(index, x, y);
    }
    void ClearTableHighlight() override {
        if (Tables_manager* tables = Tables()) tables->EndPreview();
    }

private:
    Tables_manager* Tables() const { return dynamic_cast<Tables_manager*>(game.tablesManager.get()); }

    TGame& game;
};

} // namespace

std::unique_ptr<LevelDevices> MakeTableAnswers(TGame& game) { return std::make_unique<TableAnswers>(game); }
