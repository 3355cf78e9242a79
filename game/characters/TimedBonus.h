#pragma once

#include <string>

#include "game/characters/TBonuses_manager.h"

struct BonusTimes;

// What the coffee and the music share: a charge that fills over the recovery
// time, a click that starts the action for the action time, a look on the
// progress bar and a highlight while clickable.
class TimedBonus : public TBonuses_manager::sBonus {
public:
    TimedBonus(CharactersHost& host, bool upgraded);
    ~TimedBonus() override;

    void OnMouseOver() override;
    void Draw(Kivo::Graphics* g) override;
    // True when a click with an empty hand may start the action.
    bool CanStart() const;

    int actionTime = 0;
    int recoveryTime = 0;
    bool full = false;
    int charge = 0;
    bool upgraded = false;
    int highlightAlpha = 150;
    static constexpr int kBarDrop = 15;
    Kivo::SharedImageRef progressBackground;

protected:
    // Image, cel grid, position, hit box and times; the progress bar drawn at (x + dx, y + dy).
    void Setup(int bonusKind, const std::string& image, int rows, int cols, float px, float py, int hx, int hy, int hw,
               int hh, int barDx, int barDy, const BonusTimes& times);
    // One tick of the charge; true on the tick the action ends.
    bool TickCharge();
    void StartAction();
    virtual void DrawUnder(Kivo::Graphics* g) { (void)g; }
};
