#pragma once

#include "engine/graphics/SharedImage.h"

namespace Kivo {
class Graphics;
}

// The restaurant's entrance door: a request from an entering client opens it,
// it stays open for a cel and closes again, frame by frame. The interior
// keeps it; the second table steps and draws it, so that the door sorts in
// depth with that table.
class EntranceDoor {
public:
    // The plain and the raised-walls door of a stage, each one row of cels from closed to open.
    void Load(int stage);
    // One frame: a pending request starts the door (a closing door opens fully at
    // once and closes again), and a running door moves on its delays.
    void Step();
    // Look 0 the plain walls, 1 the raised ones, each at its point of the stage record.
    void Draw(Kivo::Graphics* g, int look, int stage) const;
    // The last cel of the first image; 4 while it is missing.
    int LastCel() const;

    bool openRequest = false;
    bool running = false;
    int step = 1; // +1 opening, -1 closing
    int frame = 0;
    int counter = 0;
    int delays[2] = {2, 5}; // frames per cel while opening, while closing
    Kivo::SharedImageRef images[2];
};
