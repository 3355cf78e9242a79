#include "game/characters/TBonuses_manager.h"

#include <cstdio>
#include <string>

#include "engine/graphics/Graphics.h"
#include "game/characters/Bonus_candies.h"
#include "game/characters/Bonus_clown.h"
#include "game/characters/Bonus_coffee.h"
#include "game/characters/Bonus_music.h"
#include "game/characters/Bonus_sauce.h"
#include "game/characters/CharactersHost.h"
#include "game/data/Profile.h"
#include "game/devices/Staff.h"

namespace {

std::string AwardKey(int number) {
    char key[24]; // room for any int, so no key is ever cut
    std::snprintf(key, sizeof key, "Bonus_%0*d", 2, number);
    return key;
}

struct Row {
    int kind, owner, upgrade;
};
// In creation order, which is also the order of the list.
constexpr Row kRows[] = {{0, 6, 7}, {1, 10, 11}, {2, 17, 18}, {3, 5, -1},  {4, 1, -1},  {9, 2, -1},  {10, 3, -1},
                         {5, 8, -1}, {6, 9, -1},  {7, 19, -1}, {8, 20, -1}, {11, 13, -1}, {12, 14, -1}, {13, 12, -1}};

} // namespace

TBonuses_manager::sBonus::sBonus(CharactersHost& h) : host(h) {
    level = nullptr;
}

TBonuses_manager::sBonus::~sBonus() = default;

void TBonuses_manager::sBonus::DrawBlinkingCel(Kivo::Graphics* g, int blinkKind, int cel, int litAlpha) {
    const bool blink = manager && manager->blinkingKind == blinkKind;
    if (blink) {
        g->SetColorizeImages(true);
        g->SetColor(Kivo::Color(255, 255, 255, manager->alpha));
    }
    const bool lit = highlighted;
    highlighted = false;
    DrawFrame(g, 0, cel);
    highlighted = lit;
    if (blink) g->SetColorizeImages(false);
    if (lit) {
        g->SetDrawMode(Kivo::kDrawModeAdditive);
        g->SetColorizeImages(true);
        g->SetColor(Kivo::Color(255, 255, 255, litAlpha));
        DrawFrame(g, 0, cel);
        g->SetColorizeImages(false);
        g->SetDrawMode(Kivo::kDrawModeNormal);
    }
}

TBonuses_manager::sZones::sZones(TBonuses_manager& m) : manager(m) {
    level = nullptr;
    x = 161.0f, y = 168.0f;
    hitX = hitY = 0;
    hitWidth = 97, hitHeight = 95;
    hitPriority = 99;
}

TBonuses_manager::sZones::~sZones() = default;

void TBonuses_manager::sZones::OnClick() {
    CharactersHost& host = manager.host;
    if (host.GetHandObjectKind(host.HeldHandId()) != 'c') return;
    if (TDevice* candies = manager.GetCandiesDevice()) candies->OnClick();
}

TBonuses_manager::TBonuses_manager(CharactersHost& h) : host(h) {}

TBonuses_manager::~TBonuses_manager() = default;

void TBonuses_manager::Init() {
    blinking = false;
    cycleLimit = 5, cyclesDone = 0, alpha = 255, alphaStep = -7, tickCounter = 0, ticksPerStep = 1, blinkingKind = -1;
    GamePlay::Profile& profile = host.GetProfile();
    for (const Row& row : kRows) {
        const int owned = profile.GetLevelValue(AwardKey(row.owner), false);
        const int upgraded = row.upgrade >= 0 ? profile.GetLevelValue(AwardKey(row.upgrade), false) : 0;
        if (owned != 1) continue;
        std::unique_ptr<sBonus> bonus;
        switch (row.kind) {
        case 0: bonus = std::make_unique<Bonus_coffee>(host, upgraded != 0); break;
        case 1: bonus = std::make_unique<Bonus_music>(host, upgraded != 0); break;
        case 2: bonus = std::make_unique<Bonus_candies>(host, upgraded != 0); break;
        case 3: bonus = std::make_unique<Bonus_clown>(host); break;
        case 4: bonus = std::make_unique<Bonus_sauce>(host); break;
        default: bonus = std::make_unique<sBonus>(host); break;
        }
        bonus->manager = this;
        bonus->Init();
        bonus->kind = row.kind;
        bonuses.push_back(std::move(bonus));
        if (row.kind == 2) zones.push_back(std::make_unique<sZones>(*this));
    }
}

