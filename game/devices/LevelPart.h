#pragma once

#include <vector>

namespace Kivo {
class Graphics;
}
class Object;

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
