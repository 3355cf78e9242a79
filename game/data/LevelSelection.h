#pragma once

// The level the player chose for the next play (on the world map, or the one a
// replay repeats); -10 means none. The screen stack keeps it, one floor above the
// level tables, and registers itself here so that they can read and clear it.
class LevelSelection {
public:
    // The registered keeper, null before one registers (then nothing is chosen).
    static LevelSelection* Current();
    // Not owned; null unregisters.
    static void Register(LevelSelection* keeper);

    virtual int GetSelectedLevel() const = 0;
    virtual void SetSelectedLevel(int level) = 0;

protected:
    ~LevelSelection() = default;
};
