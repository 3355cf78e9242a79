#include "game/characters/Client.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/foundation/MersenneTwister.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Image.h"
#include "game/characters/Clients_manager.h"
#include "game/data/TXML_params.h"
#include "game/shell/ParticleManager.h"
#include "game/shell/SoundIds.h"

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

bool IsRandomLetter(char c) { return c == 'R' || c == 'r'; }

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
    const int left = interval - ((patience % interval) + interval) % interval;
    const int width = std::clamp(int(std::floor(float(left) / float(interval) * 26.0f)), 0, 26);
    g->PushState();
    g->SetColorizeImages(true);
    g->SetColor(Kivo::Color(255, 255, 255, manager.barAlpha));
    g->DrawImage(bar, int(bubbleX) + 28, int(bubbleY) + 27, Kivo::Rect(16, 3, width, 9));
    g->PopState();
}

// ---------------------------------------------------------------- states

void Client::WalkTo(float px, float py) {
    pathX.push_back(px);
    pathY.push_back(py);
    moving = true;
}

void Client::OffScreenPoint(float& px, float& py) {
    if (RandomInt(2) == 1) px = kScreenWidth + 200.0f - RandomFloat(51.0f);
    else px = RandomFloat(51.0f) - 200.0f;
    py = RandomFloat(10.0f) + 50.0f;
}

void Client::Update(int idx) {
    if (state == 'D') return;
    index = idx;
    if (IsWaiting()) ++patience;
    if (!moving) {
        switch (state) {
        case 'a': StateStreet(); break;
        case 'e': StateEnter(); break;
        case 'w': StateWaitForPlace(); break;
        case 'f': StateAtPlace(); break;
        case 'j': StateOrderComplete(); break;
        case 't': StateEating(); break;
        case 'l': StateExitLine(); break;
        case 'x': StateLeave(); break;
        case 'd': state = 'D'; break;
        default: break;
        }
    }
    if (IsWaiting()) TickPatience();
    if (state == 'a' && host.UpdateCount() % 10 == 0) {
        if (++streetCounter > 99) {
            if (!host.IsClientWaiting()) {
                pathX.clear();
                pathY.clear();
                if (host.IsClosed()) {
                    state = 'd';
                    float px = 0, py = 0;
                    OffScreenPoint(px, py);
                    WalkTo(px, py);
                } else {
                    SetState('e');
                }
                moving = true;
            }
            streetCounter = 100;
        }
    }
    TickThinking();
    CheckSmilePayout();
    CheckCoinPayout();
}

void Client::StateStreet() {
    const float half = kScreenWidth / 2;
    if (x == half) return;
    const float px = x < half ? kScreenWidth + 200.0f - RandomFloat(51.0f) : RandomFloat(51.0f) - 200.0f;
    const float py = RandomFloat(10.0f) + 40.0f;
    WalkTo(px, py);
}

void Client::SetState(char letter) {
    if (letter == 'e' && host.IsFinished()) letter = 'x';
    if (letter == 'x') {
        takeaway = true;
        const float ex = host.ExitX(), ey = host.ExitY(), line = host.ExitLineY();
        if (state != 'w') {
            state = 'l';
            if (y == ey) {
                WalkTo(ex, ey); // level with the exit: no crossing point to aim at
            } else {
                WalkTo(x - (y - line) / (y - ey) * (x - ex), line);
            }
        } else {
            state = 'x';
            WalkTo(ex, ey);
        }
    } else if (letter == 'e') {
        state = 'e';
        WalkTo(host.DoorX(), host.DoorY());
    } else {
        moving = true;
    }
}

void Client::StateEnter() {
    if (host.IsClosed()) {
        state = 'x';
        WalkTo(host.ExitX(), host.ExitY());
        return;
    }
    const int free = host.FindFreePlace();
    if (free < 0) {
        state = 'w';
        moving = false;
        if (host.IsClientWaiting()) SetState('x');
        else host.SetClientWaiting(true);
    } else {
        QueueAtPlace(free);
    }
    host.RequestInteriorRefresh();
}

void Client::WalkToSlot(CharactersHost::Seats seats, int n) {
    const int count = host.SlotCount(seats, n);
    if (count <= 0) return;
    const int slot = std::min(host.OccupiedSlots(seats, n), count - 1);
    float px = 0, py = 0;
    host.SlotPoint(seats, n, slot, px, py);
    WalkTo(px, py);
    host.SetSlotClient(seats, n, slot, index);
    host.TakeSlot(seats, n);
}

