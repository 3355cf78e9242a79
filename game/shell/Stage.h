#pragma once

#include "engine/widgets/Widget.h"

class GameManager;

namespace GameTheater {

// The one full-window widget every screen of the game is pushed onto. It also
// carries the level chosen on the world map and the running game manager.
class Stage : public Kivo::Widget {
public:
    static Stage& GetInstance();

    // The level the world map chose for the next play; -10 means none.
    int selectedLevel = 0;
    GameManager* gameManager = nullptr;
};

} // namespace GameTheater
