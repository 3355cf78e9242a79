// The client's states from the street to the exit.
#include "game/characters/Client.h"

#include <algorithm>
#include <string>

#include "engine/foundation/MersenneTwister.h"
#include "game/characters/Clients_manager.h"
#include "game/data/TXML_params.h"

namespace {

using Kivo::RandomFloat;
using Kivo::RandomInt;

constexpr float kScreenWidth = 800.0f;
} // namespace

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
        // Gone only once its smile has landed and been paid: a gone client is no longer ticked.
        case 'd':
            if (smileFlights.empty() && !exitLinePending) {
                state = 'D';
                ReleasePictures();
            }
            break;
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
        // Along the street, behind the wall, to the door first, then in through it: a straight line
        // from far along the street would run the guest along the wall's foot, under the balloons.
        if (y < host.DoorY()) WalkTo(host.DoorX(), y);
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
    // From the door the guest first walks straight down, in the gap between two balloons, to the row
    // where his head has left the balloons' band: a straight line to a place runs his head under one.
    const TXML_params& params = host.Params();
    if (p >= 0 && p < params.Client_Articles.Client_Article.Size()) {
        const float row = float(params.Client_Articles.Client_Article.At(p).y + params.Orders.walk_y);
        if (y < row) WalkTo(x, row);
    }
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
    // Along the guests' side of the counters to the table's column first: the tables stand beside the
    // kitchen, and a straight line from a middle place to one runs through it.
    WalkTo(sx, y);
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
    // Out through the wall's opening first, then along the street behind it, not along its foot
    // under the balloons.
    if (y > py) WalkTo(x, py);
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

