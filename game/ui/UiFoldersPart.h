#pragma once

#include "game/devices/LevelPart.h"

// The bottom bar: purchases in progress, affordability and its staff button.
class UiFoldersPart : public LevelPart {
public:
    virtual void RefundActivePurchases() {}
    virtual void RefreshButtons() {}
    // The price of the staff button's purchase in progress, 0 when none runs.
    virtual int ActiveStaffPurchasePrice() { return 0; }
    // Completion effects of the tasks run on the bar's particle layer.
    virtual void StartTaskEffect(int emitter, float x, float y, int lifetime) { (void)emitter, (void)x, (void)y, (void)lifetime; }
    // A refused purchase makes folder n's button pulse.
    virtual void FlashRefusedButton(int folder) { (void)folder; }
};
