#include "game/characters/Bonus_coffee.h"

#include "engine/graphics/Graphics.h"
#include "engine/graphics/Image.h"
#include "game/characters/CharactersHost.h"
#include "game/data/TXML_params.h"

Bonus_coffee::Bonus_coffee(CharactersHost& h, bool up) : TimedBonus(h, up) {}

Bonus_coffee::~Bonus_coffee() = default;

void Bonus_coffee::Init() {
    const TXML_params& p = host.Params();
    const std::string image = std::string("data/images/gfx/objects/Bonuses/bonus_6_7/bonus_") + (upgraded ? "7" : "6");
    if (upgraded) Setup(0, image, 2, 5, 509.0f, 382.0f, 0, 11, 79, 61, 8, 47, p.Personnel_speed_upg);
    else Setup(0, image, 2, 5, 509.0f, 381.0f, 0, 18, 79, 55, 8, 47, p.Personnel_speed);
    workerDelay = 10;
    tableImage = host.GetImage("data/images/gfx/objects/bonuses/bonus_6_7/right_table");
    highlightAlpha = 150;
}

void Bonus_coffee::Update() {
    if (TickCharge()) host.SetCoffeeBoost(false);
    AnimateWorker(0, restCel);
}

void Bonus_coffee::OnClick() {
    if (!CanStart()) return;
    host.PlaySound("Bonus_coffee");
    StartAction();
    host.SetCoffeeBoost(true);
    workerRunning = true;
    restCel = -1;
}

void Bonus_coffee::DrawUnder(Kivo::Graphics* g) {
    if (Kivo::Image* table = tableImage.GetImage()) g->DrawImage(table, int(x) + tableDx, int(y) + tableDy);
}
