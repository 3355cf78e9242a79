#pragma once

#include "game/devices/TDevice.h"

// The task board on the bottom bar: a labelled plate whose click halts the
// level and opens the task dialog.
class Task_UI_tablo : public TDevice {
public:
    void Init();
    void Draw(Kivo::Graphics* g) override;
    void OnClick() override;
    void OnMouseOver() override { highlighted = true; }
    // The folder's per-tick update: nothing for the board.
    virtual void UpdateFolder() {}
};
