#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "game/devices/CookingDevice.h"

class SingleFoodMaker_Manager;

// Makes one kind of side dish (0 ice cream, 1 cake, 2 juice, 3 potatoes, 4 tea)
// in three variants, one per order button. A button queues (machine, button)
// with the manager; a side-dish member sent here takes the oldest order of this
// machine whose slot is empty, works for the level's time and leaves the side
// dish, code 10 + 3 x kind + button, in that button's slot.
class SingleFoodMaker : public CookingDevice {
public:
    // One order button: its image shows while hovered; a click queues an order.
    class sButtons : public TDevice {
    public:
        // Default hit rectangles by button number, until the settings replace them.
        explicit sButtons(int number);
        void Draw(Kivo::Graphics* g) override;
        void OnClick() override { Order(); }
        void Order();
        bool Holds(int px, int py) const;
        bool hover = false;
        SingleFoodMaker* owner = nullptr;
    };

    static constexpr int kSlots = 3;
    static constexpr int kMaxLevel = 3;

    explicit SingleFoodMaker(SingleFoodMaker_Manager& owner) : owner(owner) {}
    ~SingleFoodMaker() override;

    void Init(int kind);
    void Update();
    void UpdateF(float dt);
    void Draw(Kivo::Graphics* g) override;
    void LayItems() override;
    void OnClick() override;
    void OnMouseOver() override;
    void PutItem(int handId) override;
    void RemoveItem(int handId) override;

    void LoadLevelImages();
    void LoadStaffAnimations();
    void ApplyDuration();
    // The work time of a level 1 to 3 (bounded), in ticks.
    int GetLevelTime(int level) const;
    void ClickButtons(int px, int py);
    using TDevice::IsStaffed;
    // A side-dish member belongs here (and, unless counted, is not the one the player holds).
    bool IsStaffed(bool countSelected);
    void AssignStaff(Staff* member, int order);
    void StartNextOrder();
    void StartProcess();
    // The slot a side-dish code lands in.
    static int SlotOf(int code) { return ((code - 10) % 3 + 3) % 3; }

    SingleFoodMaker_Manager& owner;
    int kind = 0;
    std::vector<std::pair<int, int>> progressPoints;
    int slots[kSlots] = {-1, -1, -1};
    std::pair<int, int> slotOffsets[kSlots] = {};
    std::vector<std::unique_ptr<sButtons>> buttons;
    int currentOrder = -1;
    int lastItem = -1; // never assigned: the dispatch's hand test always passes
    // Per staff look (man, female, blonde) the work images of the three variants.
    std::vector<Kivo::SharedImageRef> workAnimations[3];
};
