#include <cmath>

#include "engine/app/KivoAppBase.h"
#include "engine/foundation/Common.h"
#include "engine/foundation/Transform2D.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Image.h"
#include "engine/widgets/ButtonWidget.h"
#include "game/data/Levels_Manager.h"
#include "game/data/Profile.h"
#include "game/screens/Map.h"
#include "game/screens/MenuAudio.h"
#include "game/data/PlayerList.h"
#include "game/shell/ParticleManager.h"
#include "game/shell/SoundIds.h"
#include "game/shell/WindowAnimation.h"

namespace GameScreens {

namespace {

Kivo::KivoAppBase& App() { return *Kivo::gKivoApp; }

constexpr int kIconEffect = 7, kAwardEffect = 9;
constexpr int kPageFlight = -5;

std::string FlagKey(const char* key, size_t index) {
    return Kivo::FormatToString("%s_%0*d", key, 2, static_cast<int>(index) + 1);
}

std::unique_ptr<PathMover> CurvedMover(float fromX, float fromY, float toX, float toY) {
    auto mover = std::make_unique<PathMover>(20.0f, 0.02f, 1.0f);
    mover->SetParams(0.02f, 1.0f, 20.0f);
    mover->SetRange(0.02f, 1.0f);
    mover->curveMode = 1;
    mover->Start({fromX, fromY}, {toX, toY});
    return mover;
}

} // namespace

std::vector<MapAward>& Map::ModeAwards() {
    const Levels_Manager& levels = Levels_Manager::GetInstance();
    return levels.IsSurvivalMode() ? survivalCups : levels.IsRelaxMode() ? relaxCups : storyAwards;
}

const std::vector<MapAward>& Map::ModeAwards() const { return const_cast<Map*>(this)->ModeAwards(); }

std::vector<MapAward*> Map::ShelfAwards() {
    std::vector<MapAward*> shelf;
    for (MapAward& a : storyAwards) shelf.push_back(&a);
    for (MapAward& a : survivalCups) shelf.push_back(&a);
    for (MapAward& a : relaxCups) shelf.push_back(&a);
    return shelf;
}

Kivo::Image* Map::AwardImage(const std::string& path) {
    for (auto& [name, ref] : awardImages)
        if (name == path) return ref.GetImage();
    awardImages.emplace_back(path, App().GetSharedImage(path));
    return awardImages.back().second.GetImage();
}

void Map::InitAwards() {
    awardsVisible = false;
    LoadAwardStates();
    iconsFlying = false;
    iconTargetX = static_cast<float>(App().mWidth / 2);
    iconTargetY = static_cast<float>(App().mHeight / 2);
    awardEffectsRunning = false;
}

void Map::LoadAwardStates() {
    GamePlay::Profile& profile = GamePlay::Profile::GetInstance();
    auto read = [&profile](std::vector<MapAward>& list, const char* key) {
        for (size_t i = 0; i < list.size(); ++i) {
            list[i].owned = profile.GetLevelValue(FlagKey(key, i)) == 1;
            list[i].anchorX = list[i].anchorY = -1;
        }
    };
    read(storyAwards, "Bonus");
    read(topAwards, "Bonus_TOP1");
    read(storyCompleteAwards, "Bonus_Story");
    read(survivalCups, "Bonus_Survival");
    read(relaxCups, "Bonus_Relax");
    std::vector<MapAward>& mode = ModeAwards();
    for (size_t j = 0; j < rowZones.size(); ++j) {
        for (MapAward& a : mode) {
            if (a.rank != static_cast<int>(j) + 1) continue;
            a.anchorX = rowZones[j].mX;
            a.anchorY = rowZones[j].mY + rowZones[j].mHeight / 2;
            break;
        }
    }
}

void Map::SaveAwardStates() {
    GamePlay::Profile& profile = GamePlay::Profile::GetInstance();
    auto write = [&profile](const std::vector<MapAward>& list, const char* key) {
        for (size_t i = 0; i < list.size(); ++i) profile.SetLevelValue(FlagKey(key, i), list[i].owned ? 1 : 0);
    };
    write(storyAwards, "Bonus");
    write(survivalCups, "Bonus_Survival");
    write(relaxCups, "Bonus_Relax");
    profile.CommitPendingValues();
    profile.SaveUser();
    profile.RestorePendingValues();
}

bool Map::IsAwardAhead() const {
    int highest = 0;
    bool seen = false;
    int p = -1;
    for (size_t i = 0; i < ratingRows.size(); ++i) {
        if (ratingRows[i].isPlayer) {
            p = static_cast<int>(i);
            break;
        }
        if (!seen || ratingRows[i].score > highest) highest = ratingRows[i].score, seen = true;
    }
    // No row of the player: nothing climbs, nothing is won.
    if (p <= 0) return false;
    const std::vector<MapAward>& mode = ModeAwards();
    if (!notStory) {
        if (brandTotal < ratingRows[p - 1].score) return false;
        for (const MapAward& a : mode)
            if (!a.owned && a.rank >= p) return true;
        return false;
    }
    if (brandTotal < highest) return false;
    for (const MapAward& a : mode)
        if (!a.owned && a.rank > 0) return true;
    return false;
}

int Map::FindAwardOfRank(int rank) const {
    const std::vector<MapAward>& mode = ModeAwards();
    for (size_t i = 0; i < mode.size(); ++i)
        if (mode[i].rank == rank) return static_cast<int>(i);
    return -1;
}

void Map::UpdateAwards(float dt) {
    awardsVisible = awardPageMoving || awardPageState == 2;
    std::vector<MapAward>& mode = ModeAwards();
    for (size_t i = 0; i < mode.size(); ++i)
        if (!mode[i].owned && mode[i].rank > 0 && mode[i].rank >= reachedRank) GrantAward(static_cast<int>(i));
    iconsFlying = false;
    for (FlyingIcon& icon : flyingIcons) {
        if (icon.moving && icon.mover->Step(dt)) icon.moving = false;
        // An arrived icon's trail ends here, not in the drawing.
        if (!icon.moving && icon.effect != -1 && particles) particles->StopEffect(icon.effect), icon.effect = -1;
        if (icon.moving) iconsFlying = true;
    }
    UpdateCelebration();
}

void Map::ClearModeCups(const std::string& text) {
    GamePlay::Profile& profile = GamePlay::Profile::GetInstance();
    const std::string current = profile.GetUserName();
    GamePlay::Profile other(profile.GetProfileFolder(), nullptr, std::string());
    for (const std::string& name : GamePlay::PlayerList(profile).Names()) {
        if (name == current) {
            profile.EraseIntegersContaining(text);
            profile.SaveUser();
        } else if (other.LoadUser(name)) {
            other.EraseIntegersContaining(text);
            other.SaveUser();
        }
    }
}

void Map::GrantAward(int index) {
    std::vector<MapAward>& mode = ModeAwards();
    if (index < 0 || index >= static_cast<int>(mode.size())) return;
    // Only one player holds a mode's cup: everyone else's goes.
    if (notStory) ClearModeCups(Levels_Manager::GetInstance().IsSurvivalMode() ? "Bonus_Survival_" : "Bonus_Relax_");
    if (!leaving) GetMenuAudio().PlaySound(SoundId::Map_Bonus_take);
    MapAward& award = mode[index];
    award.owned = award.justWon = true;
    FlyingIcon icon;
    icon.mover = CurvedMover(static_cast<float>(award.anchorX), static_cast<float>(award.anchorY), iconTargetX,
                             iconTargetY);
    icon.award = index;
    if (particles) icon.effect = particles->StartFollowingEffect(kIconEffect, icon.mover->CurrentX(), icon.mover->CurrentY());
    flyingIcons.push_back(std::move(icon));
    awardGranted = true;
    ++celebratePhase;
    wreathPulsing = true;
    celebratedAward = index;
    SaveAwardStates();
}

void Map::UpdateCelebration() {
    std::vector<MapAward>& mode = ModeAwards();
    const bool known = celebratedAward >= 0 && celebratedAward < static_cast<int>(mode.size());
    switch (celebratePhase) {
    case 1: {
        if (iconsFlying) break;
        if (++lightTicks < lightTickDelay) break;
        lightTicks = 0;
        lightScale += lightScaleStep;
        const float limit = lightAngle == -100 ? lightScaleMaxTurned : lightScaleMax;
        if (lightScale < limit) break;
        lightScale = limit;
        if (lightAngle == -100) ++celebratePhase;
        else if ((lightAngle += lightAngleStep) <= lightAngleMin) lightAngle = -100;
        break;
    }
    case 2:
        ++celebratePhase;
        ButtonDepress(AwardButton);
        break;
    case 3:
        if (awardPageMoving) break;
        if (wreathAlpha != 0) wreathPulsing = true;
        if (++lightTicks < lightTickDelay) break;
        lightTicks = 0;
        lightScale -= lightScaleStep;
        if (lightScale <= 0) ++celebratePhase;
        break;
    case 4: {
        FlyingIcon icon;
        float tx = iconTargetX, ty = iconTargetY;
        if (known) {
            const MapAward& a = mode[celebratedAward];
            tx = static_cast<float>(a.x + a.picX + a.picWid / 2), ty = static_cast<float>(a.y + a.picY + a.picHei / 2);
        }
        icon.mover = CurvedMover(iconTargetX, iconTargetY, tx, ty);
        icon.award = kPageFlight;
        if (particles) icon.effect = particles->StartFollowingEffect(kIconEffect, icon.mover->CurrentX(), icon.mover->CurrentY());
        flyingIcons.push_back(std::move(icon));
        ++celebratePhase;
        break;
    }
    case 5:
        if (iconsFlying) break;
        smallLightScale += smallLightScaleStep;
        if (smallLightScaleMax <= smallLightScale) smallLightScaleStep = -smallLightScaleStep, ++celebratePhase;
        break;
    case 6:
        if (iconsFlying) break;
        smallLightScale += smallLightScaleStep;
        if (smallLightScale < 0) smallLightScale = 0, ++celebratePhase;
        break;
    case 7:
        if (known && particles) {
            MapAward& a = mode[celebratedAward];
            a.effectIds.push_back(particles->StartEffect(kAwardEffect, static_cast<float>(a.x + a.pyroX),
                                                         static_cast<float>(a.y + a.pyroY), 999999));
        }
        awardEffectsRunning = true;
        ++celebratePhase;
        break;
    case 8: {
        // The mode's own award opens its window: in the story the one won, else its cup.
        const int shelf = static_cast<int>(ShelfAwards().size());
        ShowAwardInfo(!notStory ? celebratedAward : Levels_Manager::GetInstance().IsRelaxMode() ? shelf - 1 : shelf - 2);
        ++celebratePhase;
        break;
    }
    case 9:
        EnableButtons();
        uiLocked = false;
        ++celebratePhase;
        break;
    default:
        break;
    }
}

void Map::OpenAwardPage() {
    if (brandCountActive || iconsFlying) {
        awardPageDeferred = true;
        brandCalcSteps = 20;
        for (FlyingIcon& icon : flyingIcons) icon.mover->SetRange(2, 6);
        return;
    }
    awardPageDeferred = false;
    awardPageMoving = true;
    awardPageState = 1;
    scrolling = false;
    room = 2;
    awardsVisible = true;
}

void Map::UpdateAwardPage(float dt) {
    if (!awardPageMoving) return;
    const float speed = celebratePhase > 0 ? slideSpeed : scrollSpeed;
    if (awardPageState == 1) {
        scrollDir = scrollX >= awardPageScrollX ? -1 : 1;
        scrollX += dt * static_cast<float>(scrollDir) * speed;
        if ((scrollDir < 0 && scrollX <= awardPageScrollX) || (scrollDir > 0 && scrollX >= awardPageScrollX))
            scrollX = awardPageScrollX, awardPageState = 2;
        return;
    }
    if (awardPageState != 2) return;
    std::vector<MapAward>& mode = ModeAwards();
    if (room == 2) {
        offsetY += dt * speed;
        if (offsetY >= awardPageHeight) {
            offsetY = awardPageHeight;
            awardPageMoving = false;
            awardsVisible = true;
            for (MapAward& a : mode) {
                if (!a.justWon || celebratePhase <= 5) continue;
                a.justWon = false;
                Kivo::Image* won = AwardImage(a.wonPath);
                const int w = won ? won->GetWidth() : 0, h = won ? won->GetHeight() : 0;
                if (particles)
                    a.effectIds.push_back(particles->StartEffect(kAwardEffect, static_cast<float>(a.x + w / 2),
                                                                 static_cast<float>(a.y + h / 2), 999999));
                awardEffectsRunning = true;
            }
        }
        return;
    }
    // Leaving the page: the page's effects end as it slides away.
    if (awardEffectsRunning) {
        bool any = false;
        for (MapAward& a : mode)
            for (int& id : a.effectIds)
                if (id != -1) {
                    if (particles) particles->SetEffectLifetime(id, 999999999);
                    id = -1, any = true;
                }
        if (!any) awardEffectsRunning = false;
    }
    offsetY -= dt * speed;
    if (offsetY <= 0) {
        offsetY = 0;
        awardPageMoving = false;
        awardPageState = 1;
        ButtonDepress(RoomButton);
    }
}

void Map::DrawAwardPage(Kivo::Graphics* g) {
    if (!awardsVisible) return;
    const Kivo::Color before = g->GetColor();
    g->SetColorizeImages(true);
    const int shift = static_cast<int>(std::trunc(offsetY - awardPageHeight));
    for (MapAward* a : ShelfAwards()) {
        if (a->justWon && celebratePhase <= 5) continue;
        if (a->owned) {
            g->SetColor(Kivo::Color(255, 255, 255, 255));
            if (Kivo::Image* won = AwardImage(a->wonPath)) g->DrawImage(won, a->x, a->y + shift);
        } else {
            g->SetColor(Kivo::Color(255, 255, 255, shadowAlpha));
            if (Kivo::Image* shadow = AwardImage(a->silhouettePath)) g->DrawImage(shadow, a->silhouetteX, a->silhouetteY + shift);
        }
    }
    g->SetColorizeImages(false);
    g->SetColor(before);
}

void Map::OnAwardPageHover(int x, int y) {
    infoTimerOn = true;
    if (awardPageState != 2 || awardPageMoving) return;
    const std::vector<MapAward*> shelf = ShelfAwards();
    const int shift = static_cast<int>(std::trunc(offsetY - awardPageHeight));
    for (size_t i = 0; i < shelf.size(); ++i) {
        const MapAward& a = *shelf[i];
        const bool hit = a.owned ? Kivo::Rect(a.x + a.picX, a.y + a.picY, a.picWid, a.picHei).Contains(x, y)
                                 : Kivo::Rect(a.silhouetteX + a.silhouettePicX, a.silhouetteY + a.silhouettePicY + shift,
                                              a.silhouettePicWid, a.silhouettePicHei)
                                       .Contains(x, y);
        if (!hit) continue;
        if (a.owned) ShowAwardInfo(static_cast<int>(i));
        else ShowAwardHint(static_cast<int>(i));
    }
}

void Map::DrawWreath(Kivo::Graphics* g) {
    if (wreathAlpha == 0) return;
    const Kivo::Color before = g->GetColor();
    g->SetColorizeImages(true);
    g->SetColor(Kivo::Color(255, 255, 255, wreathAlpha));
    if (Kivo::Image* wreath = wreathImage.GetImage()) {
        // Under an open window it is that window's halo, centred on it: at its own place on the award
        // page it would glow on an empty stretch of wall beside whichever award's window is open.
        int x = wreathX, y = wreathY;
        if (const Kivo::Image* window = InfoWindowDrawn() ? infoAnim->image.ToImage() : nullptr) {
            const int top = infoAnim->baseY + static_cast<int>(infoAnim->Value(WindowAnimation::OffsetY));
            x = infoAnim->baseX + (window->GetWidth() - wreath->GetWidth()) / 2;
            y = top + (window->GetHeight() - wreath->GetHeight()) / 2;
        }
        g->DrawImage(wreath, x, y);
    }
    g->SetColorizeImages(false);
    g->SetColor(before);
}

void Map::DrawCelebration(Kivo::Graphics* g) {
    const float cx = static_cast<float>(App().mWidth / 2), cy = static_cast<float>(App().mHeight / 2);
    auto drawAt = [g](Kivo::Image* image, float x, float y, float scale, float angle) {
        if (!image) return;
        Kivo::Transform2D t;
        if (angle != 0) t.Rotate(angle);
        t.Scale(scale, scale);
        g->DrawImageTransformF(image, t, x, y);
    };
    if (celebratePhase >= 1 && celebratePhase <= 3) {
        Kivo::Image* big = lightBig.GetImage();
        if (lightAngle == 0 || lightAngle == -100) drawAt(big, cx, cy, lightScale, 0);
        else if (celebratePhase <= 2) drawAt(big, cx, cy, 1, lightAngle), drawAt(big, cx, cy, 1, -lightAngle);
    }
    // While the info window shows, the map draws the wreath beneath it instead.
    if (!InfoWindowDrawn()) DrawWreath(g);
    std::vector<MapAward>& mode = ModeAwards();
    if (celebratePhase <= 5) {
        auto iconOf = [this](int award) -> const FlyingIcon* {
            for (const FlyingIcon& icon : flyingIcons)
                if (icon.award == award) return &icon;
            return nullptr;
        };
        if (room == 2 && !awardPageMoving && celebratePhase >= 3) {
            if (celebratedAward >= 0 && celebratedAward < static_cast<int>(mode.size())) {
                const MapAward& a = mode[celebratedAward];
                float x = cx, y = cy, scale = 1.0f;
                if (const FlyingIcon* icon = iconOf(kPageFlight)) {
                    const float end = notStory ? 1.0f : 0.36f;
                    x = icon->mover->currentX, y = icon->mover->currentY;
                    const float whole = std::hypot(x - static_cast<float>(a.anchorX), y - static_cast<float>(a.anchorY));
                    const float t = whole > 0 ? 1.0f - icon->mover->RemainingDistance() / whole : 1.0f;
                    scale = 1.0f + (end - 1.0f) * t;
                }
                drawAt(AwardImage(a.overlayPath), x, y, scale, 0);
            }
        } else {
            for (size_t j = 0; j < ratingRows.size() && j < mode.size(); ++j) {
                const MapAward& a = mode[j];
                float x = static_cast<float>(rankX), y = static_cast<float>(firstRowY + rowStep * static_cast<int>(j)) + offsetY - 5;
                float scale = 0;
                if (const FlyingIcon* icon = iconOf(static_cast<int>(j))) {
                    if (icon->moving) {
                        x = icon->mover->currentX, y = icon->mover->currentY;
                        const float whole = std::hypot(iconTargetX - static_cast<float>(a.anchorX),
                                                       iconTargetY - static_cast<float>(a.anchorY));
                        // A flight of no length is already there.
                        scale = whole > 0 ? 1.0f - icon->mover->RemainingDistance() / whole : 1.0f;
                    } else {
                        x = iconTargetX, y = iconTargetY, scale = 1;
                    }
                }
                if (scale > 0) drawAt(AwardImage(a.overlayPath), x, y, scale, 0);
            }
        }
    }
    if (celebratePhase >= 5 && celebratedAward >= 0 && celebratedAward < static_cast<int>(mode.size())) {
        const MapAward& a = mode[celebratedAward];
        drawAt(lightSmall.GetImage(), static_cast<float>(a.x + a.picX + a.picWid / 2),
               static_cast<float>(a.y + a.picY + a.picHei / 2), smallLightScale, 0);
    }
}

} // namespace GameScreens
