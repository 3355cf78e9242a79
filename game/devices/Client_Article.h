#pragma once

#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/devices/OrderRecord.h"
#include "game/devices/TDevice.h"
#include "game/devices/TDevice_client.h"

class Article;
class Client_Article_Manager;
class PlaceClient;
class Staff;
class WindowAnimation;

// A client place at the service counter: one client stands at its order
// point, thinks over the menu book, shows its order in a balloon, and is
// served item by item by waiters the place sends to the counters holding
// matching food. An accepted food is paid with a flying coin.
class Client_Article : public TDevice, public TDevice_client {
public:
    explicit Client_Article(Client_Article_Manager& owner);
    ~Client_Article() override;

    // The mat; the balloon comes later, over the walls and the door (DrawBalloon).
    void Draw(Kivo::Graphics* g) override;
    // The order balloon above the client's head with what it holds; nothing while it would be empty.
    void DrawBalloon(Kivo::Graphics* g);
    void OnClick() override;
    bool IsIdle() override { return true; }
    void OnStaffArrived(int staffId) override;

    void Init(int i);
    // Runs at every manager update, twice per tick.
    void Update();
    void UpdateF(float dt);
    // The first wanted burger (-1 none) and its layers; the client appends its side dishes itself.
    void SetOrder(FoodCode burger, const std::vector<int>& layers, const std::vector<int>& sideItems);
    int FindPlaceOfClient(int clientIndex) const;
    void ResetBalloon();
    void ReleaseClient();
    // The length of the book's closing run in manager updates.
    int GetThinkTime() const;
    void ClearThinking() { loopMode = false; }
    void DispatchWaiter(Article& counter);
    void ReturnWaiter(Staff* waiter);
    void DeliverFood();
    void SpawnCoin(PlaceClient& client);
    void LoadSideDishImage(int kind, int level);

    Client_Article_Manager& owner;
    int clientAtOrderPoint = -1;
    OrderRecord order;
    int arrivedWaiter = -1;
    bool deliverFlag = false;
    Staff* keptWaiter = nullptr; // not owned
    // A waiter that had nowhere to go back to: he stays here and tries again each update.
    Staff* strandedWaiter = nullptr; // not owned
    bool balloonOpen = false;
    std::unique_ptr<WindowAnimation> balloon, burgerPop, tick;
    std::unique_ptr<WindowAnimation> sideDishPops[4];
    float burgerLift = 0, sideDishLift = 0;
    bool tickShown = false;
    Kivo::SharedImageRef menuBook;
    int bookX = 0, bookY = 0;
    bool bookRunning = false;
    int bookCel = 0, bookTimer = 0, bookDelay = 0;
    bool loopMode = true;
    bool restart = true;
    int balloonX = 0, balloonY = 0;
    Kivo::SharedImageRef sideDishImages[15];

    static constexpr int kBookRows = 6, kBookColumns = 4;

private:
    PlaceClient* ClientHere() const;
    // Whether the balloon has something to show: the thinking book, a wanted food, or the tick.
    bool BalloonHasContent(PlaceClient& client) const;
    void DrawOrder(Kivo::Graphics* g, PlaceClient& client);
    // The balloon's burger pictures, found by name once rather than at every drawing.
    const Kivo::SharedImageRef& OrderPicture(const std::string& path);
    std::deque<std::pair<std::string, Kivo::SharedImageRef>> orderPictures; // stays put as it grows
    // Puts an unaccepted delivery back where it came from and the waiter back to work.
    void RefuseDelivery(Staff& waiter, PlaceClient* client);
};
