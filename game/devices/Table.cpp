#include "game/devices/Table.h"

#include <algorithm>
#include <climits>

#include "engine/foundation/MersenneTwister.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Image.h"
#include "game/data/Levels_Manager.h"
#include "game/data/Profile.h"
#include "game/data/TXML_params.h"
#include "game/devices/CookingDevice.h"
#include "game/devices/DeviceHost.h"
#include "game/shell/PathMover.h"
#include "game/shell/ParticleManager.h"

namespace {

constexpr int kCoinEmitter = 6;
constexpr const char* kTipsTutorialKey = "Tips_tutorial";

int Clamped(long long value) { return int(std::clamp<long long>(value, INT_MIN, INT_MAX)); }

// An image centred on a point, mirrored on request.
void DrawCentred(Kivo::Graphics* g, Kivo::Image* image, int cx, int cy, bool mirror) {
    if (!image) return;
    const int left = cx - image->GetWidth() / 2, top = cy - image->GetHeight() / 2;
    if (mirror) g->DrawImageMirror(image, left, top);
    else g->DrawImage(image, left, top);
}

} // namespace

void Table::sChair::Draw(Kivo::Graphics* g) {
    if (!frames.empty() && frames[0].GetImage()) DrawFrame(g, 0, 0);
}

void Table::sChair::SetPlace(int table, int chairSide) {
    side = chairSide;
    if (!parameters) return;
    const IntPair spot = side == 3 ? parameters->Chairs.Chair_2.At(table) : parameters->Chairs.Chair_1.At(table);
    x = float(spot.x), y = float(spot.y);
    const Kivo::Rect& box = parameters->Chairs.rect.At(table);
    hitX = box.mX, hitY = box.mY, hitWidth = box.mWidth, hitHeight = box.mHeight;
}

Table::Table() : chair1(std::make_unique<sChair>()), chair3(std::make_unique<sChair>()) {}

Table::~Table() = default;

int Table::Stage() const { return Levels_Manager::GetInstance().GetStageOfLevel(-1); }

void Table::Init(int n) {
    indexInManager = n;
    frames.clear();
    frames.push_back(LoadDeviceImage(DevicePath("data/images/gfx/bgs/stage_%d/table/table_1_0", Stage())));
    deviceLevel = 0;
    if (parameters) {
        const DevicePlacement& p = parameters->Tables.Table.At(n);
        PlaceAt(p);
    }
    placePositions.clear();
    for (int i = 0; i < 3; ++i) {
        const IntPair offset = parameters ? parameters->Tables.Places.At(i) : IntPair{};
        placePositions.emplace_back(int(x) + offset.x, int(y) + offset.y);
    }
    SetCapacity(3);
    free = true;
    dishesLeft = eatingShown = false;
    seatSide = -1;
    processing = false;
    counter = duration = 0;

    chair1->side = 1, chair3->side = 3;
    for (sChair* chair : {chair1.get(), chair3.get()}) {
        chair->frames.clear();
        chair->frames.push_back(
            LoadDeviceImage(DevicePath("data/images/gfx/bgs/stage_%d/table/chair_1_%d", Stage(), chair->side)));
        chair->SetPlace(n, chair->side);
    }

    progressImage = LoadDeviceImage("data/images/gfx/objects/prgrss_ind_sm");
    if (Kivo::Image* image = progressImage.GetImage()) image->mNumCols = 15, image->mNumRows = 4;
    lastProgressCel = 15 * 4 - 1;
    if (parameters) progressX = parameters->Tables.Scale.x, progressY = parameters->Tables.Scale.y;
    if (n == 0) {
        previewPlain = LoadDeviceImage(DevicePath("data/images/gfx/bgs/stage_%d/table/table_chair_1", Stage()));
        previewRaised = LoadDeviceImage(DevicePath("data/images/gfx/bgs/stage_%d/table/table_chair_2", Stage()));
    }

    foodImage = LoadDeviceImage("data/images/gfx/objects/table/food");
    dishesImage = LoadDeviceImage("data/images/gfx/objects/table/food_end");
    dishesGlow = LoadDeviceImage("data/images/gfx/objects/table/food_end_glow");
    halfEatenImage = LoadDeviceImage("data/images/gfx/objects/table/food_half");
    tipImages.assign(2, Kivo::SharedImageRef());
    tipImages[kTipMoney] = LoadDeviceImage("data/images/gfx/objects/bonuses/mini_bonuses/money");
    if (Kivo::Image* image = tipImages[kTipMoney].GetImage()) image->mNumCols = 5, image->mNumRows = 2;
    tipX = 19, tipY = 9;
    tipKind = kTipMoney;
    tipCel = tipCelTimer = 0;
    showCounter = 0;
    twinkling = tipShown = false;
    tipAlpha = 0, alphaDirection = 1, twinkles = 0;
    if (parameters) {
        foodX = parameters->Tables.Foods.c_x, foodY = parameters->Tables.Foods.c_y;
        tipCelDelay = parameters->Tables.MiniBonus.anim_delay;
        showDelay = parameters->Tables.MiniBonus.delay;
        twinkleLimit = parameters->Tables.MiniBonus.twink_num;
        alphaDelta = parameters->Twink.delta_alpha;
        // A missing interval would be a modulus of 0: every tick steps then.
        twinkleInterval = std::max(1, parameters->Twink.dtime);
    }
}

