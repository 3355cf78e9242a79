#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "game/devices/Article.h"
#include "game/devices/Client_Article.h"
#include "game/devices/FamilyManager.h"
#include "game/devices/OrderRecord.h"
#include "game/devices/LevelPart.h"

class PlaceClient;
class Staff_manager;
class DeviceHost;

// Owns the level's client places, its three order counters with their click
// zones and purchase tabs, and the waiters. It steps them, lists them for
// drawing, answers which counter food serves which place, and routes waiters.
class Client_Article_Manager : public LevelPart, public StaffFamily, public ArticleOwner {
public:
    // Widens a counter's drop area.
    class sZones : public TDevice {
    public:
        explicit sZones(Client_Article_Manager& owner) : owner(owner) {}
        void OnClick() override;
        void OnDrop() override;
        void OnMouseOver() override;
        Client_Article_Manager& owner;
    };
    // A counter's purchase tab; all counters are bought from the start.
    class sUpgrade : public TDevice {
    public:
        explicit sUpgrade(Client_Article_Manager& owner) : owner(owner) {}
        void Draw(Kivo::Graphics* g) override;
        void OnClick() override;
        void OnMouseOver() override { highlighted = true; }
        int Price() const;
        Client_Article_Manager& owner;
    };

    explicit Client_Article_Manager(DeviceHost& level);
    ~Client_Article_Manager() override;

    void Init() override;
    void Destroy();
    void Update() override;
    void UpdateF(float dt) override;
    void CollectDrawables(std::vector<Object*>& list) override;
    // Every place's order balloon, drawn after the standing and walking objects.
    void DrawBalloons(Kivo::Graphics* g);

    void CreateCounters();
    void BuyCounter(int index);
    int CountPresentCounters() const;
    int GetCounterCount() const { return int(counters.size()); }
    int FindFreePlace() const;
    int FindPlaceOfClient(int clientIndex) const;
    Article* FindFreeCounter();
    Article* FindCounterWithoutWaiter(int ignored);
    Article* FindMatchingCounter(FoodCode burger, const std::vector<int>& layers, const std::vector<FoodCode>& sideDishes);
    // The place a counter food goes to; null when no place wants it.
    Client_Article* PlaceOfCounter(int handId);
    Client_Article* PlaceOfWaiterIn(const Staff& waiter);
    int GetWaiterCount() const { return int(waiters.size()); }
    void ClearKeptWaiter(const Staff* waiter);
    void SetTakeTime(bool coffee);
    // Every place reloads the pictures of each side-dish machine's kind.
    void ReloadSideDishImages();
    void RouteWaiter(Staff& waiter);

    // The client with this index, null when there is none.
    PlaceClient* ClientAt(int index);
    // The staff manager, from the level unless set.
    Staff_manager* StaffManager();
    bool IsFlightTarget(const TDevice* device) const;

    // --- the staff manager's view ---
    int FamilySize() const override { return int(counters.size()); }
    TDevice* FamilyDevice(int index) override;
    std::vector<std::unique_ptr<Staff>>& StaffList() override { return waiters; }
    TDevice* FindFreeDevice() override { return FindCounterWithoutWaiter(0); }

    // --- what the counters ask ---
    std::vector<std::unique_ptr<Staff>>& Waiters() override { return waiters; }
    Staff* FindWaiter(int staffId) override;
    TDevice* FindCounterWithoutWaiter() override { return FindCounterWithoutWaiter(0); }
    TDevice* PlaceOfWaiter(const Staff& waiter) override { return PlaceOfWaiterIn(waiter); }
    void RouteWaiter(Staff& waiter, TDevice& place) override { (void)place, RouteWaiter(waiter); }
    Kivo::Image* BoxBackImage() override { return boxBack.GetImage(); }
    Kivo::Image* BoxFrontImage() override { return boxFront.GetImage(); }

    DeviceHost& level; // the running level, known as its host
    std::vector<std::unique_ptr<Client_Article>> places;
    std::vector<std::unique_ptr<Article>> counters;
    std::vector<std::unique_ptr<Staff>> waiters;
    int presentCounters = 0;
    Kivo::SharedImageRef boxBack, boxFront;
    std::vector<std::unique_ptr<sZones>> zones;
    std::vector<std::unique_ptr<sUpgrade>> tabs;
    struct Offset {
        float dx, dy;
    };
    Offset routeOffsets[6] = {{0, 20}, {-25, 20}, {25, 20}, {0, -20}, {-25, -20}, {25, -20}};
    // Set by tests; the level's clients and staff manager otherwise.
    std::function<PlaceClient*(int)> clientLookup;
    Staff_manager* staffManager = nullptr;
};
