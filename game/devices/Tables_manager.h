#pragma once

#include <memory>
#include <vector>

#include "engine/graphics/SharedImage.h"
#include "game/devices/TDevice.h"
#include "game/devices/TablesLook.h"
#include "game/devices/LevelPart.h"
#include "game/devices/TablePreview.h"

class Table;

// The four dining tables with their click zones: creates, ticks and lists
// them, answers the clients' seating and the interior's table look, and
// steps the entrance door that the second table draws.
class Tables_manager : public LevelPart, public TablePreview, public TablesLook {
public:
    // An invisible extra click area of one table; it forwards to the table.
    class sZones : public TDevice {
    public:
        explicit sZones(Tables_manager& owner) : owner(owner) {}
        void OnClick() override;
        void OnDrop() override;
        void OnMouseOver() override;
        Tables_manager& owner;
    };

    static constexpr int kTables = 4;

    Tables_manager();
    ~Tables_manager() override;

    void Init() override { CreateTables(); }
    void CreateTables();
    void CreateTable();
    void Update() override;
    void UpdateF(float dt) override;
    // The tables and chairs are drawn from the level's lists.
    void Draw(Kivo::Graphics* g) override { (void)g; }
    void CollectDrawables(std::vector<Object*>& list) override;
    void Destroy();

    // The look of every table and chair: raised while previewed or once the first table's level is 1 or more.
    void LoadStageImages(bool preview) override;
    // The tables' level is the first table's.
    int GetTablesLevel() override;
    void SetTablesLevel(int level) override;
    // The interior window shows the raised look while it points at the tables.
    void StartPreview() override;
    void EndPreview() override;

    Table* GetTable(int n);
    int TableCount() const { return int(tables.size()); }
    // Free, with nothing left on it.
    bool TableUsable(int n);
    bool TableHasTip(int n);
    // Where the next client to sit down goes: the place for the number seated now.
    void TableNextSeat(int n, float& x, float& y);

    // What a client does at a table: takes it (side 0 left, 2 right), shows
    // its meal (the chair of its side follows it), and frees it again.
    void TakeTable(int n, int side);
    void ShowFood(int n, int side, const Kivo::SharedImageRef& hands, int rows, int cols, int delay, float handX,
                  float handY, float scale, float chairX, float chairY);
    bool IsFoodShown(int n);
    // A client sitting down takes away a tip still lying there.
    void ClearTip(int n);
    // Past half its eating time the meal on the table shows half eaten.
    void ShowHalfEaten(int n);
    void FreeTable(int n);

    std::vector<std::unique_ptr<Table>> tables;
    std::vector<std::unique_ptr<sZones>> zones;
};
