#pragma once

#include <vector>

#include "game/characters/TimedBonus.h"

// The coffee machine: while it runs, the staff and every cooking device work faster.
class Bonus_coffee : public TimedBonus {
public:
    Bonus_coffee(CharactersHost& host, bool upgraded);
    ~Bonus_coffee() override;
    void Init() override;
    void Update() override;
    void OnClick() override;

    Kivo::SharedImageRef tableImage;
    int tableDx = -25, tableDy = 8;
    int restCel = -1;
    int chargedRestCel = 7;
    std::vector<int> watchList;

private:
    void DrawUnder(Kivo::Graphics* g) override;
};
