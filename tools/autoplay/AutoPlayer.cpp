#include "tools/autoplay/AutoPlayer.h"

#include <algorithm>

namespace {

constexpr int kEnter = 13, kEscape = 27;
constexpr int kRecycler = -2;

bool Listed(const std::vector<int>& list, int value) { return std::find(list.begin(), list.end(), value) != list.end(); }

// The food's layers are all wanted ones (it can still become the wanted burger).
bool LayersWithin(const bool (&layers)[3], const std::vector<int>& wanted) {
    for (int n = 0; n < 3; ++n)
        if (layers[n] && !Listed(wanted, n)) return false;
    return true;
}

bool LayersExact(const bool (&layers)[3], const std::vector<int>& wanted) {
    for (int n = 0; n < 3; ++n)
        if (layers[n] != Listed(wanted, n)) return false;
    return true;
}

} // namespace

bool AutoPlayer::ParseSkill(const std::string& name, Skill& out) {
    if (name == "expert") out = Expert;
    else if (name == "average") out = Average;
    else if (name == "idle") out = Idle;
    else return false;
    return true;
}

AutoPlayer::AutoPlayer(Skill skill, uint32_t seed) : skill(skill), random(seed) {}

std::vector<PlayerInput> AutoPlayer::Step(int update, const PlayerView& view) {
    std::vector<PlayerInput> out;
    if (!view.inLevel && !view.windowOpen) return out;
    if (update < nextUpdate) return out;
    if (view.windowOpen) {
        // A window asks for a click or a key whatever the skill: the intro, the offer, the result.
        if (HandleWindow(view, out)) nextUpdate = update + 60;
        return out;
    }
    windowTries = 0;
    if (skill == Idle) return out;
    // What the player means to do next holds only once he does it.
    const int keptId = carriedId, keptTarget = carriedTarget, keptMistakes = mistakes;
    const PlayerView::Box keptBox = staffTarget;
    const uintptr_t keptWho = staffTargetWho;
    auto forget = [&] {
        carriedId = keptId, carriedTarget = keptTarget, mistakes = keptMistakes;
        staffTarget = keptBox, staffTargetWho = keptWho;
    };
    std::vector<PlayerInput> planned;
    if (!Decide(view, planned)) {
        forget();
        reactionUntil = -1;
        return out;
    }
    if (skill == Average) {
        // A person sees what to do, and does it half a second to a second and a half later.
        if (reactionUntil < 0) reactionUntil = update + std::uniform_int_distribution<int>(50, 150)(random);
        if (update < reactionUntil) {
            forget();
            return out;
        }
        reactionUntil = -1;
    }
    // A quarter of a second between moves, the expert's too: the next one is decided on what the
    // last one did (a food lands, a machine starts), not on the picture before it.
    nextUpdate = update + 25;
    return planned;
}

bool AutoPlayer::HandleWindow(const PlayerView& view, std::vector<PlayerInput>& out) {
    ++windowTries;
    if (view.topScreen == "PauseMenu") {
        out.push_back({PlayerInput::Key, 0, 0, kEscape});
        return true;
    }
    // The world map plays on with its start button (Enter does nothing there).
    if (view.topScreen == "Map") {
        if (view.mapStart.Empty()) return false;
        const PlayerView::Box& box = view.mapStart;
        out.push_back({PlayerInput::Click, box.x + box.w / 2, box.y + box.h / 2, 0});
        return true;
    }
    // The intro and the result close with Enter; another window takes its first button.
    if (view.topScreen == "Statistic" || view.windowButtons.empty() || windowTries % 2 == 0) {
        out.push_back({PlayerInput::Key, 0, 0, kEnter});
        return true;
    }
    const PlayerView::Box& box = view.windowButtons.front().box;
    out.push_back({PlayerInput::Click, box.x + box.w / 2, box.y + box.h / 2, 0});
    return true;
}

