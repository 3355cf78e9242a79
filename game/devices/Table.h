#pragma once

#include <memory>
#include <vector>

#include "game/devices/TDevice.h"
#include "game/devices/TDevice_client.h"

class PathMover;

// A dining table: three places for clients, the meal of the client eating
// here, and the tip a leaving client may leave. The player collects a tip
// with a click; a coin then flies to the money display and pays on arrival.
// Its two chairs are objects of their own, so that they sort in depth around
// the seated client. The second table also draws the restaurant's door.
class Table : public TDevice, public TDevice_client {
public:
    // One chair, on side 1 (left of the table) or side 3 (right).
    class sChair : public TDevice {
    public:
        void Draw(Kivo::Graphics* g) override;
        // Back to the chair's own spot of table n; its hit box from the same record.
        void SetPlace(int table, int side);
        int side = 1;
    };

    // One tip coin on its way to the money display.
    struct Coin {
        std::unique_ptr<PathMover> mover;
        bool done = false;
        int effect = -1;
    };

    static constexpr int kTipMoney = 1;
    static constexpr int kTipWindowBase = 55; // the tips tutorial window of table n is 55 + n
    static constexpr int kTipCels = 10;

    Table();
    ~Table() override;

    void Draw(Kivo::Graphics* g) override;
    void OnClick() override;
    void OnDrop() override {}
    void OnMouseOver() override;

    void Init(int n);
    // Per tick: the collect step and the tip's life.
    void Update();
    // Per frame: the eating animation, the coins in flight, the tip's cels.
    void UpdateF(float dt);
    // A client finished eating: a tip may appear.
    void RollMiniBonus();
    void ResetChairs();
    void MiniBonusSpawn();
    void StepTipTwinkle();
    // No tip coin of this table is in flight.
    bool IsEmpty() const { return coins.empty(); }
    // Look 1 plain, 2 raised, of the table and its chairs (the manager picks it for all four).
    void LoadLook(int variant);
    // What the tip pays now: by the comfort level, plus the clown's share.
    int TipValue() const;
    sChair* Chair(int side) { return side == 3 ? chair3.get() : chair1.get(); }

    Kivo::SharedImageRef foodImage, dishesImage, dishesGlow;
    Kivo::SharedImageRef halfEatenImage; // the meal once the client is half way through it
    int foodX = 0, foodY = 0;
    int tipX = 19, tipY = 9;
    int tipKind = kTipMoney;
    std::vector<Kivo::SharedImageRef> tipImages; // entry 1: money
    int tipCel = 0, tipCelTimer = 0, tipCelDelay = 0;
    int showCounter = 0, showDelay = 0;
    bool twinkling = false;
    int tipAlpha = 0, alphaDelta = 0, twinkleInterval = 1, alphaDirection = 1;
    int twinkles = 0, twinkleLimit = 0;
    std::vector<Coin> coins;
    std::unique_ptr<sChair> chair1, chair3;
    bool free = true;
    bool dishesLeft = false; // nothing in play leaves dishes
    Kivo::SharedImageRef eatingImage;
    int eatingX = 0, eatingY = 0;
    float eatingScale = 1.0f;
    int eatingCel = 0, eatingCelTimer = 0, eatingCelDelay = 0;
    bool eatingShown = false;
    bool halfEaten = false;
    int seatSide = -1; // 1 or 3; 3 draws the meal mirrored
    bool upgradePreview = false;
    bool tipShown = false;
    Kivo::SharedImageRef previewPlain, previewRaised; // the first table's look with its chairs, for the interior window

private:
    int Stage() const;
};
