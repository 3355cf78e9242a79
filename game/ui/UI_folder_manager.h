#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "game/devices/TDevice.h"
#include "game/ui/UiFoldersPart.h"

class InGameUiHost;
class ParticleManager;

// The bottom bar: its folders stand in the level's object list like any
// device and are ticked and drawn here. Folder 0 is the hire button, folder 1
// the task board. The manager also carries the particles of the hire effect.
class UI_folder_manager : public UiFoldersPart {
public:
    // A folder of the bar; it could unfold a row of sub-buttons.
    class sUI_folder : public TDevice {
    public:
        sUI_folder();
        virtual void SetOpen(bool open) { (void)open; }
        virtual void Update() {}
        std::vector<std::unique_ptr<TDevice>> subButtons;
        bool open = false;
        int folderChoice = -1;
        // Set while "Button_Over" was played for the current hover.
        bool hoverSound = false;
    };
    // A fold-out sub-button; takes no part in hit tests.
    class sButton : public TDevice {
    public:
        sButton();
        virtual void DrawSub(Kivo::Graphics* g, bool open) { (void)g, (void)open; }
        virtual void Update() {}
    };

    // The task board is the level's class; the bar only asks for one built and set up.
    using TaskBoardMaker = std::function<std::unique_ptr<sUI_folder>()>;
    UI_folder_manager(InGameUiHost& host, TaskBoardMaker makeTaskBoard);
    ~UI_folder_manager() override;

    void Init() override;
    void Destroy();
    void Update() override;
    void UpdateF(float fraction) override;
    void Draw(Kivo::Graphics* g) override;
    void CollectDrawables(std::vector<Object*>& list) override { AddToDrawList(list); }
    void AddToDrawList(std::vector<Object*>& list);
    int GetFolderCounter(int index) const;
    int GetOpenFolder() const;
    void CloseAll();
    void CloseOpenFolder();
    void RefreshButtons() override;
    void MouseDown() {}
    void ResetHoverSounds();
    void RefundActivePurchases() override;
    int ActiveStaffPurchasePrice() override;
    void StartTaskEffect(int emitter, float x, float y, int lifetime) override;
    void FlashRefusedButton(int folder) override;
    void AddStaffsButton(int index);
    void AddTaskBoard();

    // The staff manager starts the hire effect here and switches the particles on.
    ParticleManager* Particles() { return particles.get(); }
    void SetEffectsRunning() { effectsRunning = true; }
    bool AreEffectsRunning() const { return effectsRunning; }
    sUI_folder* Folder(int index) { return index >= 0 && size_t(index) < folders.size() ? folders[size_t(index)].get() : nullptr; }

    InGameUiHost& host;
    TaskBoardMaker makeTaskBoard;
    std::vector<std::unique_ptr<sUI_folder>> folders;
    bool effectsRunning = false;
    std::unique_ptr<ParticleManager> particles;
};
