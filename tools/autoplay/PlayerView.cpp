#include "tools/autoplay/PlayerView.h"

#include <algorithm>

#include "engine/widgets/ButtonWidget.h"
#include "engine/widgets/Dialog.h"
#include "engine/widgets/WidgetManager.h"
#include "game/devices/Article.h"
#include "game/devices/Client_Article.h"
#include "game/devices/Client_Article_Manager.h"
#include "game/devices/FoodUpgrade.h"
#include "game/devices/FamilyManager.h"
#include "game/devices/FoodUpgrade_manager.h"
#include "game/devices/Recycler.h"
#include "game/devices/Staff.h"
#include "game/devices/SingleFoodMaker.h"
#include "game/devices/SingleFoodMaker_Manager.h"
#include "game/devices/Stove.h"
#include "game/devices/Stove_manager.h"
#include "game/devices/Table.h"
#include "game/devices/Tables_manager.h"
#include "game/play/HandObject.h"
#include "game/play/TGame.h"
#include "game/play/TaskList.h"
#include "game/data/TXML_params.h"
#include "game/shell/Stage.h"
#include "game/screens/Map.h"
#include "game/ui/UI_button.h"
#include "game/ui/UI_folder_manager.h"

namespace {

using Box = PlayerView::Box;

uintptr_t Who(const Object* object) { return reinterpret_cast<uintptr_t>(object); }

// The rectangle the level's hit test uses for an object.
Box HitBox(const Object& o) { return {int(o.x) + o.hitX, int(o.y) + o.hitY, o.hitWidth, o.hitHeight}; }

PlayerView::Food FoodOf(const TGame& game, int handId) {
    PlayerView::Food food;
    const HandObject* thing = handId >= 0 ? game.FindHandObject(handId) : nullptr;
    if (!thing || thing->kind != 'f') return food;
    food.handId = handId;
    food.code = thing->item;
    for (size_t n = 0; n < 3 && n < thing->layers.size(); ++n) food.layers[n] = thing->layers[n];
    food.box = HitBox(*thing);
    food.who = Who(thing);
    return food;
}

// The visible, enabled buttons below a widget, in screen coordinates.
void CollectButtons(const Kivo::Widget& widget, int ox, int oy, std::vector<PlayerView::Button>& out) {
    for (const Kivo::Widget* child : widget.children) {
        if (!child->visible) continue;
        const int cx = ox + child->x, cy = oy + child->y;
        if (const auto* button = dynamic_cast<const Kivo::ButtonWidget*>(child)) {
            if (!button->disabled && child->width > 0 && child->height > 0)
                out.push_back({{cx, cy, child->width, child->height}, button->label});
        }
        CollectButtons(*child, cx, cy, out);
    }
}

void ReadWindows(PlayerView& view, const TGame* game, const Kivo::WidgetManager* widgets) {
    const GameTheater::Stage& stage = GameTheater::Stage::GetInstance();
    if (stage.GetActorCount() > 0) view.topScreen = stage.GetActor(stage.GetActorCount() - 1).GetName();
    if (!widgets) return;
    // A dialog of the engine (the interior offer, the task window) lies over every screen.
    // Its buttons may stand beside it, in front of it among the manager's widgets.
    const Kivo::Widget* front = nullptr;
    std::vector<PlayerView::Button> beside;
    for (const Kivo::Widget* child : widgets->children) {
        if (!child->visible) continue;
        if (dynamic_cast<const Kivo::Dialog*>(child)) front = child, beside.clear();
        else if (front && dynamic_cast<const Kivo::ButtonWidget*>(child) && !child->disabled)
            beside.push_back({{child->x, child->y, child->width, child->height}, ""});
    }
    if (!front && view.topScreen != "Game" && stage.GetActorCount() > 0)
        front = stage.GetActor(stage.GetActorCount() - 1).GetWidget();
    if (front) CollectButtons(*front, front->x, front->y, view.windowButtons);
    if (const auto* map = dynamic_cast<const GameScreens::Map*>(front)) {
        for (const Kivo::Widget* child : map->children) {
            const auto* button = dynamic_cast<const Kivo::ButtonWidget*>(child);
            if (button && button->id == GameScreens::Map::StartButton && button->visible && !button->disabled)
                view.mapStart = {map->x + child->x, map->y + child->y, child->width, child->height};
        }
    }
    for (const PlayerView::Button& button : beside)
        if (!button.box.Empty()) view.windowButtons.push_back(button);
    view.windowOpen = front != nullptr || (game && (game->statisticScreen || game->pauseMenu || game->interiorOfferShown ||
                                                    game->buyWindowOpen));
}

} // namespace

