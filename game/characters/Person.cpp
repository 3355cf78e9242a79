#include "game/characters/Person.h"

#include "engine/app/KivoAppBase.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Image.h"
#include "game/devices/TDevice.h"

Person::Person() = default;

Person::~Person() = default;

void Person::Init() {
    x = 300.0f, y = 300.0f;
    alpha = 255;
    jobs.clear();
    frames.clear();
    if (Kivo::gKivoApp) frames.push_back(Kivo::gKivoApp->GetSharedImage("data/images/gfx/chars/person/player_wait1"));
    if (!frames.empty())
        if (Kivo::Image* im = frames[0].GetImage()) im->mNumCols = 12;
    moving = false;
    currentJob = nullptr;
    firstItem = secondItem = -1;
}

void Person::UpdateF(float t) {
    if (!moving && !jobs.empty()) {
        if (IsNear(t, -1, -1) && jobs.front().done) *jobs.front().done = true;
        jobs.erase(jobs.begin());
    }
    if (!moving && !jobs.empty() && clickTarget) {
        pathX = {clickTarget->x};
        pathY = {clickTarget->y};
        currentJob = jobs.front().done;
        moving = true;
    }
    MoveAlongPath(t);
}

void Person::Draw(Kivo::Graphics* g) {
    if (frames.empty() || !frames[0].GetImage()) return;
    g->DrawImageCel(frames.back().GetImage(), int(x), int(y), 0);
}

void Person::AddPathPoint(float px, float py) {
    pathX.push_back(px);
    pathY.push_back(py);
    moving = true;
}

void Person::Enqueue(float px, float py) { jobs.push_back({px, py, currentJob}); }
