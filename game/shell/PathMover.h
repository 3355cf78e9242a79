#pragma once

#include <utility>

// Moves one point from a start to a target over smooth updates: at full speed
// while far, easing to the minimum speed near the target, in a straight line
// or along a fourth-power curve. Its owner draws whatever it carries at the
// current point. The owner sets the curve mode, user values, effect handle
// and value animation directly.
class PathMover {
public:
    // Takes its range and speeds from the food flight parameters.
    PathMover();
    // Explicit parameters, for owners and tests without the parameter record.
    PathMover(float range, float minSpeed, float maxSpeed);

    void Start(std::pair<float, float> start, std::pair<float, float> target);
    // Keeps the speed factor as it was.
    void SetParams(float minSpeed, float maxSpeed, float range);
    // Recomputes the speed factor from the current range.
    void SetRange(float minSpeed, float maxSpeed);
    // One smooth update; true once arrived (and on every later call).
    bool Step(float dt);
    std::pair<float, float> GetPosition() const { return {currentX, currentY}; }
    float* CurrentX() { return &currentX; }
    float* CurrentY() { return &currentY; }
    float RemainingDistance() const;

    bool active = true;
    float currentX = 0, currentY = 0;
    float targetX = 0, targetY = 0;
    float range = 0;
    float maxSpeed = 0;
    float minSpeed = 0;
    float speedFactor = 0;
    float curveCoefficient = 0;
    int curveMode = 0; // 0 straight, 1 curve driven by x, other values driven by y
    float curveOriginX = 0, curveOriginY = 0;
    int userA = 0, userB = 0;
    int userEffect = -1;
    bool animate = false;
    float value = 0;
    float delta = 0;

private:
    bool CurvedStep(float dt);
};