void Client::QueueAtPlace(int p) {
    state = 'f';
    WalkToSlot(CharactersHost::Seats::Place, p);
    place = p;
    if (!(host.IsTutorialActive() && host.TutorialNumber() == 1 && index == 0)) PlayVoice(0);
}

void Client::StateWaitForPlace() {
    host.RequestInteriorRefresh();
    const int free = host.FindFreePlace();
    if (free >= 0) {
        host.SetClientWaiting(false);
        QueueAtPlace(free);
        return;
    }
    if (++waitCounter > waitLimit) {
        SetState('x');
        host.SetClientWaiting(false);
        pathX.clear();
        pathY.clear();
        moving = false;
    }
}

void Client::StateAtPlace() {
    if (!registered) {
        float px = 0, py = 0;
        host.SlotPoint(CharactersHost::Seats::Place, place, 0, px, py);
        if (IsNear(1.0f, px, py)) {
            host.SetPlaceClient(place, index);
            thinking = true;
            PlayVoice(2);
            registered = true;
        }
    } else if (host.IsBonusActive(1)) {
        SetCharmed(true);
    }
}

void Client::SetCharmed(bool on) {
    if (on) {
        if (state != 'f' || moving) return;
        savedState = state;
        state = 'c';
        frameIndex = frameTimer = 0;
        return;
    }
    if (savedState != -1 && state == 'c') {
        state = char(savedState);
        frameIndex = frameTimer = 0;
    }
    savedState = -1;
}

void Client::StateOrderComplete() {
    if (!joyDone) return;
    joyDone = false;
    ChooseTable();
    GoByLine(0);
    host.ReleasePlaceClient(place);
}

void Client::ChooseTable() {
    if (takeaway || host.IsClosed()) {
        SetState('x');
        return;
    }
    const int t = host.FindFreeTable();
    if (t < 0) {
        PlayVoice(1);
        SetState('x');
        return;
    }
    if (GetMood() == 'd') {
        SetState('x');
        return;
    }
    state = 't';
    tableSide = RandomInt(2) * 2;
    host.TakeTable(t, tableSide);
    WalkToSlot(CharactersHost::Seats::Table, t);
    const TXML_params& p = host.Params();
    const IntPair foot = (tableSide == 0 ? p.Table.foot_1 : p.Table.foot_3).At(type).At(t);
    float tx = 0, ty = 0;
    host.TablePosition(t, tx, ty);
    pathX.clear();
    pathY.clear();
    const float sx = float(foot.x) + tx, sy = float(foot.y) + ty;
    if ((place == 3 && t == 1) || (place == 4 && t == 2)) WalkTo(sx, sy + 60.0f);
    WalkTo(sx, sy + 20.0f);
    WalkTo(sx, sy);
    table = t;
}

void Client::StateEating() {
    eating = true;
    const TXML_params& p = host.Params();
    if (!host.IsTableFoodShown(table)) {
        const bool side1 = tableSide == 0;
        const IntPair hand = (side1 ? p.Table.hand_1 : p.Table.hand_3).At(type).At(table);
        const IntPair chair = (side1 ? p.Chair.side_1 : p.Chair.side_3).At(type);
        host.ShowTableFood(table, side1 ? 1 : 3, side1 ? hand1 : hand3, p.eating_1.row_hand.At(type),
                           p.eating_1.col_hand.At(type), p.eating_1.delay.At(type), float(hand.x), float(hand.y), scale,
                           x + float(chair.x), y + float(chair.y));
    }
    host.ClearTableTip(table);
    ++eatingCounter;
    if (eatingCounter > eatingTime / 2) host.ShowTableHalfEaten(table);
    if (eatingCounter > eatingTime) {
        eating = false;
        host.FreeTable(table);
        SetState('x');
        pathX.clear();
        pathY.clear();
        WalkTo(x, 140.0f);
        WalkTo(x >= 500.0f ? 560.0f : 400.0f, 140.0f);
        WalkTo(510.0f, 127.0f);
        wantedBurgers.push_back(-2);
    }
}

void Client::StateExitLine() {
    if (y <= host.ExitLineY() && !exitLinePending) {
        exitLinePending = true;
        state = 'x';
        WalkTo(host.ExitX(), host.ExitY());
        ShowSmileBubble();
    }
}

