#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/graphics/Rect.h"
#include "engine/graphics/SharedImage.h"
#include "game/characters/CharactersHost.h"
#include "game/devices/TBody.h"
#include "game/devices/TDevice.h"

class CharactersHost;
class Clients_manager;
class PathMover;

// One restaurant guest: crosses the street, enters, queues at a client place,
// thinks, orders from the level's order list, waits while its hearts run out,
// is served, pays with a flying coin, eats at a table or takes its food away,
// and leaves through the exit with a smile given or taken.
class Client : public TBody {
public:
    // The hit zone over the mood bubble: the level finds the client by it.
    class sZones : public TDevice {
    public:
        sZones();
        ~sZones() override;
    };

    // One animation: its sheet and grid, the hit box inside a cell, the cell delay.
    struct Animation {
        Kivo::SharedImageRef image;
        int rows = 1, cols = 1, delay = 0;
        Kivo::Rect hit;
    };

    Client(CharactersHost& host, Clients_manager& manager);
    ~Client() override;

    void Load();
    // A client gone for good keeps his index and figures (places and the statistics
    // read them) but lets his pictures go, so that a long day does not hold every
    // client's look.
    void ReleasePictures();
    void Update(int index);
    // Steps the animation, the flying smiles and the walk; selects what Draw shows.
    void UpdateF(float dt);
    void Draw(Kivo::Graphics* g) override;

    // --- look ---
    // Derives the animation letter; a mood change plays its voice and rebuilds the bubble.
    char GetAnimationLetter();
    void SelectAnimation(char letter);
    int GetAnimationDelay(char letter) const;
    void BuildMoodBubble(bool full);
    void PlaceMoodBubble(float ox, float oy);
    const Animation& AnimationOf(char letter) const;

    // --- states ---
    void SetState(char letter);
    void QueueAtPlace(int place);
    void ChooseTable();
    void GoByLine(int slot);
    void SetCharmed(bool on);
    bool IsWaiting() const;
    void StateEnter();

    // --- order, patience, mood, payment ---
    void BuildOrder();
    int FindWantedItem(int handId, int ignored, int sideCode) const;
    bool ReceiveItem(char kind, int slot);
    int GetWantedBurger() const { return wantedBurgers.empty() ? -1 : wantedBurgers.front(); }
    std::vector<int> GetOrderItems() const { return requiredLayers; }
    int GetFoodPrice(int handId) const;
    void LaunchCoin(float startX, float startY);
    void TakeCandy();
    char GetMood() const;
    void TickPatience();
    void PlayVoice(int kind);
    void GiveSmiles();
    // The heart interval for a comfort level, clamped to the levels the data covers and to at least one tick.
    int HeartIntervalFor(int comfort) const;

    CharactersHost& host;
    Clients_manager& manager;

    int type = 0;
    std::map<char, Animation> animations;
    Animation eating3; // eating on table side 3
    Kivo::SharedImageRef hand1, hand3, shadow;
    int thinkFreezeFrame = 0;
    int animRows = 1, animCols = 1;
    bool animRunning = false;
    int freezeCounter = 0;
    bool holdThinkingFrame = true;
    char shownLetter = 'a'; // what the last smooth update selected
    const Animation* shown = nullptr;

    Kivo::SharedImageRef bubbleImage;
    float bubbleX = 0, bubbleY = 0;
    char lastMood = 'u';
    bool moodLatch = true;
    std::vector<std::unique_ptr<sZones>> zones;

    char state = 'a';
    int index = -1;
    int place = -1;
    bool registered = false;
    bool thinking = false;
    int thinkCounter = 0, thinkTime = 0;
    bool takeaway = false;
    int streetCounter = 0;
    int waitLimit = 300, waitCounter = 0;
    int table = -1, tableSide = -1;
    bool eating = false;
    int eatingTime = 0, eatingCounter = 0;
    bool joyDone = false;
    int savedState = -1;
    bool exitLinePending = false;

    std::vector<int> wantedBurgers{-1};
    std::vector<int> requiredLayers;
    std::vector<int> sideItems;
    // Every item of the order was received: the client counts as served.
    bool orderServed = false;
    bool deliveryUnderWay = false;
    int hearts = 0, heartIndex = -1, heartInterval = 1;
    int patience = -1;
    int pendingPrice = 0;
    int coinEffect = -1;
    bool coinFlying = false;

    int coinPrice = 0; // the price the flying coin pays
    // The smile or frown flying from the bubble to the smiles meter; the payout waits for it.
    struct SmileFlight {
        std::unique_ptr<PathMover> mover;
        bool done = false;
        int effect = -1;
    };
    std::vector<SmileFlight> smileFlights;

private:
    void StateStreet();
    void StateWaitForPlace();
    void StateAtPlace();
    void StateOrderComplete();
    void StateEating();
    void StateExitLine();
    void StateLeave();
    void TickThinking();
    void CheckSmilePayout();
    void CheckCoinPayout();
    void ShowSmileBubble();
    void StepSmileFlights(float dt);
    void EndThinking();
    void WalkToSlot(CharactersHost::Seats seats, int n);
    void WalkTo(float px, float py);
    void OffScreenPoint(float& px, float& py);
    void LeaveAngrily();
    void StepAnimation(char letter);
    void SelectForDraw();
    void DrawMoodBubble(Kivo::Graphics* g);
    void LeaveUnserved();
    int SlotOfThisClient() const;
};
