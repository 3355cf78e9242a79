#pragma once

class EntranceDoor;

// What the tables ask of the interior beyond the comfort level (which the
// level answers): the entrance door and the walls' look it is drawn in.
class TableInterior {
public:
    // Null while the interior keeps no door.
    virtual EntranceDoor* Door() = 0;
    // 1 while the raised walls show (bought, or previewed by the interior window), else 0.
    virtual int DoorLook() = 0;

protected:
    ~TableInterior() = default;
};