void Client::StateLeave() {
    state = 'd';
    host.RequestInteriorRefresh();
    float px = 0, py = 0;
    OffScreenPoint(px, py);
    WalkTo(px, py);
    if (orderServed) host.CountServedClient();
    else host.LoseSmiles(0);
}

int Client::SlotOfThisClient() const {
    const int count = host.SlotCount(CharactersHost::Seats::Place, place);
    for (int s = 0; s < count; ++s)
        if (host.SlotClient(CharactersHost::Seats::Place, place, s) == index) return s;
    return 0;
}

void Client::GoByLine(int slot) {
    if (place < 0) return;
    const auto seats = CharactersHost::Seats::Place;
    const int count = host.SlotCount(seats, place);
    for (int s = std::max(slot, 0); s + 1 < count; ++s) {
        const int moved = host.SlotClient(seats, place, s + 1);
        host.SetSlotClient(seats, place, s, moved);
        if (Client* c = manager.ClientAt(moved)) {
            float px = 0, py = 0;
            host.SlotPoint(seats, place, s, px, py);
            c->pathX.clear();
            c->pathY.clear();
            c->WalkTo(px, py);
        }
    }
    if (count > 0) host.SetSlotClient(seats, place, count - 1, -1);
}

bool Client::IsWaiting() const {
    if (host.IsTutorialActive()) return false;
    if (state == 'f') {
        if (deliveryUnderWay || !registered || thinking) return false;
        float px = 0, py = 0;
        host.SlotPoint(CharactersHost::Seats::Place, place, 0, px, py);
        return IsNear(1.0f, px, py);
    }
    if (eating || moving) return false;
    switch (state) {
    case 'a': case 'x': case 'd': case 'D': case 'w': case 'j': case 'c': return false;
    default: return true;
    }
}

// ---------------------------------------------------------------- order

void Client::TickThinking() {
    if (!thinking || !holdThinkingFrame) return;
    if (++thinkCounter >= thinkTime - host.PlaceThinkTime(place)) {
        holdThinkingFrame = false;
        host.ClearPlaceThinking(place);
    }
}

void Client::EndThinking() {
    thinking = false;
    BuildOrder();
}

