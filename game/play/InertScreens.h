#pragma once

#include "engine/widgets/Widget.h"

class TGame;

// Stands in for a screen whose own class has not landed: on its first update
// it closes itself with the code the real screen closes with by default.
class InertScreen : public Kivo::Widget {
public:
    explicit InertScreen(int code) : code(code) {}
    void Update() override;

protected:
    virtual int CloseCode() { return code; }
    int code;
    bool closed = false;
};

// The intro and results screen: closes with the code of the level's letter, as the real one does.
class InertStatistic : public InertScreen {
public:
    explicit InertStatistic(TGame& game) : InertScreen(4), game(game) {}

protected:
    int CloseCode() override;

private:
    TGame& game;
};
