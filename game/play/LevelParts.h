#pragma once

#include <string>
#include <vector>

namespace Kivo {
class Graphics;
}
class Object;
class TGame;

// One manager of the level as the level drives it: created empty, initialised,
// ticked, smoothly updated, drawn, asked for its objects to sort, deleted with
// the level. Every device family, the clients, the passers-by, the bonuses and
// the bottom bar are one each; their own issues give them their real classes.
class LevelPart {
public:
    virtual ~LevelPart() = default;
    virtual void Init() {}
    virtual void Update() {}
    virtual void UpdateF(float dt) { (void)dt; }
    virtual void Draw(Kivo::Graphics* g) { (void)g; }
    // Appends the objects the level sorts and draws.
    virtual void CollectDrawables(std::vector<Object*>& list) { (void)list; }
    // Appends the objects sorted with the walking bodies (the interior's floors and street).
    virtual void CollectMovingDrawables(std::vector<Object*>& list) { (void)list; }
    // A bought upgrade of the family's tab (or interior entry) `index`; the staff ignore the index.
    virtual void ApplyUpgrade(int index) { (void)index; }
    // Brings the family's upgrade looks up to date before the buy window opens.
    virtual void RefreshUpgradeDisplay() {}
};

// The clients manager: the level asks it how many clients are still about.
class ClientsPart : public LevelPart {
public:
    virtual int GetActiveClientCount() { return 0; }
    virtual void Reset() {}
};

// The bottom bar: purchases in progress, affordability and its staff button.
class UiFoldersPart : public LevelPart {
public:
    virtual void RefundActivePurchases() {}
    virtual void RefreshButtons() {}
    // The price of the staff button's purchase in progress, 0 when none runs.
    virtual int ActiveStaffPurchasePrice() { return 0; }
    // Completion effects of the tasks run on the bar's particle layer.
    virtual void StartTaskEffect(int emitter, float x, float y, int lifetime) { (void)emitter, (void)x, (void)y, (void)lifetime; }
    // A refused purchase makes folder n's button pulse.
    virtual void FlashRefusedButton(int folder) { (void)folder; }
};

// The managers the level creates, in the order its constructor creates them.
enum class LevelPartKind {
    Bonuses,
    FoodUpgrades,
    UpgradeMarker,
    ClientPlaces,
    Recycler,
    Stoves,
    Tables,
    Interior,
    CenterTable,
    Passers,
    SideDishes,
    InteriorTables,
    Staff,
};

const char* LevelPartName(LevelPartKind kind);
