#include "game/devices/TBody.h"

#include <cmath>

#include "game/devices/DeviceHost.h"

TBody::TBody() {
    scale = 1.0f;
    if (level) depthHost = level;
}

TBody::~TBody() = default;

bool TBody::IsNear(float step, float px, float py) const {
    if (px == -1.0f || py == -1.0f) {
        if (pathX.empty()) return false;
        px = pathX.front();
        py = pathY.front();
    }
    return std::fabs(px - x) <= 2.0f * step && std::fabs(py - y) <= 2.0f * step;
}

void TBody::StepToward(float dt, float tx, float ty) {
    float dx = tx - x, dy = ty - y;
    float d = std::sqrt(dx * dx + dy * dy);
    float step = dt * speed;
    if (d <= step) {
        x = tx;
        y = ty;
    } else if (d > 0) {
        x += step * dx / d;
        y += step * dy / d;
    }
}

bool TBody::MoveAlongDoorPath(float dt) {
    if (doorPathX.empty() || doorPathY.empty()) {
        doorMode = false;
        return true;
    }
    float tx = doorPathX.front(), ty = doorPathY.front();
    direction = 'I';
    if (IsNear(dt, tx, ty)) {
        x = tx;
        y = ty;
        doorPathX.erase(doorPathX.begin());
        doorPathY.erase(doorPathY.begin());
        if (!doorCodes.empty()) doorCodes.erase(doorCodes.begin());
        if (!doorLegLengths.empty()) doorLegLengths.erase(doorLegLengths.begin());
        doorMode = false;
        switch (doorLetter) {
        case 'O': doorLetter = 'i'; break;
        case 'o': doorLetter = 'I'; break;
        case 'U': doorLetter = 'd'; break;
        case 'D': doorLetter = 'u'; break;
        default: break;
        }
        frameIndex = 0;
        frameTimer = 0;
        return true;
    }
    StepToward(dt, tx, ty);
    return false;
}

void TBody::MoveAlongPath(float dt) {
    if (doorMode && !MoveAlongDoorPath(dt)) return;
    if (pathX.empty() || pathY.empty()) {
        moving = false;
        return;
    }
    float tx = pathX.front(), ty = pathY.front();
    if (IsNear(dt, -1, -1)) {
        x = tx;
        y = ty;
        pathX.erase(pathX.begin());
        pathY.erase(pathY.begin());
        if (pathX.empty()) {
            if (!doorPathX.empty()) doorMode = true;
            else moving = false;
        }
        if (depthHost && !suppressDepthSort) depthHost->SortBodiesByDepth();
        frameIndex = 0;
        frameTimer = 0;
        return;
    }
    StepToward(dt, tx, ty);

    int code = 0;
    if (x > tx + 15) code += 4;
    if (x < tx - 15) code += 1;
    if (y < ty - 15) code += 7;
    if (y > ty + 15) code += 2;
    bool horizontal = std::fabs(ty - y) <= std::fabs(tx - x);
    switch (code) {
    case 1: direction = 'E'; break;
    case 2: direction = 'N'; break;
    case 4: direction = 'W'; break;
    case 7: direction = 'S'; break;
    case 3: direction = horizontal ? 'E' : 'N'; break;
    case 6: direction = horizontal ? 'W' : 'N'; break;
    case 8: direction = horizontal ? 'E' : 'S'; break;
    case 11: direction = horizontal ? 'W' : 'S'; break;
    default: break;
    }
    if (direction != previousDirection) {
        frameIndex = 0;
        frameTimer = 0;
    }
    previousDirection = direction;
}
