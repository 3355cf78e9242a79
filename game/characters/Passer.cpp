#include "game/characters/Passer.h"

#include <cmath>
#include <string>

#include "engine/foundation/MersenneTwister.h"
#include "engine/foundation/Transform2D.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Image.h"
#include "game/characters/CharactersHost.h"
#include "game/characters/PasserSpawner.h"
#include "game/data/TXML_params.h"

namespace {

constexpr float kScreenWidth = 800.0f;
constexpr const char* kPassersFolder = "data/images/gfx/chars/passers/";

Kivo::SharedImageRef Sheet(CharactersHost& host, const std::string& path, int rows, int cols) {
    Kivo::SharedImageRef ref = host.GetImage(path);
    if (Kivo::Image* im = ref.GetImage()) im->mNumRows = std::max(rows, 1), im->mNumCols = std::max(cols, 1);
    return ref;
}

} // namespace

Passer::Passer(int k) : kind(k) {}

Passer::~Passer() = default;

void Passer::Load(CharactersHost& host, const PasserSpawner& spawner) {
    if (kind == kClientSkin) {
        LoadClientSkin(host);
        return;
    }
    const TXML_params& p = host.Params();
    scale = float(p.Passers.At(kind).scale);
    wheeled = p.Passers.At(kind).auto_ != 0;
    side = Kivo::RandomInt(2);
    if (wheeled && spawner.IsWheelerGoing(side)) {
        side = 1 - side;
        if (spawner.IsWheelerGoing(side)) {
            // Both lanes are driven: a pedestrian goes instead, at the vehicle's scale.
            wheeled = false;
            kind = spawner.RandomPedestrianKind();
        }
    }
    const PasserKind& k = p.Passers.At(kind);
    speed = float(k.move_speed);
    moving = true;
    frames.clear();
    frames.push_back(Sheet(host, kPassersFolder + k.images.At(0), k.rows, k.cols));
    frames.push_back(Sheet(host, kPassersFolder + k.images.At(1), k.rows, k.cols));
    if (wheeled) {
        frames.push_back(host.GetImage(kPassersFolder + k.images.At(2)));
        for (auto& f : frames)
            if (Kivo::Image* im = f.GetImage()) im->mNumRows = 1, im->mNumCols = 1;
    }
    frameTimer = 0;
    animDelay = k.anim_delay;
    pauseMin = k.freeze_time_a;
    pauseMax = k.freeze_time_b;

    x = side == 1 ? kScreenWidth + 100.0f : -100.0f;
    y = 70.0f + Kivo::RandomFloat(5.0f);
    pathX = {side == 1 ? -100.0f : kScreenWidth + 100.0f};
    pathY = {70.0f + Kivo::RandomFloat(5.0f)};
    if (wheeled) {
        scale = side == 1 ? 0.6f : 0.65f;
        y = pathY[0] = side == 1 ? 39.0f : 52.0f;
    }
    const IntPair w1 = k.wheel1.At(side), w2 = k.wheel2.At(side);
    wheel1X = float(w1.x) * scale, wheel1Y = float(w1.y) * scale;
    wheel2X = float(w2.x) * scale, wheel2Y = float(w2.y) * scale;
    wheelAngle = 0;
    if (promoter) {
        scale = 1.0f;
        pathX.clear(), pathY.clear();
        x = promoterStartX, y = promoterStartY;
        pathX = {side == 1 ? leftX : rightX};
        pathY = {side == 1 ? leftY : rightY};
    }
    const Kivo::Rect hit = k.pic.At(side);
    hitX = int(float(hit.mX) * scale);
    hitY = int(float(hit.mY) * scale);
    hitWidth = int(float(hit.mWidth) * scale);
    hitHeight = int(float(hit.mHeight) * scale);
    anchored = true;
    finished = false;
    shown = true;
    shadow = host.GetImage("data/images/gfx/chars/shadow");
}