void Client::BuildOrder() {
    const int taken = manager.GetOrderIndex();
    manager.NextOrderIndex();
    const std::string order = manager.GetOrder(taken);

    std::vector<int> kinds, layers, sides;
    for (int n = 0; n < 10; ++n)
        if (host.IsStovePresent(n)) kinds.push_back(n);
    for (int n = 0; n < 3; ++n)
        if (host.IsFoodUpgradePresent(n)) layers.push_back(n);
    std::vector<int> machineKinds;
    for (int n = 0; n < host.SideDishMachineCount(); ++n) {
        if (!host.IsSideDishMachinePresent(n)) continue;
        const int k = host.SideDishMachineKind(n);
        machineKinds.push_back(k);
        for (int b = 0; b < 3; ++b) sides.push_back(3 * k + 10 + b);
    }
    auto has = [](const std::vector<int>& list, int v) { return std::find(list.begin(), list.end(), v) != list.end(); };
    wantedBurgers.clear();
    requiredLayers.clear();

    std::vector<std::string> items;
    size_t start = 0;
    for (size_t i = 0; i <= order.size(); ++i) {
        if (i == order.size() || order[i] == ',') {
            items.push_back(order.substr(start, i - start));
            start = i + 1;
        }
    }

    bool leaveOutThird = false;
    for (const std::string& item : items) {
        if (item.empty()) continue;
        auto at = [&item](size_t i) { return i < item.size() ? item[i] : '\0'; };
        if (item[0] == 's') {
            std::vector<int> list;
            for (size_t i = 0; i < machineKinds.size(); ++i)
                if (!(leaveOutThird && i == 2)) list.push_back(machineKinds[i]);
            int kindDigit = at(1) - '0', button = -1;
            if (IsRandomLetter(at(1))) {
                const int offer = host.PickOrderItemForTask(1);
                if (offer != -1) {
                    kindDigit = offer / 10;
                    button = offer % 10;
                } else {
                    kindDigit = list.empty() ? 3 : list[size_t(RandomInt(uint32_t(list.size())))] + 1;
                    if (kindDigit == 3) leaveOutThird = true;
                }
            }
            int buttonDigit = at(2) - '0';
            if (IsRandomLetter(at(2))) buttonDigit = button != -1 ? button : RandomInt(3) + 1;
            const int code = kindDigit * 3 + buttonDigit + 6;
            if (has(sides, code)) {
                sideItems.push_back(code);
                host.AppendPlaceSide(place, code);
            }
            continue;
        }
        int kindDigit = item[0] - '0';
        int taskLayers = -1;
        if (IsRandomLetter(item[0])) {
            const int offer = host.PickOrderItemForTask(0);
            if (offer != -1) {
                kindDigit = offer / 1000;
                taskLayers = offer % 1000;
            } else if (kinds.empty()) {
                continue; // no stove bought: nothing to pick from
            } else {
                kindDigit = kinds[size_t(RandomInt(uint32_t(kinds.size() * 100)) / 100)] + 1;
            }
        }
        bool wanted[3] = {false, false, false};
        auto taskRule = [&]() {
            for (int d = 0; d < 3; ++d) {
                const int digit = (taskLayers / (d == 0 ? 100 : d == 1 ? 10 : 1)) % 10;
                if (digit == 1) wanted[d] = true;
            }
        };
        auto want = [&](int m) {
            if (m >= 0 && m < 3) wanted[m] = true;
        };
        bool randomMode = false;
        for (size_t m = 0; m + 1 < item.size(); ++m) {
            const char c = item[m + 1];
            if (IsRandomLetter(c)) {
                if (randomMode) continue;
                if (taskLayers >= 0) {
                    if (m == 0) taskRule();
                } else if (has(layers, int(m)) && RandomInt(100) >= 50) {
                    want(int(m));
                }
            } else if (c == '5') {
                randomMode = true;
                if (taskLayers >= 0) {
                    if (m == 0) taskRule();
                    continue;
                }
                const char countChar = at(m + 2);
                int count = countChar - '0';
                if (countChar == 'R') count = RandomInt(uint32_t(layers.size())) + 1;
                std::vector<int> remaining = layers;
                for (int k = 0; k < count && !remaining.empty(); ++k) {
                    const size_t j = size_t(RandomInt(uint32_t(remaining.size())));
                    want(remaining[j]);
                    remaining.erase(remaining.begin() + long(j));
                }
            } else if (c == '1') {
                if (!randomMode) want(int(m));
            }
        }
        const int kind = kindDigit - 1;
        if (!has(kinds, kind)) continue;
        wantedBurgers.push_back(kind);
        for (int l = 0; l < 3; ++l)
            if (wanted[l] && has(layers, l)) requiredLayers.push_back(l);
    }

    if (wantedBurgers.empty() && sideItems.empty() && !kinds.empty())
        wantedBurgers.push_back(kinds[size_t(RandomInt(uint32_t(kinds.size())))]);

    if (host.IsTutorialActive()) {
        const int tutorial = host.TutorialNumber();
        if (tutorial == 1) {
            if (host.TutorialStep() == 3) {
                wantedBurgers = {0};
                host.NextTutorialStep();
            }
            const int step = host.TutorialStep();
            if (step >= 6 && step <= 15) {
                wantedBurgers = {1};
                host.NextTutorialStep();
            }
        } else if (tutorial == 2) {
            wantedBurgers = {1};
        } else if (tutorial == 3) {
            wantedBurgers.clear();
            sideItems = {10};
            host.AppendPlaceSide(place, 10);
        }
    }
    host.SetPlaceOrder(place, GetWantedBurger(), requiredLayers);
    if (wantedBurgers.empty() && sideItems.empty()) LeaveUnserved();
}

void Client::LeaveUnserved() {
    // Nothing on the order can be made here: the client goes without a smile.
    PlayVoice(1);
    GoByLine(SlotOfThisClient());
    host.ClearPlaceOrder(place);
    takeaway = true;
    state = 'x';
    pathX.clear();
    pathY.clear();
    WalkTo(host.ExitX(), host.ExitY());
}

int Client::FindWantedItem(int handId, int ignored, int sideCode) const {
    (void)ignored;
    int found = -1;
    const int item = host.GetHandObjectItem(handId);
    if (item >= 0 && !wantedBurgers.empty() && wantedBurgers.front() == item) found = 0;
    if (sideCode != -1) {
        for (size_t i = 0; i < sideItems.size(); ++i)
            if (sideItems[i] == sideCode) return int(i) + 1;
    }
    return found;
}

