#pragma once

#include <vector>

#include "engine/graphics/SharedImage.h"
#include "game/devices/TDevice.h"

// A thing the player can carry: a burger or side dish ('f'), the candy plate
// ('c'), dirty dishes ('d') or a staff member being moved ('p'). It takes part
// in the hit test like a device but draws nothing: the device it lies on draws
// it, the level draws the one in the hand. Everyone names it by its hand id.
class TGame;

class HandObject : public TDevice {
public:
    HandObject() = default;
    ~HandObject() override;

    void Init(char kind, int item);
    void OnClick() override;
    void OnMouseOver() override;

    void SetPriority() { hitPriority = 100; }
    void ClearPriority() { hitPriority = -1; }
    // Keeps the effect position with the thing.
    void SetPosition(float px, float py);
    // -1 keeps the stored effect index.
    void StartFollowEffect(int index);
    // The device this id lies on, or null.
    static TDevice* FindOwner(TGame& game, int handId);
    // Exchanges a device's placed food with the one in the hand and picks the new one up.
    static void SwapWithHeld(TGame& game, int& placedId, int& held);
    void SendToFreeCounter();

    int handId = -1;
    int count = 1;
    char kind = 'f';
    int item = -1;
    std::vector<bool> layers;
    std::vector<Kivo::SharedImageRef> layerImages;
    Kivo::SharedImageRef bottomImage, topImage, glowImage, shadowImage, dropImage;
    int tag = -1;
    bool sauced = false;
    int dropX = 30, dropY = 1;
    int effectIndex = 0;
    float effectOffsetX = 0, effectOffsetY = 0;
    float effectX = 0, effectY = 0;
    int effectTimer = 0;
    int effectTime = 0; // -5: never stops
    // A food with no effect entry has no following effect.
    bool hasEffect = true;
};
