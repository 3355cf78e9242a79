#include "game/characters/Client.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/foundation/MersenneTwister.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Image.h"
#include "game/characters/Clients_manager.h"
#include "game/data/TXML_params.h"
#include "game/shell/PathMover.h"

namespace {

// Cel src at (x, y), stretched to w x h only when the scale asks for it.
void DrawCel(Kivo::Graphics* g, Kivo::Image* image, const Kivo::Rect& src, float x, float y, float w, float h) {
    const Kivo::Rect dest{int(x), int(y), int(w), int(h)};
    if (dest.mWidth == src.mWidth && dest.mHeight == src.mHeight) g->DrawImage(image, dest.mX, dest.mY, src);
    else g->DrawImage(image, dest, src);
}

using Kivo::RandomFloat;
using Kivo::RandomInt;

constexpr float kScreenWidth = 800.0f;
constexpr const char* kClientsFolder = "data/images/gfx/chars/clients/";

Kivo::Rect RectOf(const ClientAnimLists& lists, int type) { return lists.rect.At(type); }

} // namespace

Client::sZones::sZones() {
    hitX = 3;
    hitY = 15;
    hitWidth = 58;
    hitHeight = 32;
}

Client::sZones::~sZones() = default;

Client::Client(CharactersHost& h, Clients_manager& m) : host(h), manager(m) {
    depthHost = &host;
    level = nullptr; // the level is reached through the host
}

Client::~Client() = default;

// ---------------------------------------------------------------- look

void Client::Load() {
    TXML_params& p = host.Params();
    const int stage = host.Stage() - 1;
    const int rand = p.Settings.Clients.rand;
    const int typeCount = p.Clients.Num;
    if (rand >= 1 && rand <= typeCount) type = rand - 1;
    else if (rand == -10) type = manager.NextCycleType();
    else type = manager.PickClientType();
    if (type < 0) type = 0; // the manager spawns no client when no type may come

    const std::string folder =
        kClientsFolder + std::to_string(type + 1) + "/" + p.Stages.At(type).At(stage) + "/";
    auto image = [&](const std::string& name, int rows, int cols) {
        Kivo::SharedImageRef ref = host.GetImage(folder + name);
        if (Kivo::Image* im = ref.GetImage()) {
            im->mNumRows = std::max(rows, 1);
            im->mNumCols = std::max(cols, 1);
        }
        return ref;
    };
    const int walkRows = p.walk_S.row.At(type), walkCols = p.walk_S.col.At(type);
    auto own = [&](char letter, const ClientAnimLists& lists) {
        Animation a;
        a.rows = std::max(lists.row.At(type), 1);
        a.cols = std::max(lists.col.At(type), 1);
        a.delay = lists.delay.At(type);
        a.hit = RectOf(lists, type);
        a.image = image(lists.img.At(type), a.rows, a.cols);
        animations[letter] = a;
    };
    own('a', p.stand);
    own('r', p.stand_tray);
    own('h', p.stand_thinking);
    own('d', p.fury);
    own('j', p.joy);
    own('c', p.dance);
    own('t', p.eating_1);
    {
        Animation m;
        m.image = host.GetImage(folder + p.middle.img.At(type));
        if (Kivo::Image* im = m.image.GetImage()) m.rows = im->GetCelRows(), m.cols = im->GetCelColumns();
        m.hit = RectOf(p.middle, type);
        m.delay = 0; // the impatient look advances on every update
        animations['m'] = m;
    }
    eating3 = animations['t'];
    eating3.hit = RectOf(p.eating_3, type);
    eating3.image = image(p.eating_3.img.At(type), eating3.rows, eating3.cols);
    const int handRows = p.eating_1.row_hand.At(type), handCols = p.eating_1.col_hand.At(type);
    hand1 = image(p.eating_1.img_hand.At(type), handRows, handCols);
    hand3 = image(p.eating_3.img_hand.At(type), handRows, handCols);
    thinkFreezeFrame = p.stand_thinking.freeze_frame.At(type);

    struct Walk {
        char plain, tray, food;
        const ClientAnimLists* own;
        const ClientAnimLists* trayLists;
        const ClientAnimLists* foodLists;
    };
    const Walk walks[] = {{'S', '2', 's', &p.walk_S, &p.walk_tray_S, &p.walk_food_S},
                          {'N', '8', 'n', &p.walk_N, &p.walk_tray_N, &p.walk_food_N},
                          {'E', '6', 'e', &p.walk_E, &p.walk_tray_E, &p.walk_food_E},
                          {'W', '4', 'w', &p.walk_W, &p.walk_tray_W, &p.walk_food_W}};
    for (const Walk& w : walks) {
        Animation a;
        a.rows = std::max(walkRows, 1);
        a.cols = std::max(walkCols, 1);
        a.delay = w.own->delay.At(type);
        a.hit = RectOf(*w.own, type);
        a.image = image(w.own->img.At(type), walkRows, walkCols);
        animations[w.plain] = a;
        a.image = image(w.trayLists->img.At(type), walkRows, walkCols);
        animations[w.tray] = a;
        a.image = image(w.foodLists->img.At(type), walkRows, walkCols);
        animations[w.food] = a;
    }
    standImage = animations['a'].image;
    walkSouthImage = animations['S'].image;
    walkNorthImage = animations['N'].image;
    walkEastImage = animations['E'].image;
    walkWestImage = animations['W'].image;
    shadow = host.GetImage("data/images/gfx/chars/shadow");

    x = RandomInt(2) == 1 ? kScreenWidth + 100.0f : -100.0f;
    y = 80.0f;
    pathX = {kScreenWidth - x};
    pathY = {80.0f + Kivo::RandomFloat(11.0f)};
    moving = true;
    direction = previousDirection = 'E';
    frameIndex = frameTimer = 0;
    hitX = hitY = hitWidth = hitHeight = 0;
    anchored = true;
    scale = 0.8f;
    speed = p.Move.Speed.At(type);
    freezeDelay = p.Stand_anim.freeze_delay.At(type);

    // Behaviour.
    state = 'a';
    takeaway = RandomInt(3) == 0;
    streetCounter = host.AttractLevel() * 10 + p.Scale.Hungry_value.At(type);
    eatingTime = int(std::floor(float(p.EatingTime.Max.At(type) - p.EatingTime.Min.At(type)) * RandomFloat(1.0f) +
                                float(p.EatingTime.Min.At(type))));
    thinkTime = int(std::floor(float(p.ThinkTime.Max.At(type) - p.ThinkTime.Min.At(type)) * RandomFloat(1.0f) +
                               float(p.ThinkTime.Min.At(type))));
    hearts = p.Heart.Num.At(type);
    heartIndex = hearts - 1;
    heartInterval = HeartIntervalFor(host.ComfortLevel());
    if (host.Mode() == 1) heartInterval = manager.ShortenForSurvival(heartInterval);
    patience = -1;

    BuildMoodBubble(true);
    zones.push_back(std::make_unique<sZones>());
    zones.back()->level = nullptr;
    zones.back()->x = bubbleX;
    zones.back()->y = bubbleY;
    SelectForDraw();
}

