#include "game/devices/TDevice.h"

#include <algorithm>

#include "engine/graphics/Graphics.h"
#include "engine/graphics/Rect.h"

#include "engine/app/KivoAppBase.h"
#include "engine/graphics/Image.h"
#include "game/data/TXML_params.h"
#include "game/devices/DeviceHost.h"
#include "game/shell/WindowAnimation.h"

TDevice::TDevice() : popAnimation(std::make_unique<WindowAnimation>()) {
    if (Kivo::gKivoApp) {
        progressImage = Kivo::gKivoApp->GetSharedImage("data/images/gfx/objects/prgrss_ind");
        if (Kivo::Image* image = progressImage.GetImage()) image->mNumCols = 8, image->mNumRows = 8;
    }
    if (parameters) {
        for (int i = 0; i < parameters->Foods_xy.Size(); ++i)
            itemPoints.emplace_back(parameters->Foods_xy.At(i).x, parameters->Foods_xy.At(i).y);
        flyLimit = float(parameters->FlyFood.dY_limit);
        flySpeed = float(parameters->FlyFood.dY);
    }
}

TDevice::~TDevice() = default;

void TDevice::OnProcessDone() {
    if (level) level->SortBodiesByDepth();
}

DeviceHost* TDevice::Host() const { return level; }

void TDevice::PlaceAt(const DevicePlacement& p) {
    x = float(p.x), y = float(p.y), hitPriority = p.priority;
    hitX = p.pic_x, hitY = p.pic_y, hitWidth = p.pic_wid, hitHeight = p.pic_hei;
}

void TDevice::TakeStaffPoints(const DevicePlacement& p) {
    manX = p.personal_male_x, manY = p.personal_male_y, femaleX = p.personal_FeMale_x, femaleY = p.personal_FeMale_y;
    blondeX = p.personal_Blonde_x, blondeY = p.personal_Blonde_y;
}

bool TDevice::TickProcess() {
    if (!processing) return false;
    if (++counter <= duration) return false;
    processing = false;
    counter = 0;
    OnProcessDone();
    return true;
}

void TDevice::DrawProgress(Kivo::Graphics* g, bool celMode, bool vertical) {
    g->PushState();
    Kivo::Image* image = progressImage.GetImage();
    if (counter != 0 && duration > 0 && image) {
        const int px = int(x) + progressX, py = int(y) + progressY;
        const float share = float(counter) / float(duration);
        if (celMode) {
            g->DrawImageCel(image, px, py, int(share * float(lastProgressCel)));
        } else if (!vertical) {
            int w = std::min(int(share * float(progressBarWidth)), progressBarWidth);
            g->DrawImage(image, px + progressBarX, py + progressBarY,
                         Kivo::Rect(progressBarX, progressBarY, w, progressBarHeight));
        } else {
            int h = std::min(int(share * float(progressBarHeight)), progressBarHeight);
            g->DrawImage(image, px + progressBarX, py + progressBarHeight - h + progressBarY,
                         Kivo::Rect(progressBarX, progressBarY + progressBarHeight - h, progressBarWidth, h));
        }
    }
    g->PopState();
}

namespace {

// A piece scaled by t about its centre, its top-left corner at (x, y).
Kivo::Rect Scaled(int x, int y, int w, int h, float t) {
    return Kivo::Rect(int(float(x) + float(w / 2) * (1 - t)), int(float(y) + float(h / 2) * (1 - t)), int(float(w) * t),
                      int(float(h) * t));
}

void DrawInto(Kivo::Graphics* g, Kivo::Image* image, const Kivo::Rect& dest) {
    if (image) g->DrawImage(image, dest, Kivo::Rect(0, 0, image->GetWidth(), image->GetHeight()));
}

// The side dishes' hit rectangles by machine kind, codes 10-12, 13-15, ...
const ParamList<Kivo::Rect>* SideDishRects(const TXML_params& p, int code) {
    const ParamList<Kivo::Rect>* lists[] = {&p.Food_1_, &p.Food_2_, &p.Food_3_, &p.Food_4_, &p.Food_5_};
    int kind = (code - 10) / 3;
    return kind >= 0 && kind < 5 ? lists[kind] : nullptr;
}

} // namespace

