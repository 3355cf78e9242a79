#pragma once

#include "game/devices/LevelPart.h"

// The clients manager: the level asks it how many clients are still about.
class ClientsPart : public LevelPart {
public:
    virtual int GetActiveClientCount() { return 0; }
    virtual void Reset() {}
};