bool Client::ReceiveItem(char kind, int slot) {
    PlayVoice(GetMood() == 'u' ? 4 : 5);
    if (kind == 'f' && !wantedBurgers.empty()) wantedBurgers.erase(wantedBurgers.begin());
    if (kind == 's' && slot >= 0 && size_t(slot) < sideItems.size()) sideItems.erase(sideItems.begin() + slot);
    deliveryUnderWay = false;
    if (!wantedBurgers.empty() || !sideItems.empty()) return false;
    orderServed = true;
    if (GetMood() == 'd') {
        ChooseTable();
        GoByLine(0);
        return true;
    }
    state = 'j';
    frameIndex = frameTimer = 0;
    return false;
}

int Client::GetFoodPrice(int handId) const {
    const TXML_params& p = host.Params();
    const int c = host.GetHandObjectItem(handId);
    if (c < 0) return 0;
    if (c >= 10) {
        const int level = host.SideDishLevelFor(c);
        return p.Simple_Food_cost.At((c - 10) / 3).At(level - 1);
    }
    int price = p.FoodCost_meat_cost.At(c);
    const std::vector<int> carried = host.GetHandObjectLayers(handId);
    for (size_t l = 0; l < carried.size(); ++l)
        if (carried[l]) price += p.Upgrade_upg_cost.At(long(l));
    if (host.IsHandObjectSauced(handId)) price += p.Sauce_cost;
    return price;
}

void Client::LaunchCoin(float startX, float startY) {
    if (coinFlying) {
        // One coin per client: the one still flying pays now rather than never.
        host.PlaySound("Money_fly");
        host.AddMoney(coinPrice);
    }
    coinPrice = pendingPrice;
    coinEffect = -1;
    if (ParticleManager* particles = host.Particles()) {
        particles->effectImage = host.GetImage("data/images/gfx/ui/coin");
        if (Kivo::Image* im = particles->effectImage.GetImage()) im->mNumRows = 4, im->mNumCols = 5;
        particles->effectCellDelay = 10;
        const TXML_params& p = host.Params();
        coinEffect = particles->StartMovingEffect(0, startX, startY, float(p.Money.pyro_money_x),
                                                  float(p.Money.pyro_money_y), 6.0f, 'F');
    }
    coinFlying = true;
}

void Client::CheckCoinPayout() {
    if (!coinFlying) return;
    ParticleManager* particles = host.Particles();
    if (particles && particles->IsEffectAlive(coinEffect)) return;
    host.PlaySound("Money_fly");
    coinFlying = false;
    host.AddMoney(coinPrice);
}

void Client::TakeCandy() {
    const int value = host.GiveCandy();
    patience = std::max(0, patience - value);
    BuildMoodBubble(true);
}

char Client::GetMood() const {
    const int interval = heartInterval, counter = patience;
    if (counter >= interval * 2 / 3) return 'd';
    if (counter >= interval / 3) return 'm';
    return 'u';
}

void Client::TickPatience() {
    if (patience <= 0 || patience % std::max(heartInterval, 1) != 0) return;
    patience = 1;
    if (--heartIndex >= 0) return;
    patience = heartInterval + 1;
    LeaveAngrily();
}

void Client::LeaveAngrily() {
    PlayVoice(1);
    if (state == 'f') {
        GoByLine(SlotOfThisClient());
        host.ClearPlaceOrder(place);
    } else if (state == 'w') {
        host.SetClientWaiting(false);
    }
    eating = false;
    SetState('x');
}

void Client::ShowSmileBubble() {
    // The flying smile needs the level's path movers; until then the payout
    // follows at the next tick, with the mood the client has now.
}

void Client::CheckSmilePayout() {
    if (smilesInFlight > 0 || !exitLinePending) return;
    exitLinePending = false;
    GiveSmiles();
}

void Client::GiveSmiles() {
    const int left = std::max(heartIndex, 0);
    if (left > 0) host.AddSmiles(left);
    const char mood = GetMood();
    if (mood == 'u') {
        host.PlaySound("Smile");
        host.AddSmiles(1);
    } else if (mood == 'd') {
        host.PlaySound("Anti_smile");
        host.LoseSmiles(1);
    }
}

void Client::PlayVoice(int kind) {
    if (type < 0 || type >= ClientVoices::kTypes || kind < 0 || kind >= ClientVoices::kKinds) return;
    std::vector<int> ids;
    for (int id : ClientVoices::ClientVoiceIds[type][kind])
        if (id != -1) ids.push_back(id);
    if (ids.empty()) return; // this type has no voice of the kind
    manager.PlayClientVoice(ids[size_t(RandomInt(uint32_t(ids.size())))]);
}