void Table::LoadLook(int variant) {
    frames.assign(1, LoadDeviceImage(DevicePath("data/images/gfx/bgs/stage_%d/table/table_%d_0", Stage(), variant)));
    chair1->frames.assign(1, LoadDeviceImage(DevicePath("data/images/gfx/bgs/stage_%d/table/chair_%d_1", Stage(), variant)));
    chair3->frames.assign(1, LoadDeviceImage(DevicePath("data/images/gfx/bgs/stage_%d/table/chair_%d_3", Stage(), variant)));
}

void Table::OnClick() {
    if (!level || level->HeldHandId() != -1) return;
    if (!tipShown && !dishesLeft) return;
    // The collect step: a process of no length ends on the next tick.
    duration = 0;
    counter = 0;
    processing = true;
}

void Table::OnMouseOver() {
    if (level && level->HeldHandId() == -1) highlighted = true;
}

void Table::Update() {
    if (TickProcess()) {
        ResetChairs();
        if (tipShown) {
            tipShown = false;
            showCounter = 0;
            tipAlpha = 0;
            alphaDirection = 1;
            twinkles = 0;
            twinkling = false;
            MiniBonusSpawn();
        }
    }
    if (!tipShown) return;
    if (++showCounter >= showDelay) {
        showCounter = 0;
        twinkling = true;
    }
    if (twinkling) StepTipTwinkle();
}

void Table::StepTipTwinkle() {
    if (!level || level->UpdateCount() % twinkleInterval != 0) return;
    tipAlpha = Clamped((long long)tipAlpha + (long long)alphaDelta * alphaDirection);
    if (tipAlpha >= 255) {
        tipAlpha = 255;
        alphaDirection = -1;
    } else if (tipAlpha <= 0) {
        tipAlpha = 0;
        alphaDirection = 1;
        ++twinkles;
    }
    if (twinkles < twinkleLimit) return;
    // Left alone for long enough, the tip is gone.
    twinkles = 0;
    twinkling = false;
    showCounter = 0;
    tipShown = false;
    ResetChairs();
}

void Table::UpdateF(float dt) {
    if (eatingShown) {
        Kivo::Image* image = eatingImage.GetImage();
        const int cels = image ? image->GetCelColumns() * image->GetCelRows() : 1;
        // A cel lasts the delay plus one frame; the timer never runs past the delay.
        if (eatingCelTimer >= eatingCelDelay) {
            eatingCelTimer = 0;
            eatingCel = (eatingCel + 1) % cels;
        } else {
            ++eatingCelTimer;
        }
    }
    for (size_t i = 0; i < coins.size();) {
        Coin& coin = coins[i];
        if (!coin.mover->Step(dt)) {
            ++i;
            continue;
        }
        if (ParticleManager* particles = level ? level->Particles() : nullptr) particles->StopEffect(coin.effect);
        coins.erase(coins.begin() + long(i));
        if (tipKind == kTipMoney && level) {
            if (DeviceHost* host = Host()) host->PlayDeviceSound("Money_fly");
            level->AddMoney(TipValue());
        }
    }
    if (tipShown && ++tipCelTimer >= tipCelDelay) {
        tipCelTimer = 0;
        tipCel = (tipCel + 1) % kTipCels;
    }
}

