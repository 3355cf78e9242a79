#pragma once

#include <memory>
#include <vector>

#include "game/characters/TBonuses_manager.h"

// The promoter's spot: a staff member sent there makes a promoter walk the
// street, and while it is active every table tip earns an extra amount.
class Bonus_clown : public TBonuses_manager::sBonus {
public:
    explicit Bonus_clown(CharactersHost& host);
    ~Bonus_clown() override;
    void Init() override;
    void Draw(Kivo::Graphics* g) override { (void)g; }
    void OnClick() override;
    void OnDrop() override;
    void OnMouseOver() override;
    bool IsStaffed() override;

    void ResetHighlight() { signAlpha = normalSignAlpha; }
    void StartPromotion();
    void StopPromotion();
    void SetPromoterWalking(bool walking);

    // The members sent here; the staff manager moves them in and out.
    std::vector<TDevice*> staff; // not owned
    // Whether a member is selected (picked up) rather than standing here.
    std::vector<bool> staffSelected;
    Kivo::SharedImageRef signImage, glowImage;
    int signX = 474, signY = 5;
    int signAlpha = 150, normalSignAlpha = 150, hoverSignAlpha = 200;
};
