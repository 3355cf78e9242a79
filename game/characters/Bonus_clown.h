#pragma once

#include <memory>
#include <vector>

#include "game/characters/TBonuses_manager.h"
#include "game/devices/FamilyManager.h"

class Staff;

// The promoter's spot: a staff member sent there makes a promoter walk the
// street, and while it is active every table tip earns an extra amount. To the
// staff manager it is a family of one device, itself, with its own staff list.
class Bonus_clown : public TBonuses_manager::sBonus, public StaffFamily {
public:
    explicit Bonus_clown(CharactersHost& host);
    ~Bonus_clown() override;
    void Init() override;
    void Draw(Kivo::Graphics* g) override { (void)g; }
    void OnClick() override;
    void OnDrop() override;
    void OnMouseOver() override;
    // A member stands here and is not the one the player holds.
    bool IsStaffed() override;

    void ResetHighlight() { signAlpha = normalSignAlpha; }
    void StartPromotion();
    void StopPromotion();
    void SetPromoterWalking(bool walking);

    int FamilySize() const override { return 1; }
    TDevice* FamilyDevice(int index) override { return index == 0 ? this : nullptr; }
    std::vector<std::unique_ptr<Staff>>& StaffList() override { return staff; }
    TDevice* FindFreeDevice() override { return staff.empty() ? this : nullptr; }
    void MemberJoined() override { StartPromotion(); }
    void MemberLeft() override { StopPromotion(); }
    void MemberBack() override { SetPromoterWalking(true); }
    // Back at work as he was saved: the tips and the next save count him again.
    void MemberRestored() override;

    // The members sent here, owned; at most one is in play.
    std::vector<std::unique_ptr<Staff>> staff;
    Kivo::SharedImageRef signImage, glowImage;
    int signX = 474, signY = 5;
    int signAlpha = 150, normalSignAlpha = 150, hoverSignAlpha = 200;
};
