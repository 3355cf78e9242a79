#pragma once

#include <vector>

class TBody;

// What a client place asks of the client standing at its order point: its
// body, its wants, taking a delivery, paying, and the flag that holds its
// patience while a waiter is on the way. The level answers with its clients;
// tests answer with scripted ones.
class PlaceClient {
public:
    virtual TBody& Body() = 0;
    // 0 the wanted burger, i + 1 wanted side item i, -1 not wanted.
    virtual int FindWantedItem(int handId, int sideDishCode) = 0;
    // True when the client leaves at once, displeased.
    virtual bool ReceiveItem(char kind, int slot) = 0;
    virtual int GetFoodPrice(int handId) = 0;
    virtual void SetPayment(int price) = 0;
    virtual void LaunchCoin(float x, float y) = 0;
    virtual void TakeCandy() = 0;
    virtual int Patience() const = 0;
    virtual void SetDeliveryUnderWay(bool on) = 0;
    virtual char State() const = 0;
    // -1 when no burger is wanted.
    virtual int WantedBurger() const = 0;
    virtual std::vector<int> WantedLayers() const = 0;
    virtual std::vector<int> SideItems() const = 0;

protected:
    ~PlaceClient() = default;
};
