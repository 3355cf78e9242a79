#include "game/devices/Object.h"

#include "engine/graphics/Graphics.h"
#include "engine/graphics/Image.h"
#include "game/data/TInstances.h"
#include "game/devices/DeviceHost.h"

Object::Object() : level(DeviceHost::Running()), parameters(TInstances::GetInstance().parameters) {}

Object::~Object() = default;

void Object::DrawFrame(Kivo::Graphics* g, int frame, int cel) {
    float px = x, py = y;
    if (anchored) GetAnchoredOrigin(px, py);
    if (highlighted) frame += int(frames.size()) / 2;
    if (frame < 0 || size_t(frame) >= frames.size()) return;
    Kivo::Image* image = frames[size_t(frame)].GetImage();
    if (image) g->DrawImageCel(image, int(px), int(py), cel);
}

void Object::GetAnchoredOrigin(float& outX, float& outY) const {
    outX = x - float(hitWidth / 2 + hitX);
    outY = y - float(hitHeight + hitY);
}

void Object::GetFootPoint(float& outX, float& outY) const {
    outX = x + float(hitX + hitWidth / 2);
    outY = y + float(hitY + hitHeight + depthOffset);
}

void Object::SetScale(float s) {
    scale = s;
    hitX = int(s * float(hitX));
    hitY = int(s * float(hitY));
    hitWidth = int(s * float(hitWidth));
    hitHeight = int(s * float(hitHeight));
}
