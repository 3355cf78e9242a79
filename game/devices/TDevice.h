#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/graphics/Rect.h"
#include "game/devices/Object.h"

class DeviceHost;
struct DevicePlacement;
struct FoodLook;
class Staff;
class WindowAnimation;

// The base of everything the player can click, hover or drop something on:
// devices, their click zones and upgrade tabs, staff members, carried things,
// bonuses, bottom-bar buttons and the level's own zones. The virtual slots keep
// their order; the defaults below are what a device that does not care gets.
class TDevice : public Object {
public:
    TDevice();
    ~TDevice() override = 0;

    void Draw(Kivo::Graphics* g) override { (void)g; }
    TDevice* AsDevice() final { return this; }
    virtual void OnClick() {}
    virtual void OnDrop() {}
    virtual void OnMouseOver() {}
    // -1: the level's hand.
    virtual void PutItem(int handId) { (void)handId; }
    virtual void RemoveItem(int handId) { (void)handId; }
    virtual bool IsIdle() { return true; }
    virtual bool IsStaffed() { return false; }
    virtual void OnStaffArrived(int staffIndex) { (void)staffIndex; }
    // -1: the device's placed hand id.
    virtual void DrawItem(Kivo::Graphics* g, int handId) { (void)g, (void)handId; }
    // The end of a process changes what stands where: the level re-sorts by depth.
    virtual void OnProcessDone();
    // Puts the lying foods where Draw shows them (position and hit rectangle),
    // so they are hit-tested and sorted there. The level calls it after every
    // update; drawing itself moves nothing, so replays stay identical.
    virtual void LayItems() {}

    // One tick of the process timer; true on the tick the process ends.
    bool TickProcess();
    // The progress indicator while the counter runs: a cel of the 8 x 8 image,
    // or a part of its bar rectangle (filled from the bottom when vertical).
    void DrawProgress(Kivo::Graphics* g, bool celMode, bool vertical);
    // Draws a lying food at the position + item point 0 + (dx, dy); the food
    // itself is not moved (see LayItemAt).
    void DrawItemAt(Kivo::Graphics* g, int handId, int dx, int dy);
    // Moves a lying food and its hit rectangle to where DrawItemAt draws it.
    void LayItemAt(int handId, int dx, int dy);
    // One smooth update of the pop-in and of the work animation.
    void AnimateWorker(int frame, int lastCel);
    void ResetWorker();
    // -1 for a look outside 0..2.
    int GetStaffOffsetX(int look) const;
    int GetStaffOffsetY(int look) const;
    // One step of a lying food's rise; true when it has ended.
    bool StepFlyOffset();
    DeviceHost* Host() const;
    // The position, hit priority and hit rectangle of the device's placement record.
    void PlaceAt(const DevicePlacement& placement);
    // Where a staff member of each look stands at the device, from its placement record.
    void TakeStaffPoints(const DevicePlacement& placement);

    int indexInManager = -1;
    int placedHandId = -1; // devices holding one food set it at their initialisation
    int hitPriority = 0;
    bool processing = false;
    int counter = 0;
    int duration = 0;
    int manX = -1, manY = -1, femaleX = -1, femaleY = -1, blondeX = -1, blondeY = -1;
    Staff* arrivingStaff = nullptr; // not owned
    Kivo::SharedImageRef progressImage;
    int progressX = 0, progressY = 0;
    int progressBarX = 0, progressBarY = 0, progressBarWidth = 0, progressBarHeight = 0;
    int lastProgressCel = 63;
    bool forSale = false;
    int deviceLevel = 0; // 0 not owned, 1 to 3
    int staffLook = 0;   // 0 man, 1 female, 2 blonde
    bool workerRunning = false;
    int workerCel = 0;
    int workerDelayCounter = 0;
    int workerDelay = 5;
    bool workerEnding = false;
    int workerLoopStart = 0;
    bool itemHighlighted = false;
    int highlightedHandId = -1;
    std::vector<std::pair<int, int>> itemPoints;
    std::vector<Kivo::SharedImageRef> workerImages;
    int itemDrawX = 0, itemDrawY = 0;
    bool flying = false;
    float flyLimit = 0;
    float flyOffset = 0;
    float flySpeed = 0;
    std::unique_ptr<WindowAnimation> popAnimation;
    int newestHandId = -1;
    bool tutorialClicked = false;
    int effectId = -1;
    float effectDx = -1.0f, effectDy = -1.0f;

private:
    struct ItemPlace {
        int X = 0;        // the burger pieces' left edge
        float x = 0, y = 0; // the food's position
        Kivo::Rect hit;
    };
    // The pop-in scale of a lying food; the pop alpha goes to alpha.
    float ItemPopScale(int handId, int& alpha) const;
    ItemPlace PlaceOfItem(const FoodLook& look, int dx, int dy, float t) const;
};
