#pragma once

class TGame;
class TXML_params;
class GameSound;
class LoadThread;

// Where the game's long-lived objects find each other. It owns nothing: each
// object stores itself here when it is made and is freed by its own owner.
class TInstances {
public:
    static TInstances& GetInstance();
    virtual ~TInstances() = default;

    TGame* game = nullptr;              // the level being played, none between levels
    TXML_params* parameters = nullptr;  // the game-wide parameter record
    GameSound* sound = nullptr;         // the game's sound and music wrapper
    char loadMode = 'I';                // 'I' start-up loading, 'L' a level's loading
    LoadThread* loadScreen = nullptr;   // the level loading screen whose work runs in mode 'L'
    bool debugFlag = false;             // the game never switches its debug keys on
};
