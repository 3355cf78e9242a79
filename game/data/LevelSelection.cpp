#include "game/data/LevelSelection.h"

namespace {

// A plain pointer: it outlives every static keeper without an order of destruction.
LevelSelection* keeper = nullptr;

} // namespace

LevelSelection* LevelSelection::Current() { return keeper; }

void LevelSelection::Register(LevelSelection* selection) { keeper = selection; }
