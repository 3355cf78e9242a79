#pragma once

#include "game/data/LevelSelection.h"

// The level choice kept as the screen stack keeps it (a plain value), registered
// for the test's lifetime in place of the stack, which lives a floor above.
class KeptSelection : public LevelSelection {
public:
    KeptSelection() : previous(LevelSelection::Current()) { LevelSelection::Register(this); }
    ~KeptSelection() { LevelSelection::Register(previous); }
    KeptSelection(const KeptSelection&) = delete;
    KeptSelection& operator=(const KeptSelection&) = delete;

    int GetSelectedLevel() const override { return level; }
    void SetSelectedLevel(int value) override { level = value; }

    int level = -10;

private:
    LevelSelection* previous;
};
