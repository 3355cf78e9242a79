#pragma once

#include <memory>
#include <vector>

#include "game/devices/LevelPart.h"

class CharactersHost;
class Passer;

// The passers of one running level: a few at the start, then each kind on its
// own timer; vehicles keep to one per side; those that leave the street are
// parked until the level ends. The clown bonus asks it for its promoter.
class PasserSpawner : public LevelPart {
public:
    explicit PasserSpawner(CharactersHost& host);
    ~PasserSpawner() override;

    void Init() override;
    void Update() override;
    void UpdateF(float t) override;
    void CollectDrawables(std::vector<Object*>& list) override;

    // Null when the kind does not walk at this stage (or is missing).
    Passer* Spawn(int kind, bool promoter);
    void RemovePromoter();
    void SetPromoterWalking(bool walking);

    bool IsWheelerGoing(int side) const;
    bool KindHasWheel(int kind) const;
    bool KindWalksAtStage(int kind) const;
    std::vector<int> KindsForCurrentStage() const;
    void DrawNextInterval(int kind);
    // A random kind without wheels, -1 when every kind has them.
    int RandomPedestrianKind() const;

    CharactersHost& host;
    std::vector<int> intervals;
    std::vector<std::unique_ptr<Passer>> active, finished;
    std::vector<int> timers, minima, maxima;
    // Set by the clown before it spawns the promoter.
    float promoterStartX = 0, promoterStartY = 0;
};