bool AutoPlayer::ClickOn(const PlayerView& view, const PlayerView::Box& box, uintptr_t who, PlayerInput::Verb verb,
                         std::vector<PlayerInput>& out) const {
    int x = 0, y = 0;
    if (!view.PointOn(box, who, x, y)) return false;
    out.push_back({verb, x, y, 0});
    return true;
}

bool AutoPlayer::Paired(int handId) const {
    for (const Supply& s : supplies)
        if (s.handId == handId) return s.used;
    return false;
}

bool AutoPlayer::FreeCounter(const PlayerView& view) const {
    int free = 0;
    for (const PlayerView::Counter& counter : view.counters)
        if (counter.present && !counter.food.Has()) ++free;
    return free > int(view.flyingFoods.size());
}

int AutoPlayer::FreeLayerMachine(const PlayerView& view, int layer) const {
    if (layer < 0 || layer >= int(view.layerMachines.size())) return -1;
    const PlayerView::LayerMachine& m = view.layerMachines[size_t(layer)];
    return m.present && m.staffed && !m.processing && !m.food.Has() ? layer : -1;
}

// Pairs every wanted food of the waiting orders, oldest first, with the food that
// is furthest along toward it: on a counter, in the hand, on a machine, on a stove,
// ordered; what stays unpaired is still to be made.
void AutoPlayer::Match(const PlayerView& view) {
    wants.clear();
    supplies.clear();
    auto add = [&](Supply::Where where, const PlayerView::Food& food, int device, bool busy) {
        Supply s;
        s.where = where, s.code = food.code, s.handId = food.handId, s.device = device, s.busy = busy;
        for (int n = 0; n < 3; ++n) s.layers[n] = food.layers[n];
        supplies.push_back(s);
    };
    for (const PlayerView::Counter& c : view.counters)
        if (c.food.Has()) add(Supply::Counter, c.food, -1, false);
    for (const PlayerView::Food& f : view.flyingFoods) add(Supply::Counter, f, -1, true);
    if (view.held.Has()) add(Supply::Hand, view.held, carriedTarget, false);
    for (size_t n = 0; n < view.layerMachines.size(); ++n) {
        const PlayerView::LayerMachine& m = view.layerMachines[n];
        if (!m.food.Has()) continue;
        add(Supply::Machine, m.food, int(n), m.processing);
        // The layer it works on counts as done.
        if (m.processing && m.food.code < 10) supplies.back().layers[n] = true;
    }
    for (size_t n = 0; n < view.stoves.size(); ++n) {
        const PlayerView::Stove& s = view.stoves[n];
        for (const PlayerView::Food& f : s.foods) add(Supply::Stove, f, int(n), false);
        const int pending = s.queued + (s.processing ? 1 : 0);
        for (int k = 0; k < pending; ++k) {
            PlayerView::Food f;
            f.code = int(n);
            add(Supply::Pending, f, int(n), true);
        }
    }
    for (size_t n = 0; n < view.sideMachines.size(); ++n) {
        const PlayerView::SideMachine& m = view.sideMachines[n];
        for (int b = 0; b < 3; ++b) {
            if (m.slots[b].Has()) add(Supply::SideSlot, m.slots[b], int(n), false);
            for (int k = 0; k < m.queued[b]; ++k) {
                PlayerView::Food f;
                f.code = 10 + 3 * m.kind + b;
                add(Supply::SideQueued, f, int(n), true);
            }
        }
    }
    for (size_t i = 0; i < view.orders.size(); ++i) {
        const PlayerView::Order& order = view.orders[i];
        if (order.burger >= 0) wants.push_back({int(i), order.burger, order.layers, -1});
        for (int side : order.sides) wants.push_back({int(i), side, {}, -1});
    }
    // A cook task's food is made beyond the orders, right after the oldest one's (a steady
    // queue of clients would otherwise never leave a stove for it): "11000" is the burger of
    // stove 1 with layer 1.
    size_t taskAt = 0;
    while (taskAt < wants.size() && wants[taskAt].order == 0) ++taskAt;
    std::vector<Want> taskWants;
    for (const PlayerView::Task& task : view.tasks) {
        if (task.done || task.kind != 'f' || task.food.size() < 4 || task.food[0] < '1' || task.food[0] > '3') continue;
        std::vector<int> layers;
        for (int n = 0; n < 3; ++n)
            if (task.food[size_t(n) + 1] == '1') layers.push_back(n);
        const int missing = std::min(task.target - task.current + 1, 2);
        for (int k = 0; k < missing; ++k) taskWants.push_back({-1, task.food[0] - '1', layers, -1});
    }
    wants.insert(wants.begin() + std::ptrdiff_t(taskAt), taskWants.begin(), taskWants.end());
    // The oldest order first: a food that is exactly it, else one that can still get there,
    // the most advanced first.
    for (Want& want : wants) {
        int best = -1;
        bool bestExact = false;
        for (size_t s = 0; s < supplies.size(); ++s) {
            const Supply& supply = supplies[s];
            if (supply.used || supply.code != want.code) continue;
            const bool side = want.code >= 10;
            const bool exact = side || LayersExact(supply.layers, want.layers);
            if (!exact && (side || !LayersWithin(supply.layers, want.layers))) continue;
            // A burger parked on a counter on its way between toppings still counts. A cook
            // task's food counts the moment it is made: one already made is counted and free
            // for an order, even one that tops it further.
            if (want.order < 0 && exact && !supply.busy) continue;
            if (best < 0 || (exact && !bestExact) || (exact == bestExact && supply.where < supplies[size_t(best)].where))
                best = int(s), bestExact = exact;
        }
        if (best >= 0) {
            want.supply = best;
            supplies[size_t(best)].used = true;
        }
    }
}

