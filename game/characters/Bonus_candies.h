#pragma once

#include <utility>
#include <vector>

#include "game/characters/TBonuses_manager.h"

// The candy plate: the player carries it to waiting clients; each candy turns
// a client's patience back. It holds 4 candies (8 upgraded) for the level.
class Bonus_candies : public TBonuses_manager::sBonus {
public:
    Bonus_candies(CharactersHost& host, bool upgraded);
    ~Bonus_candies() override;
    void Init() override;
    void Draw(Kivo::Graphics* g) override;
    void OnClick() override;
    void OnDrop() override {}
    void OnMouseOver() override;
    void PutItem(int handId) override;

    void DrawPlateAt(Kivo::Graphics* g, int px, int py);
    // The value a client's patience goes back by; 0 when the plate is empty.
    int GiveCandy();
    void ReturnPlate();

    std::vector<std::pair<int, int>> candyOffsets;
    int count = 0, capacity = 4;
    bool onStand = true;
    Kivo::SharedImageRef candyImage;
    int candyValue = 4000;
    bool drawAtCorner = false;
    bool upgraded = false;
    int plateNumber = 1;
    std::vector<int> watchList;

private:
    void PickUpPlate();
};
