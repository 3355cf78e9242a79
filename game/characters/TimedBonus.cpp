#include "game/characters/TimedBonus.h"

#include "engine/graphics/Graphics.h"
#include "engine/graphics/Image.h"
#include "game/characters/CharactersHost.h"
#include "game/data/ParamRecords.h"

TimedBonus::TimedBonus(CharactersHost& h, bool up) : sBonus(h), upgraded(up) {}

TimedBonus::~TimedBonus() = default;

void TimedBonus::Setup(int bonusKind, const std::string& image, int rows, int cols, float px, float py, int hx, int hy,
                       int hw, int hh, int barDx, int barDy, const BonusTimes& times) {
    kind = bonusKind;
    frames.clear();
    frames.push_back(host.GetImage(image));
    if (Kivo::Image* im = frames[0].GetImage()) im->mNumRows = std::max(rows, 1), im->mNumCols = std::max(cols, 1);
    x = px, y = py;
    hitX = hx, hitY = hy, hitWidth = hw, hitHeight = hh;
    hitPriority = 51;
    depthOffset = 84;
    progressBackground = host.GetImage("data/images/gfx/objects/bonuses/scale_bg");
    progressImage = host.GetImage("data/images/gfx/objects/bonuses/scale");
    progressX = barDx, progressY = barDy;
    progressBarX = 1, progressBarY = 2, progressBarWidth = 60, progressBarHeight = 8;
    actionTime = times.action_time;
    recoveryTime = times.recovery_time;
    duration = actionTime;
    full = false;
    charge = 0;
}

bool TimedBonus::TickCharge() {
    const bool ended = TickProcess();
    if (ended) {
        active = false;
        charged = false;
        charge = 0;
        full = false;
    }
    if (!full && ++charge > recoveryTime) full = true;
    return ended;
}

bool TimedBonus::CanStart() const { return host.HeldHandId() == -1 && !processing && charge >= recoveryTime; }

void TimedBonus::StartAction() {
    processing = true;
    counter = 0;
    active = true;
}

void TimedBonus::OnMouseOver() {
    if (host.HeldHandId() == -1 && full && !active) highlighted = true;
}

void TimedBonus::Draw(Kivo::Graphics* g) {
    g->PushState();
    DrawUnder(g);
    DrawBlinkingCel(g, kind, workerCel, highlightAlpha);
    // The stored bar offset lies 15 pixels above where the bar is drawn.
    const int savedCounter = counter, savedDuration = duration, savedY = progressY;
    progressY += kBarDrop;
    if (Kivo::Image* bg = progressBackground.GetImage()) g->DrawImage(bg, int(x) + progressX, int(y) + progressY);
    // The bar shows the action left while it runs, else the charge.
    if (processing) counter = duration - counter;
    else counter = std::min(charge, recoveryTime), duration = recoveryTime;
    if (counter > 0) DrawProgress(g, false, false);
    counter = savedCounter, duration = savedDuration, progressY = savedY;
    g->PopState();
}