PlayerView PlayerView::Read(const TGame* game, const Kivo::WidgetManager* widgets) {
    PlayerView view;
    ReadWindows(view, game, widgets);
    if (!game) return view;
    view.inLevel = true;
    view.cash = game->cash, view.clock = game->clock, view.smiles = game->smiles, view.served = game->servedClients;
    view.expertLimit = game->expertTimeLimit, view.masterLimit = game->masterTimeLimit, view.brand = game->levelBrand;
    view.result = game->resultLetter;
    view.closing = game->closedSignShown;
    view.finishing = game->finishing;
    view.flights = int(game->flights.size());
    if (const HandObject* held = game->FindHandObject(game->heldHandId)) {
        view.heldKind = held->kind;
        view.held = FoodOf(*game, game->heldHandId);
    }

    for (const std::vector<Object*>* list : {&game->staticDrawList, &game->movingDrawList})
        for (const Object* o : *list) {
            if (!o->present || o->hitWidth <= 0 || o->hitHeight <= 0) continue;
            const TDevice* device = dynamic_cast<const TDevice*>(o);
            view.hits.push_back({HitBox(*o), device ? device->hitPriority : -1, Who(o)});
        }

    if (const auto* places = dynamic_cast<const Client_Article_Manager*>(game->clientPlaceManager.get())) {
        for (size_t i = 0; i < places->places.size(); ++i) {
            const Client_Article& place = *places->places[i];
            if (place.clientAtOrderPoint < 0 || !place.balloonOpen) continue;
            const OrderRecord& order = place.order;
            if (order.burger < 0 && order.sideDishes.empty()) continue;
            view.orders.push_back({int(i), place.clientAtOrderPoint, order.burger, order.layers, order.sideDishes});
        }
        std::sort(view.orders.begin(), view.orders.end(), [](const Order& a, const Order& b) { return a.client < b.client; });
        for (const auto& counter : places->counters) {
            Counter c;
            c.present = counter->present;
            c.claimed = counter->claimed || counter->packing;
            c.box = HitBox(*counter);
            c.who = Who(counter.get());
            c.food = FoodOf(*game, counter->placedHandId);
            view.counters.push_back(c);
        }
    }
    for (const TGame::Flight& flight : game->flights)
        for (const Counter& counter : view.counters)
            if (flight.target && Who(flight.target) == counter.who) view.flyingFoods.push_back(FoodOf(*game, flight.handId));

    if (const auto* stoves = dynamic_cast<const Stove_manager*>(game->stoveManager.get())) {
        for (size_t n = 0; n < stoves->devices.size(); ++n) {
            const auto* stove = dynamic_cast<const ::Stove*>(stoves->devices[n].get());
            if (!stove) continue;
            Stove s;
            s.present = stove->present;
            s.processing = stove->processing;
            s.who = Who(stove);
            s.queued = int(std::count(stoves->queue.begin(), stoves->queue.end(), int(n)));
            s.room = stoves->BurgerLimit(*stove) - int(stove->burgers.size());
            if (!stove->icons.empty()) {
                const StoveIcon& icon = *stove->icons.front();
                s.icon = {int(stove->x) + icon.x + icon.clickX, int(stove->y) + icon.y + icon.clickY, icon.clickWidth,
                          icon.clickHeight};
            }
            for (int id : stove->burgers) s.foods.push_back(FoodOf(*game, id));
            view.stoves.push_back(s);
        }
    }
    if (const auto* machines = dynamic_cast<const FoodUpgrade_manager*>(game->foodUpgradeManager.get())) {
        for (const auto& device : machines->devices) {
            LayerMachine m;
            m.present = device->present;
            m.processing = device->processing;
            m.staffed = !machines->staff.empty();
            m.box = HitBox(*device);
            m.who = Who(device.get());
            m.food = FoodOf(*game, device->placedHandId);
            view.layerMachines.push_back(m);
        }
    }
    if (const auto* sides = dynamic_cast<const SingleFoodMaker_Manager*>(game->sideDishManager.get())) {
        for (size_t n = 0; n < sides->devices.size(); ++n) {
            const auto* machine = dynamic_cast<const SingleFoodMaker*>(sides->devices[n].get());
            if (!machine) continue;
            SideMachine m;
            m.present = machine->present;
            m.staffed = !sides->staff.empty();
            m.kind = machine->kind;
            for (size_t b = 0; b < machine->buttons.size() && b < 3; ++b) {
                m.buttons[b] = HitBox(*machine->buttons[b]);
                m.buttonWho[b] = Who(machine);
            }
            for (int b = 0; b < 3; ++b) m.slots[b] = FoodOf(*game, machine->slots[b]);
            for (size_t q = 0; q < sides->orderMachines.size() && q < sides->orderButtons.size(); ++q)
                if (sides->orderMachines[q] == int(n) && sides->orderButtons[q] >= 0 && sides->orderButtons[q] < 3)
                    ++m.queued[sides->orderButtons[q]];
            if (machine->currentOrder >= 0) ++m.queued[machine->currentOrder % 3];
            view.sideMachines.push_back(m);
        }
    }
    if (const auto* tables = dynamic_cast<const Tables_manager*>(game->tablesManager.get())) {
        for (const auto& table : tables->tables) {
            if (!table->present) continue;
            view.tables.push_back({table->tipShown, HitBox(*table), Who(table.get())});
        }
    }
    if (const auto* recycler = dynamic_cast<const Recycler*>(game->recycler.get())) {
        view.recycler = HitBox(*recycler);
        view.recyclerWho = Who(recycler);
    }
    const std::pair<char, const LevelPart*> families[] = {
        {'s', game->stoveManager.get()}, {'f', game->foodUpgradeManager.get()}, {'i', game->sideDishManager.get()}};
    for (const auto& [letter, part] : families) {
        const auto* family = dynamic_cast<const FamilyManager*>(part);
        if (!family) continue;
        for (size_t n = 0; n < family->devices.size() && n < family->tabs.size(); ++n) {
            const TDevice& device = *family->devices[n];
            if (!device.forSale || device.deviceLevel >= family->familyMaximum) continue;
            const FamilyManager::sUpgrade& tab = *family->tabs[n];
            view.offers.push_back({letter, int(n), family->UpgradePrice(int(n)), tab.affordable, HitBox(tab), Who(&tab)});
        }
    }
    auto members = [&](char letter, const std::vector<std::unique_ptr<::Staff>>& list) {
        for (const auto& member : list)
            if (!member->hidden) view.staff.push_back({letter, member->working, HitBox(*member), Who(member.get())});
    };
    if (const auto* places = dynamic_cast<const Client_Article_Manager*>(game->clientPlaceManager.get()))
        members('w', places->waiters);
    for (const auto& [letter, part] : families)
        if (const auto* family = dynamic_cast<const FamilyManager*>(part)) members(letter, family->staff);
    if (const auto* bar = dynamic_cast<const UI_folder_manager*>(game->uiFolders.get())) {
        if (!bar->folders.empty())
            if (const auto* button = dynamic_cast<const UI_button*>(bar->folders.front().get())) {
                view.hire = {button->present, button->affordable, button->maxed, button->processing, HitBox(*button),
                             Who(button)};
            }
    }
    if (game->taskList) {
        const TaskList& tasks = *game->taskList;
        // The board shows a cook task's food; the row lists them in the tasks' order.
        std::vector<TGame::CellItem> cooks;
        if (game->params && !game->params->levelRow.cookFoods.empty())
            cooks = TGame::ReadTaskCell(game->params->levelRow.cookFoods.begin()->first);
        size_t cook = 0;
        for (int i = 0; i < tasks.Count(); ++i) {
            const TaskRecord& record = tasks.RecordOf(i);
            std::string food = record.foodCode;
            if (record.kind == 'f' && cook < cooks.size()) food = cooks[cook++].code;
            view.tasks.push_back({record.kind, record.current ? *record.current : 0, record.target ? *record.target : 0,
                                  tasks.IsDone(i) || tasks.IsHidden(i), food});
        }
    }
    return view;
}

