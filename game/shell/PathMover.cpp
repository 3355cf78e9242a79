#include "game/shell/PathMover.h"

#include <cmath>

#include "game/data/TInstances.h"
#include "game/data/TXML_params.h"

namespace {

float Pow4(float v) { return v * v * v * v; }

// Equal speeds (parameters missing from the data) would divide by zero and leave
// every flight standing still; a factor of 1 keeps them arriving.
float SpeedFactor(float range, float minSpeed, float maxSpeed) {
    return maxSpeed != minSpeed ? range / (maxSpeed - minSpeed) : 1.0f;
}

} // namespace

PathMover::PathMover() {
    const TXML_params* p = TInstances::GetInstance().parameters;
    if (p) {
        range = float(p->FlyFood.len);
        minSpeed = float(p->FlyFood.vel_min);
        maxSpeed = float(p->FlyFood.vel_max);
    }
    speedFactor = SpeedFactor(range, minSpeed, maxSpeed);
}

PathMover::PathMover(float range, float minSpeed, float maxSpeed)
    : range(range), maxSpeed(maxSpeed), minSpeed(minSpeed), speedFactor(SpeedFactor(range, minSpeed, maxSpeed)) {}

void PathMover::Start(std::pair<float, float> start, std::pair<float, float> target) {
    currentX = start.first, currentY = start.second;
    targetX = target.first, targetY = target.second;
    active = true;
}

void PathMover::SetParams(float newMin, float newMax, float newRange) {
    minSpeed = newMin, maxSpeed = newMax, range = newRange;
}

void PathMover::SetRange(float newMin, float newMax) {
    minSpeed = newMin, maxSpeed = newMax;
    speedFactor = SpeedFactor(range, minSpeed, maxSpeed);
}

float PathMover::RemainingDistance() const { return std::sqrt((targetX - currentX) * (targetX - currentX) + (targetY - currentY) * (targetY - currentY)); }

bool PathMover::Step(float dt) {
    if (!active) return true;
    if (curveMode != 0) return CurvedStep(dt);
    const float dx = targetX - currentX, dy = targetY - currentY;
    const float d = std::sqrt(dx * dx + dy * dy);
    const float nx = d == 0 ? 0 : dx / d, ny = d == 0 ? 0 : dy / d;
    const float v = range <= d ? range : d;
    const float s = v / speedFactor + minSpeed;
    currentX += nx * s * dt;
    currentY += ny * s * dt;
    bool arrived = false;
    if (minSpeed >= v) {
        active = false;
        arrived = true;
    }
    if (animate) value += delta;
    return arrived;
}

bool PathMover::CurvedStep(float dt) {
    const float dx = targetX - currentX, dy = targetY - currentY;
    if (curveCoefficient == 0) {
        // A driving coordinate that does not change gives no finite curve: the
        // coefficient stays 0 and the point moves along the driving axis only,
        // so the flight still arrives.
        const float driving = curveMode == 1 ? dx : dy;
        const float other = curveMode == 1 ? dy : dx;
        if (driving != 0) curveCoefficient = other / Pow4(driving);
        curveOriginX = currentX, curveOriginY = currentY;
    }
    const float d = std::sqrt(dx * dx + dy * dy);
    const float nx = d == 0 ? 0 : dx / d, ny = d == 0 ? 0 : dy / d;
    const float v = range <= d ? range : d;
    const float s = v / speedFactor + minSpeed;
    if (curveMode == 1) {
        if (dx == 0 && curveCoefficient == 0) {
            currentY += ny * s * dt;
        } else {
            currentX += nx * s * dt;
            currentY = curveCoefficient * Pow4(currentX - curveOriginX) + curveOriginY;
        }
    } else {
        if (dy == 0 && curveCoefficient == 0) {
            currentX += nx * s * dt;
        } else {
            currentY += ny * s * dt;
            currentX = curveCoefficient * Pow4(currentY - curveOriginY) + curveOriginX;
        }
    }
    if (minSpeed >= v) {
        active = false;
        return true;
    }
    return false;
}
