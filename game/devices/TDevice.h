#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "game/devices/Object.h"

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
};
