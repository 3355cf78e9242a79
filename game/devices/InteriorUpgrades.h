#pragma once

// What the interior manager answers the interior offer. The devices implement
// it; the level forwards to it for the in-game interface.
class InteriorUpgrades {
public:
    virtual ~InteriorUpgrades() = default;
    virtual void BuyUpgrade(int button) = 0;
    virtual void SetButtonHover(int button, bool hover) = 0;
};