void Client::ReleasePictures() {
    for (auto& [letter, animation] : animations) animation.image.Release();
    for (Kivo::SharedImageRef* ref : {&eating3.image, &hand1, &hand3, &shadow, &bubbleImage, &standImage, &walkSouthImage,
                                      &walkNorthImage, &walkEastImage, &walkWestImage})
        ref->Release();
}

int Client::HeartIntervalFor(int comfort) const {
    const int c = std::clamp(comfort, 0, 3);
    return std::max(1, host.Params().Heart.Delta.At(type).At(c));
}

const Client::Animation& Client::AnimationOf(char letter) const {
    if (letter == 't' && tableSide == 2) return eating3;
    auto it = animations.find(letter);
    if (it != animations.end()) return it->second;
    static const Animation kNone;
    return kNone;
}

void Client::SelectAnimation(char letter) {
    const Animation& a = AnimationOf(letter);
    shown = &a;
    animRows = a.rows;
    animCols = a.cols;
    hitX = a.hit.mX;
    hitY = a.hit.mY;
    hitWidth = a.hit.mWidth;
    hitHeight = a.hit.mHeight;
}

int Client::GetAnimationDelay(char letter) const {
    return AnimationOf(letter).delay; // side 3 eats at side 1's pace; the impatient look has 0
}

char Client::GetAnimationLetter() {
    const bool orderOpen = !wantedBurgers.empty() || !sideItems.empty();
    if (state == 't' && eatingCounter > 0) return 't';
    if (state == 'j') return 'j';
    if (state == 'c') return 'c';
    switch (direction) {
    case 'E':
    case 'N':
    case 'S':
    case 'W': {
        const char lower = char(direction - 'A' + 'a');
        if (orderOpen) return direction;
        if (takeaway) return lower;
        if (state != 'x' && state != 'd') return direction == 'E' ? '6' : direction == 'N' ? '8' : direction == 'S' ? '2' : '4';
        return eatingCounter > 0 ? direction : lower;
    }
    default: break;
    }
    if (wantedBurgers.empty() && sideItems.empty()) return (state == 'l' || state == 'x') ? 'N' : 'r';
    const char mood = GetMood();
    char letter = 'a';
    if (mood == 'u') {
        letter = thinking ? 'h' : 'a';
    } else if (mood == 'm') {
        if (lastMood == 'u' && animRunning) {
            moodLatch = false;
            return 'a'; // the idle loop finishes before the impatient look
        }
        letter = 'm';
        moodLatch = true;
        if (lastMood == 'u') PlayVoice(3);
    } else {
        if (lastMood == 'm') {
            moodLatch = true;
            PlayVoice(3);
        }
        letter = 'd';
    }
    if (mood != lastMood) {
        lastMood = mood;
        BuildMoodBubble(true);
    }
    return letter;
}

