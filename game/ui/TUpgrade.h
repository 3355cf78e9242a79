#pragma once

#include "game/devices/TDevice.h"
#include "game/devices/LevelPart.h"

class InGameUiHost;

// The upgrade marker: the device upgrades click it after applying one (it does
// nothing), and the level asks it to end the upgrade preview states.
class TUpgrade : public TDevice {
public:
    explicit TUpgrade(InGameUiHost& host) : host(host) {}
    void OnClick() override {}
    void OnMouseOver() override { highlighted = true; }
    void Init();
    void Update() {}
    void LeaveUpgradeMode();
    void ClearTableHighlight();

    InGameUiHost& host;
    bool marked = false;
};

// The marker as the level holds it among its managers.
class TUpgradePart : public LevelPart {
public:
    explicit TUpgradePart(InGameUiHost& host) : marker(host) {}
    void Init() override { marker.Init(); }
    void Update() override { marker.Update(); }
    TUpgrade marker;
};
