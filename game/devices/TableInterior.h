#pragma once

namespace Kivo {
class Graphics;
}

// The entrance door as the tables reach it in the interior: the second table
// claims it, so that the door sorts in depth with that table, and from then
// on steps it once a frame and draws it. The comfort level the tips grow
// with comes from the level.
class TableInterior {
public:
    virtual void ClaimDoor() = 0;
    virtual void StepDoor() = 0;
    virtual void DrawDoor(Kivo::Graphics* g) const = 0;

protected:
    ~TableInterior() = default;
};
