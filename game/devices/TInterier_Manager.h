#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "game/devices/TDevice.h"
#include "game/devices/LevelPart.h"
#include "game/devices/InteriorUpgrades.h"

class TablesLook;

// The restaurant's backdrop: street, walls, the clients' and the staff floor of the
// stage, and the entrance door. Floor, walls and tables have a plain and raised looks;
// raising one is free (the interior window buys them) and the raised looks together
// are the comfort level the clients and tables read. Looks carry on per level in the
// story and in the profile in survival and relax.
class TInterier_Manager : public LevelPart, public InteriorUpgrades {
public:
    enum Look { StaffFloor = 0, Walls = 1, ClientFloor = 2, Street = 3 };

    // One look: its frames are the pictures by look level; it cannot be clicked.
    class sUpgrade : public TDevice {
    public:
        explicit sUpgrade(TInterier_Manager& owner) : owner(owner) {}
        void Draw(Kivo::Graphics* g) override;
        bool OpaqueArea(Kivo::Rect& area) override;
        Kivo::Image* Look(); // the look Draw shows, none when it shows nothing
        TInterier_Manager& owner;
    };
    // One interior button, a record the interior window reads and highlights.
    class sUpgradeBttn : public TDevice {
    public:
        explicit sUpgradeBttn(TInterier_Manager& owner) : owner(owner) {}
        void RaiseTargetLevel();
        TInterier_Manager& owner;
        Kivo::SharedImageRef image1, image2;
        bool affordable = false;
        sUpgrade* targetLook = nullptr; // null for the tables button
    };
    // The entrance door: drawn at the stage's door point in the walls' look.
    class sDoor : public TDevice {
    public:
        explicit sDoor(TInterier_Manager& owner) : owner(owner) {}
        void Draw(Kivo::Graphics* g) override { owner.DrawDoor(g); }
        TInterier_Manager& owner;
    };

    TInterier_Manager();
    ~TInterier_Manager() override;

    void Init() override;
    void Update() override;
    void UpdateF(float dt) override;
    // The floors and street sort with the walking bodies; the walls and the door with the
    // standing objects.
    void CollectMovingDrawables(std::vector<Object*>& list) override;
    void CollectDrawables(std::vector<Object*>& list) override;
    void ApplyUpgrade(int index) override { BuyUpgrade(index); }
    void RefreshUpgradeDisplay() override { RefreshAvailability(); }

    // Buttons 1 walls, 2 client floor, 3 tables.
    void BuyUpgrade(int button) override;
    void SetButtonHover(int button, bool hover) override;

    void RefreshAvailability();
    int GetComfortLevel() const;
    int GetClownPercent() const;
    void MarkClientsRefresh();
    std::string GetEffectsText() const;

    // The door: a client entering asks it open; one step per frame opens it (a cel every
    // 2 steps) and closes it again (every 5). It sorts just in front of the wall it is set
    // in, so every guest inside the room stands in front of it, and one on the street
    // behind it.
    void RequestDoorOpen() { doorOpenRequest = true; }
    void StepDoor();
    void DrawDoor(Kivo::Graphics* g) const;

    int GetLookLevel(int look) const;
    int GetTablesLevel() const;
    // Floors, walls and tables back to their plain look (a survival reset).
    void ResetLooks();
    int LookCount() const { return lookCount; }

    std::unique_ptr<sUpgrade> staffFloor, walls, clientFloor, street;
    std::array<std::unique_ptr<sUpgradeBttn>, 4> buttons;
    std::unique_ptr<sDoor> door;
    bool doorOpenRequest = false;
    bool doorRunning = false;
    int doorStep = 1;
    int doorFrame = 0;
    int doorCounter = 0;
    int doorDelays[2] = {2, 5};
    Kivo::SharedImageRef doorImages[2];

private:
    TablesLook* Tables() const;
    // The profile key of a button's look with the mode's prefix ("StoryBg_Wall_Upg_Lvl").
    static std::string KeyOf(int button);
    void ReadLookLevels(int& f, int& w, int& t);
    void SetTablesLevel(int value);

    int lookCount = 1;
    int tablesLevel = 0; // the tables' look while the level has no tables manager
};
