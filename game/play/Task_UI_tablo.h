#pragma once

#include "game/ui/UI_folder_manager.h"

// The task board on the bottom bar: a labelled plate whose click halts the
// level and opens the task dialog. Folder 1 of the bottom bar.
class Task_UI_tablo : public UI_folder_manager::sUI_folder {
public:
    void Init();
    void Draw(Kivo::Graphics* g) override;
    void OnClick() override;
    void OnMouseOver() override { highlighted = true; }
    // The folder's per-tick update: nothing for the board.
    void Update() override {}
};
