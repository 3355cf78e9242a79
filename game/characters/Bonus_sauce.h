#pragma once

#include "game/characters/TBonuses_manager.h"

// The sauce pot: a burger clicked onto it is sauced, which adds to its price.
class Bonus_sauce : public TBonuses_manager::sBonus {
public:
    explicit Bonus_sauce(CharactersHost& host);
    ~Bonus_sauce() override;
    void Init() override;
    void Draw(Kivo::Graphics* g) override;
    void OnClick() override;
    void OnMouseOver() override;

    Kivo::SharedImageRef tableImage;
    int tableDx = 0, tableDy = 0;

private:
    bool HoldsBurger();
};
