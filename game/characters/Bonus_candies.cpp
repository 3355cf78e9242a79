#include "game/characters/Bonus_candies.h"

#include "engine/graphics/Graphics.h"
#include "engine/graphics/Image.h"
#include "game/characters/CharactersHost.h"

Bonus_candies::Bonus_candies(CharactersHost& h, bool up) : sBonus(h), upgraded(up) {}

Bonus_candies::~Bonus_candies() = default;

void Bonus_candies::Init() {
    kind = 2;
    const std::string plate = std::string("data/images/gfx/objects/Bonuses/bonus_17_18/candies_plate_") + (upgraded ? "2" : "1");
    frames = {host.GetImage(plate + "_0"), host.GetImage(plate + "_1")};
    x = 167.0f, y = 189.0f;
    if (upgraded) hitX = 1, hitY = 13, hitWidth = 61, hitHeight = 37;
    else hitX = 3, hitY = 15, hitWidth = 57, hitHeight = 31;
    hitPriority = 100;
    depthOffset = 62;
    capacity = count = upgraded ? 8 : 4;
    if (upgraded) candyOffsets = {{12, 3}, {1, 8}, {30, 5}, {21, 12}, {8, 14}, {31, 17}, {21, 22}, {2, 20}};
    else candyOffsets = {{4, 11}, {22, 7}, {9, 21}, {27, 17}};
    plateNumber = 1;
    if (Kivo::Image* im = frames[0].GetImage()) {
        itemPoints.clear();
        itemPoints.emplace_back(im->mWidth / 2, im->mHeight / 2);
    }
    onStand = true;
    candyImage = host.GetImage(std::string("data/images/gfx/objects/bonuses/bonus_17_18/candy_") + (upgraded ? "2" : "1"));
    candyValue = 4000;
    drawAtCorner = false;
    charged = true;
}

void Bonus_candies::Draw(Kivo::Graphics* g) {
    if (!onStand) return;
    g->PushState();
    const bool blink = manager && manager->blinkingKind == 2;
    if (blink) {
        g->SetColorizeImages(true);
        g->SetColor(Kivo::Color(255, 255, 255, manager->alpha));
    }
    Kivo::Image* im = frames.empty() ? nullptr : frames[0].GetImage();
    const int w = im ? im->mWidth : 0, h = im ? im->mHeight : 0;
    DrawPlateAt(g, int(x) + w / 2, int(y) + h / 2);
    if (blink) g->SetColorizeImages(false);
    g->PopState();
}

void Bonus_candies::DrawPlateAt(Kivo::Graphics* g, int px, int py) {
    Kivo::Image* plate = frames.size() > 1 ? frames[highlighted ? 1 : 0].GetImage() : nullptr;
    if (!drawAtCorner && plate) px -= plate->mWidth / 2, py -= plate->mHeight / 2;
    if (plate) g->DrawImage(plate, px, py);
    Kivo::Image* candy = candyImage.GetImage();
    if (!candy) return;
    for (int i = 0; i < count && size_t(i) < candyOffsets.size(); ++i)
        g->DrawImage(candy, px + candyOffsets[size_t(i)].first, py + candyOffsets[size_t(i)].second);
}

void Bonus_candies::OnClick() {
    const int held = host.HeldHandId();
    if (held == -1) {
        if (onStand && count >= 1) {
            PickUpPlate();
            onStand = false;
        }
        return;
    }
    if (host.GetHandObjectKind(held) == 'c') ReturnPlate();
}

void Bonus_candies::PickUpPlate() {
    const int id = host.CreateHandObject('c', -1);
    if (id < 0) return;
    const std::pair<int, int> first = candyOffsets.empty() ? std::pair<int, int>{0, 0} : candyOffsets[0];
    TDevice* thing = host.FindHandObject(id);
    // The carried plate's middle: half its picture on from the first candy's place.
    const Kivo::Image* plate = thing && !thing->frames.empty() ? thing->frames[0].GetImage() : nullptr;
    const int halfW = plate ? plate->GetWidth() / 2 : 0, halfH = plate ? plate->GetHeight() / 2 : 0;
    host.SetHandObjectPosition(id, x + float(first.first + halfW), y + float(first.second + halfH));
    if (thing) thing->OnClick();
    else host.SetHeldHandId(id);
}

void Bonus_candies::ReturnPlate() { host.SendHandObjectTo(this); }

void Bonus_candies::PutItem(int handId) {
    (void)handId;
    onStand = true;
    host.SetHeldHandId(-1);
}

void Bonus_candies::OnMouseOver() {
    if (host.HeldHandId() == -1) highlighted = true;
}

int Bonus_candies::GiveCandy() {
    if (count <= 0) return 0;
    host.PlaySound("Bonus_candies");
    --count;
    charged = false;
    if (count == 0) ReturnPlate();
    return candyValue;
}
