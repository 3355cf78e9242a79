#pragma once

#include <vector>

#include "engine/graphics/Rect.h"
#include "engine/graphics/SharedImage.h"

namespace Kivo {
class Graphics;
}
class DeviceHost;
class TDevice;
class TXML_params;

// Everything that stands in the restaurant scene: a position, a hit rectangle
// relative to it, a depth offset for sorting, a scale and its looks. When the
// frame list holds highlighted looks they form its second half.
class Object {
public:
    // Takes the running level's host and the parameter record.
    Object();
    virtual ~Object() = 0;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    virtual void Draw(Kivo::Graphics* g) { (void)g; }
    // The device this object is, without a cast's search through the hierarchy
    // (the level asks it of every object on every update and every frame).
    virtual TDevice* AsDevice() { return nullptr; }
    // The rectangle that Draw, under a graphics without colour or translation of
    // part of a pixel, paints wholly opaque; false when there is none.
    virtual bool OpaqueArea(Kivo::Rect& area) {
        (void)area;
        return false;
    }

    // Cel `cel` of image `frame`, the highlighted look while highlighted.
    void DrawFrame(Kivo::Graphics* g, int frame, int cel);
    // Top-left drawing point of an object anchored at its bottom centre.
    void GetAnchoredOrigin(float& outX, float& outY) const;
    // The point bodies are sorted by: bottom centre of the hit rectangle plus the depth offset.
    void GetFootPoint(float& outX, float& outY) const;
    // Scales the hit rectangle as it stands, so set the base rectangle first.
    void SetScale(float s);

    float x = 0, y = 0;
    int alpha = 255;
    bool present = true;
    int hitX = 0, hitY = 0, hitWidth = 0, hitHeight = 0;
    int depthOffset = 0;
    float scale = 1.0f;
    std::vector<Kivo::SharedImageRef> frames;
    bool overlay = false;  // drawn in the level's front list
    bool anchored = false; // the position is the hit rectangle's bottom centre
    bool highlighted = false;
    DeviceHost* level = nullptr;     // not owned; the level, known only as its host
    TXML_params* parameters = nullptr; // not owned
};
