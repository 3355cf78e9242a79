#include "game/characters/Bonus_clown.h"

#include "engine/graphics/Image.h"
#include "game/characters/CharactersHost.h"
#include "game/characters/Passer.h"
#include "game/characters/PasserSpawner.h"
#include "game/devices/Staff.h"

Bonus_clown::Bonus_clown(CharactersHost& h) : sBonus(h) {}

Bonus_clown::~Bonus_clown() = default;

void Bonus_clown::Init() {
    kind = 3;
    frames.clear();
    x = 426.0f, y = 6.0f;
    hitPriority = 51;
    hitX = hitY = 0, hitWidth = 109, hitHeight = 90;
    manX = femaleX = blondeX = 63;
    manY = femaleY = blondeY = 120;
    signX = 474, signY = 5;
    signAlpha = normalSignAlpha = 150;
    hoverSignAlpha = 200;
    signImage = host.GetImage("data/images/gfx/chars/passers/bonus_clown/s_promo");
    glowImage = host.GetImage("data/images/gfx/chars/passers/bonus_clown/s_promo_glow");
}

// A member the player picked up is hidden until the staff manager sends him.
bool Bonus_clown::IsStaffed() { return !staff.empty() && !staff.back()->hidden; }

void Bonus_clown::OnClick() {
    const int held = host.HeldHandId();
    const char kindInHand = held == -1 ? 'N' : host.GetHandObjectKind(held);
    if (kindInHand == 'p') {
        if (IsStaffed()) return;
        host.SendHandObjectTo(this);
        active = true;
        return;
    }
    if (held != -1 || staff.empty()) return;
    staff.back()->OnClick();
    SetPromoterWalking(false);
    active = false;
}

void Bonus_clown::OnDrop() {
    const int held = host.HeldHandId();
    if (held == -1 || host.GetHandObjectKind(held) != 'p' || IsStaffed()) return;
    host.SendHandObjectTo(this);
}

void Bonus_clown::OnMouseOver() {
    const int held = host.HeldHandId();
    if (held != -1 && host.GetHandObjectKind(held) == 'p' && !IsStaffed()) signAlpha = hoverSignAlpha;
}

void Bonus_clown::StartPromotion() {
    if (PasserSpawner* passers = host.Passers()) {
        Kivo::Image* glow = glowImage.GetImage();
        passers->promoterStartX = float(signX + (glow ? glow->mWidth / 2 : 0));
        passers->promoterStartY = float(signY + (glow ? glow->mHeight : 0));
        passers->Spawn(Passer::kPromoterKind, true);
    }
    host.ResortDrawLists();
}

void Bonus_clown::MemberRestored() {
    StartPromotion();
    active = true;
}

void Bonus_clown::StopPromotion() {
    if (PasserSpawner* passers = host.Passers()) passers->RemovePromoter();
    host.ResortDrawLists();
}

void Bonus_clown::SetPromoterWalking(bool walking) {
    if (PasserSpawner* passers = host.Passers()) passers->SetPromoterWalking(walking);
}