int Table::TipValue() const {
    if (!parameters || !level) return 0;
    const auto& tips = parameters->Tables.Tips;
    long long value = tips.value;
    switch (level->ComfortLevel()) {
    case 1: value = tips.value_upg_1; break;
    case 2: value = tips.value_upg_2; break;
    case 3: value = tips.value_upg_3; break;
    default: break;
    }
    if (level->IsBonusActive(3)) value += tips.value_clown;
    return Clamped(value);
}

void Table::RollMiniBonus() {
    DeviceHost* host = Host();
    if (!host || host->IsTutorialActive()) return;
    const int percent = parameters ? parameters->Tables.MiniBonus.create_percent : 100;
    if (Kivo::RandomInt(100) < percent) return;
    host->PlayDeviceSound("Mini_Bonus");
    tipShown = true;
    tipKind = kTipMoney;
    showCounter = 0;
    GamePlay::Profile* profile = level->PlayerProfile();
    if (profile && profile->GetInteger(kTipsTutorialKey, 0) == 0) {
        level->OpenTutorialWindow(kTipWindowBase + indexInManager);
        profile->SetInteger(kTipsTutorialKey, 1);
        profile->SaveUser();
    }
}

void Table::ResetChairs() {
    dishesLeft = false;
    chair1->SetPlace(indexInManager, 1);
    chair3->SetPlace(indexInManager, 3);
}

void Table::MiniBonusSpawn() {
    // Money is the only tip there is; any other kind would have nowhere to fly.
    if (tipKind != kTipMoney || !level) return;
    ParticleManager* particles = level->Particles();
    if (particles) {
        particles->effectImage = tipImages[kTipMoney];
        particles->effectCellDelay = tipCelDelay;
    }
    Coin coin;
    coin.mover = std::make_unique<PathMover>();
    coin.mover->SetParams(0.02f, 1.0f, 20.0f);
    const float startX = x + float(tipX + 16), startY = y + float(tipY + 16);
    const float targetX = parameters ? float(parameters->Money.pyro_money_x) : 0.0f;
    const float targetY = parameters ? float(parameters->Money.pyro_money_y) : 0.0f;
    coin.mover->Start({startX, startY}, {targetX, targetY});
    coin.mover->userA = int(startX), coin.mover->userB = int(startY);
    if (particles) coin.effect = particles->StartFollowingEffect(kCoinEmitter, coin.mover->CurrentX(), coin.mover->CurrentY(), true);
    coins.push_back(std::move(coin));
}

void Table::Draw(Kivo::Graphics* g) {
    if (frames.empty() || !frames[0].GetImage()) return;
    // The body never shows a highlighted look; only the dishes would glow.
    const bool hovered = highlighted;
    highlighted = false;
    DrawFrame(g, 0, 0);
    highlighted = hovered;
    const int px = int(x), py = int(y);
    if (dishesLeft) {
        if (hovered) DrawCentred(g, dishesGlow.GetImage(), px + foodX, py + foodY, seatSide == 3);
        DrawCentred(g, dishesImage.GetImage(), px + foodX, py + foodY, seatSide == 3);
    }
    if (tipShown && size_t(tipKind) < tipImages.size()) {
        if (Kivo::Image* tip = tipImages[size_t(tipKind)].GetImage()) {
            g->PushState();
            if (twinkling) {
                g->SetColorizeImages(true);
                g->SetColor(Kivo::Color(255, 255, 255, tipAlpha));
            }
            g->DrawImageCel(tip, px + tipX, py + tipY, tipCel);
            g->PopState();
        }
    }
    if (eatingShown && !(level && level->IsUpgradeWindowOpen())) {
        Kivo::Image* meal = halfEaten && halfEatenImage.GetImage() ? halfEatenImage.GetImage() : foodImage.GetImage();
        DrawCentred(g, meal, px + foodX, py + foodY, seatSide == 3);
        if (Kivo::Image* hands = eatingImage.GetImage()) {
            const int ex = px + eatingX, ey = py + eatingY;
            g->DrawImageCel(hands,
                            Kivo::Rect(ex, ey, int(float(hands->GetCelWidth()) * eatingScale),
                                       int(float(hands->GetCelHeight()) * eatingScale)),
                            eatingCel);
        }
    }
    DrawProgress(g, true, false);
}