void TBonuses_manager::Update() {
    for (auto& b : bonuses) b->Update();
    ShowBonusTutorial();
}

void TBonuses_manager::UpdateF(float fraction) {
    for (auto& b : bonuses) b->UpdateF(fraction);
}

void TBonuses_manager::Draw(Kivo::Graphics* g) { (void)g; } // the bonuses draw through the level's list

void TBonuses_manager::CollectDrawables(std::vector<Object*>& list) {
    for (auto& b : bonuses) list.push_back(b.get());
    // The promoter's member stands at his spot, drawn and clicked like any member.
    if (Bonus_clown* clown = GetClownBonus())
        for (auto& member : clown->staff) list.push_back(member.get());
    for (auto& z : zones) list.push_back(z.get());
}

void TBonuses_manager::ResetHighlight() {
    if (Bonus_clown* clown = GetClownBonus()) clown->ResetHighlight();
}

void TBonuses_manager::ShowBonusTutorial() {
    GamePlay::Profile& profile = host.GetProfile();
    for (auto& b : bonuses) {
        if (b->tutorialShown) continue;
        const std::string key = "Bonus_tutorial_" + std::to_string(b->kind);
        if (profile.GetInteger(key, 0) != 0 || host.IsTutorialActive()) continue;
        b->tutorialShown = true;
        host.OpenTutorialWindow(b->kind);
        host.WriteConsole("Bonus Window Created \n");
        host.ShowSystemCursor(true);
        blinking = true;
        blinkingKind = b->kind;
        profile.SetInteger(key, 1);
        profile.SaveUser();
    }
    StepBlink();
}

void TBonuses_manager::StepBlink() {
    if (!blinking) return;
    if (++tickCounter < ticksPerStep) return;
    tickCounter = 0;
    alpha += alphaStep;
    if (alpha >= 255) {
        alpha = 255;
        alphaStep = -alphaStep;
        if (++cyclesDone >= cycleLimit) {
            cyclesDone = 0;
            blinking = false;
        }
    }
    if (alpha < 0) {
        alpha = 0;
        alphaStep = -alphaStep;
    }
}

TBonuses_manager::sBonus* TBonuses_manager::FindBonus(int kind) const {
    for (const auto& b : bonuses)
        if (b->kind == kind) return b.get();
    return nullptr;
}

bool TBonuses_manager::IsBonusActive(int kind) const {
    const sBonus* b = FindBonus(kind);
    return b && b->active;
}

bool TBonuses_manager::IsBonusCharged(int kind) const {
    const sBonus* b = FindBonus(kind);
    return b && b->charged;
}

Bonus_candies* TBonuses_manager::GetCandiesBonus() const { return dynamic_cast<Bonus_candies*>(FindBonus(2)); }
Bonus_music* TBonuses_manager::GetMusicBonus() const { return dynamic_cast<Bonus_music*>(FindBonus(1)); }
Bonus_coffee* TBonuses_manager::GetCoffeeBonus() const { return dynamic_cast<Bonus_coffee*>(FindBonus(0)); }
Bonus_clown* TBonuses_manager::GetClownBonus() const { return dynamic_cast<Bonus_clown*>(FindBonus(3)); }
TDevice* TBonuses_manager::GetCandiesDevice() const { return FindBonus(2); }

int TBonuses_manager::GetCandiesPlateNumber() const {
    const Bonus_candies* c = GetCandiesBonus();
    return c ? c->plateNumber : 0;
}
