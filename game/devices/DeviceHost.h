#pragma once

#include <string>

namespace Kivo {
class Image;
}
class TDevice;

// What a device draws of a food lying on it: the carried thing's code, count,
// layers and sauce, and the images of its pieces (null when not loaded).
struct FoodLook {
    int code = -1; // burgers 0-9, side dishes 10 and above
    int count = 1;
    bool layers[3] = {false, false, false};
    bool sauced = false;
    int tag = -1; // a tagged burger takes no more layers
    Kivo::Image* image = nullptr; // the patty of a burger, the side dish itself
    Kivo::Image* bottomBun = nullptr;
    Kivo::Image* topBun = nullptr;
    Kivo::Image* layerImages[3] = {nullptr, nullptr, nullptr};
    Kivo::Image* sauce = nullptr;
    int sauceDx = 0, sauceDy = 0;
    Kivo::Image* shadow = nullptr;
    Kivo::Image* glow = nullptr;
};

// What a placed object asks of the level it stands in. The level implements
// it; objects reach it through their level pointer. Everything but the depth
// sort answers inertly here, so the devices run before the hand, the bonuses
// and the tutorial of the level exist; the level overrides what it has.
class DeviceHost {
public:
    // Rebuilds the standing objects' draw list after something changed depth.
    virtual void SortBodiesByDepth() = 0;

    // The carried things, by hand id: the thing itself (a device of kind 'f',
    // 'p', ...) and, for foods, its look. Null and false for an unknown id.
    virtual TDevice* FindHandObject(int handId);
    virtual bool GetFoodLook(int handId, FoodLook& out);
    // The kind letter of a carried thing, 'n' for none.
    virtual char GetHandObjectKind(int handId);
    // The look of a carried staff member, 0 for anything else.
    virtual int GetHandObjectLook(int handId);
    // A new carried thing; its hand id, -1 when none could be made.
    virtual int CreateHandObject(char kind, int item);
    virtual void SetHandObjectPriority(int handId, int priority);
    virtual void SetHandObjectPosition(int handId, float x, float y);
    // The held thing flies to the device and lands through its PutItem.
    virtual void SendHandObjectTo(TDevice* device);
    // A food that left play (thrown away, or delivered to a client) is freed once no
    // device, staff member, hand or flight holds it any more; its id is never reused.
    virtual void FreeHandObject(int handId);
    // Flights of carried things under way in the level.
    virtual int CountFlights();
    virtual void CountCookedFood(int handId);
    // An endless food effect at a point; its id, -1 when none runs.
    virtual int StartFoodEffect(int effectIndex, float x, float y);
    virtual void StopFoodEffect(int effectId);
    virtual int GetHandObjectTimer(int handId);
    virtual void SetHandObjectTimer(int handId, int timer);
    virtual void StopHandObjectEffect(int handId);
    virtual void StartHandObjectEffect(int handId);
    virtual void SetLayer(int handId, int layer);
    // A short particle effect of the level's particle layer.
    virtual void StartParticles(int emitter, float x, float y, int lifetime);
    virtual void AdvanceTutorial();
    virtual bool IsTutorialActive() const;
    // Presses are ignored (the start banner, the wind-up, a window).
    virtual bool IsInputBlocked();
    // The upgrade hint of a tab under the mouse: kind letter, device index, value.
    virtual void ShowUpgradeHint(char kind, int index, int value);
    // The front of the box a waiter carries a burger in (the client place manager's).
    virtual Kivo::Image* GetFoodBoxImage();
    // The upgrade buy window over the level, with the pictures of the level now and the next.
    virtual void OpenUpgradeBuyWindow(const std::string& currentImage, const std::string& nextImage);
    // What a client would pay for a lying food.
    virtual int GetFoodPrice(int handId);
    // Map markers and bonuses in the level (kinds of the bonuses manager).
    virtual bool HasBonus(int kind);
    virtual bool IsBonusActive(int kind);
    // Sounds by their sound.xml name; loops run until stopped.
    virtual void PlayDeviceSound(const std::string& name);
    virtual void StartSoundLoop(const std::string& name);
    virtual void StopSoundLoop(const std::string& name);

protected:
    ~DeviceHost() = default;
};