float TDevice::ItemPopScale(int handId, int& alpha) const {
    float t = 1.0f;
    if (!popAnimation->active.empty() && handId == newestHandId) {
        alpha = int(popAnimation->Value(WindowAnimation::Alpha));
        if (popAnimation->active.size() >= 3) t = popAnimation->Value(WindowAnimation::ScaleX);
    }
    return t;
}

TDevice::ItemPlace TDevice::PlaceOfItem(const FoodLook& look, int dx, int dy, float t) const {
    ItemPlace place;
    const std::pair<int, int> point = itemPoints.empty() ? std::pair<int, int>(0, 0) : itemPoints[0];
    place.X = dx + int(x) + point.first;
    const int Y = dy + int(y) + point.second;
    place.x = float(place.X);
    place.y = flying ? float(Y) + flyOffset : float(Y);
    place.hit = Kivo::Rect(int(11 * t), int(15 * t), int(42 * t), int(27 * t));
    if (look.code >= 10) {
        if (const ParamList<Kivo::Rect>* rects = parameters ? SideDishRects(*parameters, look.code) : nullptr)
            place.hit = rects->At((look.code - 10) % 3);
        place.x += 14, place.y -= 7;
    } else {
        // Every unit of the count raises the top by the whole stack.
        int d = 0;
        for (bool layer : look.layers) d += layer ? 1 : 0;
        const int j = (parameters ? parameters->Food_dY : 0) * (d + 2);
        for (int unit = 0; unit < look.count; ++unit) {
            place.hit.mY -= int(float(j) * t);
            place.hit.mHeight += int(float(j) * t);
        }
    }
    return place;
}

void TDevice::LayItemAt(int handId, int dx, int dy) {
    DeviceHost* host = Host();
    TDevice* food = host ? host->FindHandObject(handId) : nullptr;
    FoodLook look;
    if (!food || !host->GetFoodLook(handId, look)) return;
    int alpha = 255;
    const ItemPlace place = PlaceOfItem(look, dx, dy, ItemPopScale(handId, alpha));
    food->x = place.x, food->y = place.y;
    food->hitX = place.hit.mX, food->hitY = place.hit.mY;
    food->hitWidth = place.hit.mWidth, food->hitHeight = place.hit.mHeight;
}