bool AutoPlayer::PutHeld(const PlayerView& view, std::vector<PlayerInput>& out) {
    if (view.heldKind == 'p' && staffTargetWho) {
        // A member taken to a machine that has none.
        const uintptr_t who = staffTargetWho;
        staffTargetWho = 0;
        if (ClickOn(view, staffTarget, who, PlayerInput::Click, out)) return true;
    }
    if (view.heldKind != 'f') {
        // Something else in the hand (a staff member, the candy plate): put it back.
        out.push_back({PlayerInput::RightClick, 400, 300, 0});
        return true;
    }
    if (carriedId == view.held.handId && carriedTarget >= 0) {
        const PlayerView::LayerMachine& m = view.layerMachines[size_t(carriedTarget)];
        if (FreeLayerMachine(view, carriedTarget) >= 0 && ClickOn(view, m.box, m.who, PlayerInput::Click, out)) return true;
    }
    if (carriedId == view.held.handId && carriedTarget == kRecycler) {
        carriedId = -1;
        return ClickOn(view, view.recycler, view.recyclerWho, PlayerInput::Click, out);
    }
    // A food with no place to go: to a counter when someone wants it, else away.
    for (const Want& want : wants) {
        if (want.supply < 0 || supplies[size_t(want.supply)].where != Supply::Hand) continue;
        const Supply& s = supplies[size_t(want.supply)];
        if (want.code >= 10 || LayersExact(s.layers, want.layers)) {
            if (!FreeCounter(view)) return false;
            carriedId = -1;
            out.push_back({PlayerInput::RightClick, 400, 300, 0});
            return true;
        }
        for (int layer : want.layers) {
            if (s.layers[layer] || FreeLayerMachine(view, layer) < 0) continue;
            carriedId = view.held.handId, carriedTarget = layer;
            const PlayerView::LayerMachine& m = view.layerMachines[size_t(layer)];
            return ClickOn(view, m.box, m.who, PlayerInput::Click, out);
        }
        return false;
    }
    carriedId = -1;
    return ClickOn(view, view.recycler, view.recyclerWho, PlayerInput::Click, out);
}