bool PlayerView::PointOn(const Box& box, uintptr_t who, int& px, int& py) const {
    if (box.Empty()) return false;
    // The centre first, then a grid over the box, then a finer one that reaches its edges (a
    // person standing in front may leave only a strip of it): the first point the target wins.
    auto wins = [&](int x, int y) {
        const Hit* best = nullptr;
        for (const Hit& hit : hits)
            if (hit.box.Holds(x, y) && (!best || hit.priority > best->priority)) best = &hit;
        return best && best->who == who;
    };
    const int cx = box.x + box.w / 2, cy = box.y + box.h / 2;
    if (wins(cx, cy)) return px = cx, py = cy, true;
    for (int cells : {8, 32})
        for (int j = 1; j < cells; ++j)
            for (int i = 1; i < cells; ++i) {
                const int x = box.x + box.w * i / cells, y = box.y + box.h * j / cells;
                if (wins(x, y)) return px = x, py = y, true;
            }
    return false;
}

const PlayerView::Food* PlayerView::FindFood(int handId) const {
    for (const Stove& s : stoves)
        for (const Food& f : s.foods)
            if (f.handId == handId) return &f;
    for (const LayerMachine& m : layerMachines)
        if (m.food.handId == handId) return &m.food;
    for (const Counter& c : counters)
        if (c.food.handId == handId) return &c.food;
    for (const SideMachine& m : sideMachines)
        for (const Food& f : m.slots)
            if (f.handId == handId) return &f;
    return nullptr;
}

