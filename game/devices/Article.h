#pragma once

#include <memory>
#include <vector>

#include "game/devices/TDevice.h"
#include "game/devices/TDevice_client.h"

class Staff;

// What an order counter asks of the manager that owns the counters, the
// client places and the waiters.
class ArticleOwner {
public:
    virtual std::vector<std::unique_ptr<Staff>>& Waiters() = 0;
    virtual Staff* FindWaiter(int staffId) = 0;
    // Null when every counter has a waiter.
    virtual TDevice* FindCounterWithoutWaiter() = 0;
    // The client place this waiter was assigned to, null when none.
    virtual TDevice* PlaceOfWaiter(const Staff& waiter) = 0;
    virtual void RouteWaiter(Staff& waiter, TDevice& place) = 0;
    // The box drawn behind and in front of a packed food (4 x 6 cels), null when not loaded.
    virtual Kivo::Image* BoxBackImage() = 0;
    virtual Kivo::Image* BoxFrontImage() = 0;

protected:
    ~ArticleOwner() = default;
};

// An order counter: a finished food waits here until a waiter packs it,
// lifts it and carries it to the client place that wants it.
class Article : public TDevice, public TDevice_client {
public:
    explicit Article(ArticleOwner& owner) : owner(owner) {}
    ~Article() override;

    void Draw(Kivo::Graphics* g) override;
    void OnClick() override;
    void OnDrop() override;
    void OnMouseOver() override;
    void PutItem(int handId) override;
    void RemoveItem(int handId) override;
    bool IsIdle() override { return true; }
    bool IsStaffed() override;
    void OnStaffArrived(int staffId) override;
    void DrawItem(Kivo::Graphics* g, int handId) override;
    void LayItems() override;

    void Init(int n);
    // One step of packing and rising; the owner runs it at every one of its updates.
    void Update();
    void SetTakeTime(int t) { takeTime = t; }
    void HandOverFood();
    // The counter's star streak never advances.
    int GetProgressIndex() const { return 0; }

    ArticleOwner& owner;
    bool claimed = false;
    int waiterAtCounter = -1;
    int handOverWaiter = -1;
    bool packing = false;
    int packingCounter = 0;
    int takeTime = 0;
    int packingCel = 0;
    int hideCel = 20;
    int boxCels = 24;
    int costIconX = 0, costIconY = 0, priceX = 0, priceY = 0;
    int boxDx = 0, boxDy = 0;
    Kivo::SharedImageRef costIcon;

private:
    int FoodCodeOnCounter() const;
    // The carried staff member goes to this counter, or to a counter without a waiter when this one has one.
    void SendCarriedStaff();
};