bool AutoPlayer::Decide(const PlayerView& view, std::vector<PlayerInput>& out) {
    Match(view);
    if (view.held.Has() || (view.heldKind != 'n' && view.heldKind != 0)) return PutHeld(view, out);

    // Tips wait on the tables.
    for (const PlayerView::Table& table : view.tables)
        if (table.tip && ClickOn(view, table.box, table.who, PlayerInput::Click, out)) return true;

    if (Purchase(view, out)) return true;

    const bool counterFree = FreeCounter(view);
    // Paired foods that are ready move on: whole ones to a counter, the others to their next layer.
    for (const Want& want : wants) {
        if (want.supply < 0) continue;
        const Supply& s = supplies[size_t(want.supply)];
        const bool whole = want.code >= 10 || LayersExact(s.layers, want.layers);
        if (s.busy || (s.where == Supply::Counter && whole) || s.where == Supply::Hand || s.where == Supply::Pending ||
            s.where == Supply::SideQueued)
            continue;
        const PlayerView::Food* food = view.FindFood(s.handId);
        if (!food) continue;
        if (whole) {
            if (!counterFree) continue;
            if (skill == Average && std::uniform_int_distribution<int>(0, 99)(random) < 3) {
                // A slip: the food goes to the recycler instead.
                if (ClickOn(view, food->box, food->who, PlayerInput::Click, out)) {
                    carriedId = s.handId, carriedTarget = kRecycler;
                    ++mistakes;
                    return true;
                }
            }
            if (ClickOn(view, food->box, food->who, PlayerInput::RightClick, out)) return true;
            continue;
        }
        // On a machine whose topping it still needs, it waits for the hand to come over.
        if (s.where == Supply::Machine && !s.layers[s.device] && Listed(want.layers, s.device)) continue;
        bool stuck = s.where == Supply::Machine;
        for (int layer : want.layers) {
            if (s.layers[layer]) continue;
            const PlayerView::LayerMachine& next = view.layerMachines[size_t(layer)];
            // A finished food that nobody waits for goes away instead (below).
            stuck = stuck && next.food.Has() && !next.processing && Paired(next.food.handId);
            if (FreeLayerMachine(view, layer) < 0) continue;
            if (ClickOn(view, food->box, food->who, PlayerInput::Click, out)) {
                carriedId = s.handId, carriedTarget = layer;
                return true;
            }
        }
        // Every topping it still needs sits under another finished food, which may wait for
        // this machine in turn: the burger steps aside to a counter and frees its machine.
        if (stuck && counterFree && ClickOn(view, food->box, food->who, PlayerInput::RightClick, out)) return true;
    }

    // What is still missing gets made: a patty at its stove, a side dish at its machine's button.
    for (const Want& want : wants) {
        if (want.supply >= 0) continue;
        if (want.code < 10) {
            if (want.code >= int(view.stoves.size())) continue;
            const PlayerView::Stove& stove = view.stoves[size_t(want.code)];
            if (!stove.present || stove.queued > 0 || stove.room <= 0) continue;
            if (ClickOn(view, stove.icon, stove.who, PlayerInput::Click, out)) return true;
            continue;
        }
        const int kind = (want.code - 10) / 3, button = (want.code - 10) % 3;
        for (const PlayerView::SideMachine& m : view.sideMachines) {
            if (!m.present || !m.staffed || m.kind != kind || m.slots[button].Has() || m.queued[button] > 0) continue;
            if (ClickOn(view, m.buttons[button], m.buttonWho[button], PlayerInput::Click, out)) return true;
        }
    }

    // A food nobody waits for goes to the recycler when the place it holds is needed.
    bool missing = false;
    // A topping machine is needed by a paired burger that still lacks its layer.
    std::vector<bool> layerNeeded(view.layerMachines.size(), false);
    for (const Want& want : wants) {
        missing = missing || want.supply < 0;
        if (want.supply < 0 || want.code >= 10) continue;
        const Supply& s = supplies[size_t(want.supply)];
        for (int layer : want.layers)
            if (!s.layers[layer] && !(s.where == Supply::Machine && s.device == layer) && layer < int(layerNeeded.size()))
                layerNeeded[size_t(layer)] = true;
    }
    for (const Supply& s : supplies) {
        if (s.used || s.handId < 0 || s.busy || s.where == Supply::Hand) continue;
        const PlayerView::Food* food = view.FindFood(s.handId);
        if (!food) continue;
        bool blocking = false;
        if (s.where == Supply::Counter) blocking = !counterFree && !wants.empty();
        else if (s.where == Supply::Stove) blocking = missing && view.stoves[size_t(s.device)].room <= 0;
        else if (s.where == Supply::Machine) blocking = missing || layerNeeded[size_t(s.device)];
        else blocking = missing;
        if (!blocking) continue;
        if (ClickOn(view, food->box, food->who, PlayerInput::Click, out)) {
            carriedId = s.handId, carriedTarget = kRecycler;
            return true;
        }
    }
    return false;
}