void Client::BuildMoodBubble(bool full) {
    bubbleImage = manager.MoodImage(GetMood(), full ? 0 : 1);
}

void Client::PlaceMoodBubble(float ox, float oy) {
    const IntPair offset = host.Params().Smiles.At(0);
    bubbleX = ox + float(hitX + offset.x);
    bubbleY = oy + float(hitY + offset.y);
    for (auto& zone : zones) {
        zone->x = bubbleX;
        zone->y = bubbleY;
    }
}

void Client::StepAnimation(char letter) {
    SelectAnimation(letter);
    const bool idle = letter == 'a' || letter == 'r' || letter == 'm' || letter == 'd';
    if (!idle) {
        animRunning = true;
    } else if (!animRunning) {
        if (++freezeCounter > freezeDelay) {
            freezeCounter = 0;
            animRunning = true;
        }
    }
    if (!animRunning) return;
    if (++frameTimer <= GetAnimationDelay(letter)) return;
    frameTimer = 0;
    if (letter == 'h' && holdThinkingFrame) {
        if (frameIndex < thinkFreezeFrame) ++frameIndex;
        return;
    }
    if (++frameIndex < animRows * animCols) return;
    frameIndex = 0;
    animRunning = false;
    if (thinking && !holdThinkingFrame) EndThinking();
    if (state == 'j') joyDone = true;
}

void Client::SelectForDraw() {
    shownLetter = GetAnimationLetter();
    SelectAnimation(shownLetter);
    SetScale(scale);
    float ox = 0, oy = 0;
    GetAnchoredOrigin(ox, oy);
    PlaceMoodBubble(ox, oy);
}

void Client::UpdateF(float dt) {
    if (state == 'D') return;
    StepAnimation(GetAnimationLetter());
    StepSmileFlights(dt);
    if (moving) {
        MoveAlongPath(dt);
        scale = 0.625f + (std::min(y, 240.0f) - 50.0f) * 0.375f / 190.0f;
    } else {
        direction = 's';
        if (previousDirection != 's') animRunning = false;
        previousDirection = 's';
    }
    SelectForDraw();
}

void Client::Draw(Kivo::Graphics* g) {
    if (state == 'D' || !shown || host.IsUpgradeWindowOpen()) return;
    if (Kivo::Image* s = shadow.GetImage()) {
        const float w = float(s->GetCelWidth()) * scale, h = float(s->GetCelHeight()) * scale;
        DrawCel(g, s, s->GetCelRect(0), x - w / 2, y - h / 2, w, h);
    }
    float ox = 0, oy = 0;
    GetAnchoredOrigin(ox, oy);
    if (Kivo::Image* im = shown->image.GetImage()) {
        const int cols = std::max(animCols, 1), rows = std::max(animRows, 1);
        const int col = frameIndex % cols, row = frameIndex / cols;
        if (row < rows && col >= 0) {
            const int cw = im->mWidth / cols, ch = im->mHeight / rows;
            const Kivo::Rect src(col * cw, row * ch, cw, ch);
            DrawCel(g, im, src, ox, oy, float(cw) * scale, float(ch) * scale);
        }
    }
    DrawMoodBubble(g);
}

void Client::DrawMoodBubble(Kivo::Graphics* g) {
    if (state == 'a' || state == 'd' || state == 't' || state == 'e') return;
    const bool standing = direction == 's';
    const bool visible = (standing && state != 'w' && state != 'x') || (!standing && state == 'l');
    if (!visible) return;
    if (Kivo::Image* bubble = bubbleImage.GetImage()) g->DrawImage(bubble, int(bubbleX), int(bubbleY));
    if (heartIndex == -1) return;
    Kivo::Image* bar = manager.MoodImage(GetMood(), 1).GetImage();
    if (!bar) return;
    const int interval = std::max(heartInterval, 1);
    // A counter that has not started (-1, a guest whose patience does not run yet or at all,
    // as in the tutorials) leaves the bar full.
    const int left = interval - patience % interval;
    const int width = std::clamp(int(std::floor(float(left) / float(interval) * 26.0f)), 0, 26);
    g->PushState();
    g->SetColorizeImages(true);
    g->SetColor(Kivo::Color(255, 255, 255, manager.barAlpha));
    g->DrawImage(bar, int(bubbleX) + 28, int(bubbleY) + 27, Kivo::Rect(16, 3, width, 9));
    g->PopState();
}