void TDevice::DrawItemAt(Kivo::Graphics* g, int handId, int dx, int dy) {
    DeviceHost* host = Host();
    FoodLook look;
    if (!host || !host->FindHandObject(handId) || !host->GetFoodLook(handId, look)) return;
    int a = g->GetColor().mAlpha;
    g->PushState();
    const float t = ItemPopScale(handId, a);
    g->SetColorizeImages(true);
    g->SetColor(Kivo::Color(255, 255, 255, a));
    // Drawn where LayItemAt puts the food, without moving it.
    const ItemPlace place = PlaceOfItem(look, dx, dy, t);
    const int X = place.X;
    const bool glowing = itemHighlighted && (highlightedHandId == handId || highlightedHandId == -1);
    if (look.code >= 10) {
        int w = look.image ? look.image->GetWidth() : 0, h = look.image ? look.image->GetHeight() : 0;
        Kivo::Rect dest = Scaled(int(place.x), int(place.y), w, h, t);
        if (a == 255) DrawInto(g, look.shadow, dest);
        if (glowing && look.glow) {
            g->SetColor(Kivo::Color(255, 255, 255, 255));
            DrawInto(g, look.glow, dest);
            g->SetColor(Kivo::Color(255, 255, 255, a));
        }
        DrawInto(g, look.image, dest);
    } else {
        const int s = parameters ? parameters->Food_dY : 0;
        int d = 0;
        for (bool layer : look.layers) d += layer ? 1 : 0;
        Kivo::Image* glow = level->GetGlowImage(d);
        const int fy = int(place.y);
        if (glow) {
            Kivo::Rect dest = Scaled(X, fy, glow->GetWidth(), glow->GetHeight(), t);
            if (a == 255) DrawInto(g, look.shadow, dest);
            if (glowing) {
                g->SetColor(Kivo::Color(255, 255, 255, 255));
                DrawInto(g, glow, Kivo::Rect(dest.mX, dest.mY + 11, dest.mWidth, dest.mHeight));
                g->SetColor(Kivo::Color(255, 255, 255, a));
            }
        }
        auto piece = [&](Kivo::Image* image, int height) {
            if (!image) return Kivo::Rect();
            Kivo::Rect dest = Scaled(X, fy - height, image->GetWidth(), image->GetHeight(), t);
            DrawInto(g, image, dest);
            return dest;
        };
        for (int unit = 0; unit < look.count; ++unit) {
            int j = s;
            piece(look.bottomBun, 0);
            piece(look.image, j);
            for (int i = 0; i < 3; ++i)
                if (look.layers[i]) j += s, piece(look.layerImages[i], j);
            j += s;
            Kivo::Rect top = piece(look.topBun, j);
            if (look.sauced && look.sauce)
                DrawInto(g, look.sauce, Kivo::Rect(top.mX + look.sauceDx, top.mY + look.sauceDy, look.sauce->GetWidth(),
                                                   look.sauce->GetHeight()));
        }
    }
    g->PopState();
}

void TDevice::AnimateWorker(int frame, int lastCel) {
    popAnimation->Update(1.0f);
    if (!workerRunning) return;
    int n = 0;
    if (!workerImages.empty()) {
        Kivo::Image* image = workerImages[0].GetImage();
        n = image ? image->GetCelColumns() * image->GetCelRows() : 1;
        if (!workerEnding && int(float(workerLoopStart) * float(workerDelay)) >= duration - counter) {
            workerEnding = true;
            workerCel = workerLoopStart - 1;
        }
    } else if (lastCel != -1) {
        n = lastCel;
    } else {
        Kivo::Image* image = frame >= 0 && size_t(frame) < frames.size() ? frames[size_t(frame)].GetImage() : nullptr;
        n = image ? image->GetCelColumns() * image->GetCelRows() : 1;
    }
    if (++workerDelayCounter <= workerDelay) return;
    workerDelayCounter = 0;
    if (workerEnding) {
        if (workerCel < workerLoopStart) {
            if (--workerCel < 1) ResetWorker();
        } else if (++workerCel >= n) {
            workerCel = workerLoopStart - 1;
        }
    } else if (!workerImages.empty()) {
        if (++workerCel >= n) workerCel = workerLoopStart;
    } else if (++workerCel >= n) {
        workerCel = 0;
        workerRunning = false;
        if (lastCel != -1) workerCel = lastCel;
    }
}

void TDevice::ResetWorker() {
    workerCel = 0;
    workerDelayCounter = 0;
    workerRunning = false;
    workerEnding = false;
}

int TDevice::GetStaffOffsetX(int look) const {
    switch (look) {
    case 0: return manX;
    case 1: return femaleX;
    case 2: return blondeX;
    default: return -1;
    }
}

int TDevice::GetStaffOffsetY(int look) const {
    switch (look) {
    case 0: return manY;
    case 1: return femaleY;
    case 2: return blondeY;
    default: return -1;
    }
}

bool TDevice::StepFlyOffset() {
    flyOffset -= flySpeed;
    if (flyLimit >= flyOffset) {
        flying = false;
        flyOffset = flyLimit;
        return true;
    }
    return false;
}