// The devices and staff the level's tasks ask for, and a member for a machine that stands
// without one; anything else only once the money task is met.
bool AutoPlayer::Purchase(const PlayerView& view, std::vector<PlayerInput>& out) {
    bool deviceTask = false, staffTask = false, moneyOpen = false;
    int moneyTarget = 0;
    for (const PlayerView::Task& task : view.tasks) {
        if (task.done) continue;
        if (task.kind == 'd') deviceTask = true;
        if (task.kind == 'p') staffTask = true;
        if (task.kind == 'm') moneyOpen = true, moneyTarget = task.target;
        // A food task may need a machine the level sells.
        if (task.kind == 's' || task.kind == 'f') deviceTask = true;
    }
    const int surplus = view.cash - (moneyOpen ? moneyTarget : 0);
    for (const PlayerView::Offer& offer : view.offers) {
        if (!offer.affordable || (!deviceTask && surplus < offer.price)) continue;
        if (ClickOn(view, offer.box, offer.who, PlayerInput::Click, out)) return true;
    }
    auto members = [&](char family) {
        int count = 0;
        for (const PlayerView::Member& member : view.staff) count += member.family == family;
        return count;
    };
    auto move = [&](char family, const PlayerView::Box& box, uintptr_t who) {
        for (auto member = view.staff.rbegin(); member != view.staff.rend(); ++member) {
            if (member->family != family || member->working) continue;
            if (ClickOn(view, member->box, member->who, PlayerInput::Click, out)) {
                staffTarget = box, staffTargetWho = who;
                return true;
            }
        }
        return false;
    };
    // Nobody serves without a waiter: the hand of the largest family (a cook the last) becomes one.
    if (members('w') == 0 && !view.counters.empty() && view.counters.front().present) {
        char best = 0;
        for (char family : {'f', 'i', 's'})
            if (members(family) > 0 && (!best || members(family) > members(best) + (family == 's' ? 1 : 0))) best = family;
        if (best && move(best, view.counters.front().box, view.counters.front().who)) return true;
    }
    // A machine family without a hand gets one: a spare waiter or cook walks over, else one is hired.
    const PlayerView::Box* idle = nullptr;
    uintptr_t idleWho = 0;
    for (const PlayerView::LayerMachine& m : view.layerMachines)
        if (!idle && m.present && !m.staffed) idle = &m.box, idleWho = m.who;
    for (const PlayerView::SideMachine& m : view.sideMachines)
        if (!idle && m.present && !m.staffed) {
            // The machine's body lies around its buttons.
            idle = &m.buttons[0], idleWho = m.buttonWho[0];
        }
    if (idle)
        for (char family : {'w', 's'})
            if (members(family) >= 2 && move(family, *idle, idleWho)) return true;
    const PlayerView::Hire& hire = view.hire;
    if (hire.shown && hire.affordable && !hire.maxed && !hire.busy && (staffTask || idle || !moneyOpen))
        return ClickOn(view, hire.box, hire.who, PlayerInput::Click, out);
    return false;
}