namespace {

std::string FoodText(const PlayerView::Food& food) {
    if (!food.Has()) return "-";
    std::string text = (food.code < 10 ? "b" : "s") + std::to_string(food.code);
    if (food.code < 10) {
        text += "[";
        for (int n = 0; n < 3; ++n)
            if (food.layers[n]) text += char('0' + n);
        text += "]";
    }
    return text + "#" + std::to_string(food.handId);
}

} // namespace

std::string PlayerView::Describe() const {
    std::string text = "clock " + std::to_string(clock) + " orders";
    for (const Order& order : orders) {
        text += " " + std::to_string(order.client) + ":";
        if (order.burger >= 0) {
            text += "b" + std::to_string(order.burger) + "[";
            for (int layer : order.layers) text += char('0' + layer);
            text += "]";
        }
        for (int side : order.sides) text += "+s" + std::to_string(side);
    }
    text += " | stoves";
    for (const Stove& stove : stoves) {
        if (!stove.present) continue;
        text += std::string(" {") + (stove.processing ? "P " : "") + "q" + std::to_string(stove.queued) + " r" +
                std::to_string(stove.room);
        for (const Food& food : stove.foods) text += " " + FoodText(food);
        text += "}";
    }
    text += " | machines";
    for (const LayerMachine& machine : layerMachines)
        if (machine.present)
            text += std::string(" {") + (machine.processing ? "P " : "") + (machine.staffed ? "" : "U ") +
                    FoodText(machine.food) + "}";
    text += " | counters";
    for (const Counter& counter : counters)
        if (counter.present) text += " " + FoodText(counter.food) + (counter.claimed ? "*" : "");
    for (const Food& food : flyingFoods) text += " >" + FoodText(food);
    text += " | sides";
    for (const SideMachine& machine : sideMachines) {
        if (!machine.present) continue;
        text += " {" + std::string(machine.staffed ? "" : "U ") + "k" + std::to_string(machine.kind);
        for (int b = 0; b < 3; ++b) text += " " + FoodText(machine.slots[b]) + "q" + std::to_string(machine.queued[b]);
        text += "}";
    }
    text += " | held " + std::string(1, heldKind) + " " + FoodText(held) + " cash " + std::to_string(cash) + " staff";
    for (const Member& member : staff) text += std::string(" ") + member.family + (member.working ? "+" : "");
    text += " tasks";
    for (const Task& task : tasks)
        text += std::string(" ") + task.kind + std::to_string(task.current) + "/" + std::to_string(task.target) +
                (task.done ? "d" : "");
    return text;
}

std::string PlayerView::NameAt(int x, int y) const {
    const Hit* best = nullptr;
    for (const Hit& hit : hits)
        if (hit.box.Holds(x, y) && (!best || hit.priority > best->priority)) best = &hit;
    if (!best) return "other";
    const uintptr_t who = best->who;
    for (size_t n = 0; n < stoves.size(); ++n) {
        if (stoves[n].who == who) return "stove" + std::to_string(n);
        for (const Food& food : stoves[n].foods)
            if (food.who == who) return FoodText(food);
    }
    for (size_t n = 0; n < layerMachines.size(); ++n) {
        if (layerMachines[n].who == who) return "machine" + std::to_string(n);
        if (layerMachines[n].food.who == who) return FoodText(layerMachines[n].food);
    }
    for (size_t n = 0; n < counters.size(); ++n) {
        if (counters[n].who == who) return "counter" + std::to_string(n);
        if (counters[n].food.who == who) return FoodText(counters[n].food);
    }
    if (who == recyclerWho) return "recycler";
    for (const Member& member : staff)
        if (member.who == who) return std::string("staff ") + member.family;
    return "other";
}
