#include "game/characters/Bonus_music.h"

#include "engine/foundation/MersenneTwister.h"
#include "game/characters/CharactersHost.h"
#include "game/characters/Clients_manager.h"
#include "game/data/TXML_params.h"

Bonus_music::Bonus_music(CharactersHost& h, bool up) : TimedBonus(h, up) {}

Bonus_music::~Bonus_music() = default;

void Bonus_music::Init() {
    const TXML_params& p = host.Params();
    const std::string image = std::string("data/images/gfx/objects/Bonuses/bonus_10_11/bonus_") + (upgraded ? "11" : "10");
    if (upgraded) Setup(1, image, p.Music_upg.row, p.Music_upg.col, 713.0f, 181.0f, 12, 4, 72, 49, 7, 25, p.Music_upg);
    else Setup(1, image, p.Music.row, p.Music.col, 722.0f, 150.0f, 3, 5, 56, 86, 3, 69, p.Music);
    workerDelay = upgraded ? 30 : 10;
    highlightAlpha = 200;
    noteCounter = 0;
    noteMin = 60, noteMax = 150;
    DrawNextNoteInterval();
    noteImages = {host.GetImage("data/images/gfx/objects/bonuses/bonus_10_11/note1"),
                  host.GetImage("data/images/gfx/objects/bonuses/bonus_10_11/note2")};
}

void Bonus_music::DrawNextNoteInterval() {
    nextNote = int(float(noteMin) + float(noteMax - noteMin) * Kivo::RandomFloat(1.0f));
}

void Bonus_music::Update() {
    if (TickCharge()) {
        if (Clients_manager* clients = host.Clients()) clients->SetAllCharmed(false);
    }
    if (active) workerRunning = true;
    AnimateWorker(0, -1);
    if (active && ++noteCounter >= nextNote) {
        DrawNextNoteInterval();
        noteCounter = 0;
        LaunchNote();
    }
}

void Bonus_music::UpdateF(float fraction) { (void)fraction; }

void Bonus_music::OnClick() {
    if (!CanStart()) return;
    host.PlaySound("Bonus_music");
    if (Clients_manager* clients = host.Clients()) clients->SetAllCharmed(true);
    StartAction();
    LaunchNote();
}

void Bonus_music::LaunchNote() {
    // The flight itself needs the level's path movers; the target and the image are drawn now.
    (void)Kivo::RandomFloat(150.0f);
    (void)Kivo::RandomInt(2);
    noteImageNumbers.push_back(Kivo::RandomInt(uint32_t(noteImages.size())));
}
