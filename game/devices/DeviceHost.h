#pragma once

#include <string>

namespace Kivo {
class Image;
}
namespace GamePlay {
class Profile;
}
class Client_Article_Manager;
class PlaceClient;
class Clients_manager;
class TablesLook;
class TBonuses_manager;
class Recycler;
class StaffFamily;
class Staff_manager;
class ParticleManager;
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
// it (game/play/TGame*Host.cpp); objects reach it through their level pointer
// and know nothing else of the level. Everything but the depth
// sort answers inertly here, so the devices run before the hand, the bonuses
// and the tutorial of the level exist; the level overrides what it has.
class DeviceHost {
public:
    // The running level's host, null between levels; new objects take it.
    static DeviceHost* Running();
    // How Running finds the level; the level registers it when it is made.
    static void SetRunningFinder(DeviceHost* (*finder)());

    // Rebuilds the standing objects' draw list after something changed depth.
    virtual void SortBodiesByDepth() = 0;

    // --- the hand and the mouse, as the level's input left them ---
    // The id of the thing in the player's hand, -1 for an empty hand.
    virtual int HeldHandId();
    virtual void SetHeldHandId(int id);
    // The device a carried thing would land on (it shows highlighted).
    virtual TDevice* HoverDevice();
    virtual void SetHoverDevice(TDevice* device);
    // The device the last press went to.
    virtual TDevice* ClickTarget();
    virtual void SetClickTarget(TDevice* device);
    virtual int CursorX();
    virtual int CursorY();
    virtual int PressX();
    virtual int PressY();
    // 'l', 'r' or 'm' while a button is down, 'n' when none is.
    virtual char MouseButton();
    // The glow drawn under a highlighted lying food, by glow index; null when not loaded.
    virtual Kivo::Image* GetGlowImage(int index);
    // The level is winding up: the staff walk home.
    virtual bool IsFinishing();

    // --- the level's state ---
    // The application's update counter; the street decision runs on every tenth.
    virtual int UpdateCount();
    // The stage 1 to 8 of the level being played.
    virtual int Stage();
    virtual int TutorialNumber(); // 1 to 3, -1 none
    virtual int TutorialStep();
    // The upgrade buy window is open: the figures are not drawn.
    virtual bool IsUpgradeWindowOpen();
    virtual void AddMoney(int amount);
    // A lying food sold to a client counts for the level's tasks and statistics.
    virtual void CountSoldFood(int handId);
    // Null when the level runs without effects.
    virtual ParticleManager* Particles();
    // The explanation window of a kind over the level.
    virtual void OpenTutorialWindow(int kind);
    // The interior's comfort level as the clients see it.
    virtual int ComfortLevel();

    virtual int GetCash() const;
    // The price of the next upgrade of a device by kind letter and index.
    virtual int GetUpgradePrice(char kind, int index);
    // The survival row's difficulty, -1 outside survival.
    virtual int SurvivalDifficulty();
    // The staff members the level has hired, and its starting staff in a mode (1 survival,
    // 2 relax) by family: 0 food-upgrade machines, 1 stoves, 2 side-dish machines, 3 order counters.
    virtual int StaffCount();
    virtual void SetStaffCount(int count);
    virtual int StartStaff(int mode, int look);
    // The upgrade the buy window offers next, by kind letter and index.
    virtual void SetOfferedUpgrade(char kind, int index);
    // The devices reload their staff work animations for the staff level.
    virtual void RefreshDevices();
    // A particle effect of the in-game interface's layer (over the level).
    virtual void StartTaskEffect(int emitter, float x, float y, int lifetime);
    // A flight of a carried thing is on its way to the device.
    virtual bool IsFlightTarget(const TDevice* device);
    // The smile bar's upper bands (4, 5) open once the interior is bought.
    virtual void UnlockSmileBand(int band);
    // The clown's share of the smile bar, in percent of a band's width.
    virtual void SetSmileBandBonusPercent(int percent);
    virtual void SetCash(int cash);
    // The player's profile, null when the level runs without one.
    virtual GamePlay::Profile* PlayerProfile();
    // The level's own cursor (11 hides it).
    virtual void SetLevelCursor(int cursor);
    // The prices shown over a hovered device: the lying food's (once per frame, the first
    // hovered food wins; -1 for none) and the device's provision price.
    virtual void ShowHoverPrices(int foodHandId, int provisionPrice);

    // --- the neighbours a device works with; null when the level has none ---
    virtual Recycler* GetRecycler();
    virtual Client_Article_Manager* GetClientPlaces();
    virtual TablesLook* GetTablesLook();
    virtual TBonuses_manager* Bonuses();
    virtual Clients_manager* Clients();
    // The client of the clients' list at index as a client place sees it; null when there is none.
    virtual PlaceClient* PlaceClientAt(int index);
    // What the clients add to the interior's comfort: one more while their mood preview is lit,
    // one less while their moods blink.
    virtual int ClientsComfortShift();
    // The clients' moods blink (the interior has changed).
    virtual void BlinkClients();
    // The clown bonus runs with its staff member in the restaurant.
    virtual bool IsClownAtWork();
    virtual Staff_manager* GetStaffManager();
    // A device family's view for the staff by kind letter: 's' stoves, 'f' food upgrades,
    // 'i' side-dish machines, 'w' the waiters' client places.
    virtual StaffFamily* GetStaffFamily(char kind);
    // The level 1 to 3 of a device by kind letter and index, 0 when there is none.
    virtual int DeviceLevel(char kind, int n);
    virtual int SideDishMachineCount();
    virtual int SideDishMachineKind(int n);

    // The carried things, by hand id: the thing itself (a device of kind 'f',
    // 'p', ...) and, for foods, its look. Null and false for an unknown id.
    virtual TDevice* FindHandObject(int handId);
    virtual bool GetFoodLook(int handId, FoodLook& out);
    // A stacked food stands for count identical items: adds delta to the count (not
    // below 0) and answers the new count; 0 for an unknown id or anything but a food.
    virtual int ChangeFoodCount(int handId, int delta);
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
    // Counts a tutorial step without closing the open window.
    virtual void NextTutorialStep();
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
    // A line of the level's debug output; without a level it goes to the standard error.
    virtual void WriteConsole(const std::string& text);

protected:
    ~DeviceHost() = default;
};