void Passer::LoadClientSkin(CharactersHost& host) {
    const TXML_params& p = host.Params();
    const int type = std::max(host.PickClientType(), 0);
    scale = 0.65f;
    wheeled = false;
    side = Kivo::RandomInt(2);
    speed = p.Move.Speed.At(type);
    moving = true;
    const std::string folder = "data/images/gfx/chars/clients/" + std::to_string(type + 1) + "/" +
                               p.Stages.At(type).At(host.Stage() - 1) + "/";
    const int rows = p.walk_S.row.At(type), cols = p.walk_S.col.At(type);
    frames.clear();
    frames.push_back(Sheet(host, folder + p.walk_E.img.At(type), rows, cols));
    frames.push_back(Sheet(host, folder + p.walk_W.img.At(type), rows, cols));
    frameTimer = 0;
    animDelay = side == 0 ? p.walk_E.delay.At(type) : p.walk_W.delay.At(type);
    pauseMin = 500, pauseMax = 2000;
    x = side == 1 ? kScreenWidth + 100.0f : -100.0f;
    y = 70.0f + Kivo::RandomFloat(5.0f);
    pathX = {side == 1 ? -100.0f : kScreenWidth + 100.0f};
    pathY = {70.0f + Kivo::RandomFloat(5.0f)};
    const Kivo::Rect hit = p.walk_W.rect.At(type);
    hitX = int(float(hit.mX) * 0.65f);
    hitY = int(float(hit.mY) * 0.65f);
    hitWidth = int(float(hit.mWidth) * 0.65f);
    hitHeight = int(float(hit.mHeight) * 0.65f);
    anchored = true;
    finished = false;
    shown = true;
    shadow = host.GetImage("data/images/gfx/chars/shadow");
}

Kivo::Image* Passer::GetAnimationImage(int n) const {
    if (n < 0 || size_t(n) >= frames.size()) return nullptr;
    return frames[size_t(n)].GetImage();
}

void Passer::UpdateF(float t) {
    if (++frameTimer > animDelay) {
        frameTimer = 0;
        if (wheeled) {
            wheelAngle += (!pathX.empty() && x < pathX.front()) ? -0.3f : 0.3f;
        } else if (Kivo::Image* im = GetAnimationImage(side)) {
            if (++frameIndex >= im->GetCelRows() * im->GetCelColumns()) frameIndex = 0;
        }
    }
    if (!promoter || shown) MoveAlongPath(t);
    if (!promoter && !moving) finished = true;
    if (promoter && !moving) {
        moving = true;
        side = 1 - side;
        pathX = {side == 1 ? leftX : rightX};
        pathY = {side == 1 ? leftY : rightY};
    }
}

void Passer::DrawImageCell(Kivo::Graphics* g, Kivo::Image* image, float px, float py, int cel, float angle) const {
    if (!image) return;
    const int cols = image->GetCelColumns(), rows = image->GetCelRows();
    const int col = cel % cols, row = cel / cols;
    if (cel < 0 || row >= rows) return;
    const int cw = image->mWidth / cols, ch = image->mHeight / rows;
    const Kivo::Rect src{col * cw, row * ch, cw, ch};
    Kivo::Transform2D transform;
    transform.Scale(scale, scale);
    if (angle != 0) transform.Rotate(angle);
    g->DrawImageTransformF(image, transform, src, px + float(cw) * scale / 2, py + float(ch) * scale / 2);
}

void Passer::Draw(Kivo::Graphics* g) {
    if (finished || !shown) return;
    float ox = 0, oy = 0;
    GetAnchoredOrigin(ox, oy);
    if (wheeled) {
        DrawImageCell(g, GetAnimationImage(side), ox, oy, 0, 0);
        DrawImageCell(g, GetAnimationImage(2), ox + wheel1X, oy + wheel1Y, 0, wheelAngle);
        DrawImageCell(g, GetAnimationImage(2), ox + wheel2X, oy + wheel2Y, 0, wheelAngle);
        return;
    }
    if (Kivo::Image* s = shadow.GetImage()) {
        const float w = float(s->mWidth) * scale, h = float(s->mHeight) * scale;
        g->DrawImage(s, Kivo::Rect{int(x - w / 2), int(y - h / 2), int(w), int(h)},
                     Kivo::Rect{0, 0, s->mWidth, s->mHeight});
    }
    DrawImageCell(g, GetAnimationImage(side), ox, oy, frameIndex, 0);
}
