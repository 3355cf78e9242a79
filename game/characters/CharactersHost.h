#pragma once

#include <string>
#include <vector>

#include "engine/graphics/SharedImage.h"
#include "game/devices/DeviceHost.h"

namespace GamePlay {
class Profile;
}
class Clients_manager;
class ParticleManager;
class PasserSpawner;
class TXML_params;

// What the clients, the passers-by and the bonuses ask of the running level
// and of its devices. The level implements it; tests use a small restaurant.
// Client places and tables are known by their number, clients by their index
// in the clients manager's list.
class CharactersHost : public DeviceHost {
public:
    // Seats of a client place or a table: a point per slot and who sits there.
    enum class Seats { Place, Table };

    // --- the level's fields ---
    virtual TXML_params& Params() = 0;
    virtual float DoorX() = 0;
    virtual float DoorY() = 0;
    virtual float ExitX() = 0;
    virtual float ExitY() = 0;
    virtual float ExitLineY() = 0;
    // One client is waiting at the door for a free place.
    virtual bool IsClientWaiting() = 0;
    virtual void SetClientWaiting(bool waiting) = 0;
    // The level's tasks are done: no new client may enter.
    virtual bool IsClosed() = 0;
    virtual bool IsFinished() = 0;
    virtual void CountServedClient() = 0;
    virtual int AttractLevel() = 0;
    // The level clock in ticks.
    virtual int Clock() = 0;
    virtual int Mode() = 0; // 0 story, 1 survival, 2 relax
    virtual int PlayLevel() = 0;
    virtual bool IsTutorialActive() const = 0;
    virtual void NextTutorialStep() = 0;
    virtual void ResortDrawLists() = 0;
    virtual void AddSmiles(int n) = 0;
    virtual void LoseSmiles(int n) = 0;
    virtual void PlaySound(const std::string& name) = 0;
    // Engine sound ids (the client voices).
    virtual void PlaySoundId(int id) = 0;
    virtual bool IsSoundPlaying(int id) = 0;
    virtual Kivo::SharedImageRef GetImage(const std::string& path) = 0;
    // A random client type allowed at the stage, -1 when none is (passers dressed as clients).
    virtual int PickClientType() = 0;
    // An item of an open sell task for an order, -1 when none is offered (0 burger, 1 side dish).
    virtual int PickOrderItemForTask(int kind) = 0;

    // --- the bonuses' neighbours ---
    virtual GamePlay::Profile& GetProfile() = 0;
    virtual void ShowSystemCursor(bool show) = 0;
    // The coffee: every cooking family and the staff work faster while it runs.
    virtual void SetCoffeeBoost(bool on) = 0;
    // Null when the level has none.
    virtual PasserSpawner* Passers() = 0;

    // --- hand objects ---
    // (The held thing's id is the devices' HeldHandId.)
    virtual void SetHandObjectSauced(int id) = 0;
    virtual int GetHandObjectItem(int id) = 0;
    virtual std::vector<int> GetHandObjectLayers(int id) = 0; // one flag per layer
    virtual bool IsHandObjectSauced(int id) = 0;

    // --- devices the player owns ---
    virtual bool IsStovePresent(int n) = 0;
    virtual bool IsFoodUpgradePresent(int n) = 0;
    virtual bool IsSideDishMachinePresent(int n) = 0;
    // The level 1 to 4 of the machine that makes a side-dish code, 0 when none does.
    virtual int SideDishLevelFor(int code) = 0;
    // The interior redraws its door and its clients' moods.
    virtual void RequestInteriorRefresh() = 0;
    virtual bool IsBonusActive(int kind) = 0;
    // The candy bonus hands out one candy: its value, 0 when it has none.
    virtual int GiveCandy() = 0;

    // --- client places and tables ---
    virtual int FindFreePlace() = 0;
    virtual int SlotCount(Seats seats, int n) = 0;
    virtual void SlotPoint(Seats seats, int n, int slot, float& x, float& y) = 0;
    virtual int SlotClient(Seats seats, int n, int slot) = 0;
    virtual void SetSlotClient(Seats seats, int n, int slot, int client) = 0;
    virtual int OccupiedSlots(Seats seats, int n) = 0;
    // Occupied count + 1 up to the capacity, - 1 down to 0.
    virtual void TakeSlot(Seats seats, int n) = 0;
    virtual void ReleaseSlot(Seats seats, int n) = 0;
    virtual void SetPlaceClient(int place, int client) = 0;
    virtual void SetPlaceOrder(int place, int burger, const std::vector<int>& layers) = 0;
    virtual void AppendPlaceSide(int place, int code) = 0;
    virtual int PlaceThinkTime(int place) = 0;
    virtual void ClearPlaceThinking(int place) = 0;
    // Frees the place of its client and resets its balloon.
    virtual void ReleasePlaceClient(int place) = 0;
    // An angry leave: the place's client and order go and its balloon restarts.
    virtual void ClearPlaceOrder(int place) = 0;

    // The first free table with no left-over food and no tip, else the last
    // free one with a tip; -1 when none is free.
    virtual int FindFreeTable() = 0;
    virtual void TablePosition(int table, float& x, float& y) = 0;
    virtual void TakeTable(int table, int side) = 0;
    // The table shows the eating client's hands and food.
    virtual void ShowTableFood(int table, int side, const Kivo::SharedImageRef& hands, int rows, int cols, int delay,
                               float handX, float handY, float scale, float foodX, float foodY) = 0;
    virtual bool IsTableFoodShown(int table) = 0;
    virtual void ClearTableTip(int table) = 0;
    virtual void ShowTableHalfEaten(int table) = 0;
    // The meal is over: the table is free again, its food hidden, its seat
    // released; it may leave a tip and puts its food spots back.
    virtual void FreeTable(int table) = 0;

protected:
    ~CharactersHost() = default;
};
