#include "game/characters/Bonus_music.h"

#include "engine/foundation/MersenneTwister.h"
#include "engine/foundation/Transform2D.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Image.h"
#include "game/characters/CharactersHost.h"
#include "game/characters/Clients_manager.h"
#include "game/data/TXML_params.h"
#include "game/shell/PathMover.h"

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

// Notes still flying when the music stops fly on until they arrive.
void Bonus_music::UpdateF(float fraction) {
    for (size_t i = 0; i < notes.size();) {
        if (!notes[i]->Step(fraction)) {
            ++i;
            continue;
        }
        notes.erase(notes.begin() + std::ptrdiff_t(i));
        noteImageNumbers.erase(noteImageNumbers.begin() + std::ptrdiff_t(i));
    }
}

void Bonus_music::Draw(Kivo::Graphics* g) {
    TimedBonus::Draw(g);
    for (size_t i = 0; i < notes.size(); ++i) {
        const size_t number = size_t(noteImageNumbers[i]);
        Kivo::Image* image = number < noteImages.size() ? noteImages[number].GetImage() : nullptr;
        if (!image) continue;
        Kivo::Transform2D spin;
        spin.Rotate(notes[i]->value);
        const auto [nx, ny] = notes[i]->GetPosition();
        g->DrawImageTransformF(image, spin, nx, ny);
    }
}

void Bonus_music::OnClick() {
    if (!CanStart()) return;
    host.PlaySound("Bonus_music");
    if (Clients_manager* clients = host.Clients()) clients->SetAllCharmed(true);
    StartAction();
    LaunchNote();
}

void Bonus_music::LaunchNote() {
    const Kivo::Image* box = frames.empty() ? nullptr : frames[0].GetImage();
    const int cols = box ? std::max(box->mNumCols, 1) : 1, rows = box ? std::max(box->mNumRows, 1) : 1;
    const float startX = x + float(box ? box->mWidth / (cols * 2) : 0);
    const float startY = y + float(box ? box->mHeight / (rows * 2) : 0);
    auto note = std::make_unique<PathMover>();
    note->SetParams(0.4f, 0.8f, 20.0f);
    note->SetRange(0.4f, 0.8f);
    note->Start({startX, startY}, {0.0f, Kivo::RandomFloat(150.0f)});
    note->curveMode = 0;
    note->userEffect = -1;
    note->animate = true;
    note->delta = Kivo::RandomInt(2) == 0 ? 0.01f : -0.01f;
    noteImageNumbers.push_back(int(Kivo::RandomInt(uint32_t(noteImages.size()))));
    notes.push_back(std::move(note));
}
