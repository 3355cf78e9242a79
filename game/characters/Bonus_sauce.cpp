#include "game/characters/Bonus_sauce.h"

#include "engine/graphics/Graphics.h"
#include "engine/graphics/Image.h"
#include "game/characters/CharactersHost.h"
#include "game/data/TXML_params.h"

Bonus_sauce::Bonus_sauce(CharactersHost& h) : sBonus(h) {}

Bonus_sauce::~Bonus_sauce() = default;

void Bonus_sauce::Init() {
    kind = 4;
    frames = {host.GetImage("data/images/gfx/objects/Bonuses/bonus_15/bonus_15")};
    const auto& s = host.Params().Sauce;
    x = float(s.x), y = float(s.y);
    hitPriority = s.priority;
    hitX = s.pic_x, hitY = s.pic_y, hitWidth = s.pic_wid, hitHeight = s.pic_hei;
    depthOffset = s.foundation_y;
    tableDx = s.table_dx, tableDy = s.table_dy;
    tableImage = host.GetImage("data/images/gfx/objects/bonuses/bonus_15/left_table");
}

bool Bonus_sauce::HoldsBurger() {
    const int held = host.HeldHandId();
    if (held == -1 || host.GetHandObjectKind(held) != 'f') return false;
    const int item = host.GetHandObjectItem(held);
    return item >= 0 && item < 10;
}

void Bonus_sauce::OnClick() {
    if (HoldsBurger()) host.SetHandObjectSauced(host.HeldHandId());
}

void Bonus_sauce::OnMouseOver() {
    if (HoldsBurger()) highlighted = true;
}

void Bonus_sauce::Draw(Kivo::Graphics* g) {
    g->PushState();
    if (Kivo::Image* table = tableImage.GetImage()) g->DrawImage(table, int(x) + tableDx, int(y) + tableDy);
    DrawBlinkingCel(g, 4, 0, 150);
    g->PopState();
}
