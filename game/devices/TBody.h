#pragma once

#include <vector>

#include "engine/graphics/SharedImage.h"
#include "game/devices/Object.h"

class DeviceHost;

// A walking, animated figure of the restaurant scene: clients, passers-by and
// staff bodies. Owners push points onto the path and call MoveAlongPath once
// per smooth update; the figure walks toward the first point, picks a compass
// letter for its walking animation and consumes the points it reaches.
// Drawing and the meaning of the frame counter belong to the derived classes.
class TBody : public Object {
public:
    TBody();
    ~TBody() override = 0;

    void Draw(Kivo::Graphics* g) override { (void)g; }

    void MoveAlongPath(float dt);
    // True when the leg toward the first door point is finished.
    bool MoveAlongDoorPath(float dt);
    // Within 2 x step of (px, py) on both axes; -1 for either names the first path point.
    bool IsNear(float step, float px, float py) const;
    char GetDirection() const { return direction; }

    char direction = 's'; // 'E', 'N', 'W', 'S'; 's' standing; 'I' on the door path
    char previousDirection = 's';
    std::vector<float> pathX, pathY;
    bool moving = false;
    float speed = 0;
    // Stand, walk south, walk north, walk east, walk west.
    Kivo::SharedImageRef standImage, walkSouthImage, walkNorthImage, walkEastImage, walkWestImage;
    int frameIndex = 0;
    int frameTimer = 0;
    int freezeDelay = 0;
    bool doorMode = false;
    std::vector<float> doorPathX, doorPathY;
    std::vector<int> doorCodes;
    std::vector<float> doorLegLengths;
    char doorLetter = 'n';
    // Staff bodies re-sort like every figure; a figure outside a level has no host.
    bool suppressDepthSort = false;
    DeviceHost* depthHost = nullptr; // not owned; the running level by default

private:
    // Moves toward (tx, ty) by dt x speed; a step longer than the distance left ends on the point.
    void StepToward(float dt, float tx, float ty);
};
