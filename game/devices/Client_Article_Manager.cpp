#include "game/devices/Client_Article_Manager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/graphics/Graphics.h"
#include "engine/graphics/Image.h"
#include "game/data/TInstances.h"
#include "game/data/TXML_params.h"
#include "game/devices/CookingDevice.h"
#include "game/devices/DeviceHost.h"
#include "game/devices/PlaceClient.h"
#include "game/devices/Staff.h"
#include "game/devices/Staff_manager.h"
#include "game/shell/Res.h"


namespace {


TXML_params* Params() { return TInstances::GetInstance().parameters; }

} // namespace

void Client_Article_Manager::sZones::OnClick() {
    if (indexInManager >= 0 && size_t(indexInManager) < owner.counters.size()) owner.counters[size_t(indexInManager)]->OnClick();
}

void Client_Article_Manager::sZones::OnDrop() {
    if (indexInManager >= 0 && size_t(indexInManager) < owner.counters.size()) owner.counters[size_t(indexInManager)]->OnDrop();
}

void Client_Article_Manager::sZones::OnMouseOver() {
    if (indexInManager >= 0 && size_t(indexInManager) < owner.counters.size())
        owner.counters[size_t(indexInManager)]->OnMouseOver();
}

int Client_Article_Manager::sUpgrade::Price() const {
    return parameters ? parameters->Upgrade.Article.At(0) : 0;
}

void Client_Article_Manager::sUpgrade::Draw(Kivo::Graphics* g) {
    DrawFrame(g, 0, 0);
    if (!Res::FONT_ARIAL_11 || !parameters) return;
    g->SetFont(Res::FONT_ARIAL_11);
    g->SetColor(Kivo::Color(255, 255, 255));
    g->DrawString(std::to_string(Price()) + " $", int(x) + parameters->Articles.Upgrade_cost.x,
                  int(y) + parameters->Articles.Upgrade_cost.y);
}

void Client_Article_Manager::sUpgrade::OnClick() {
    if (!level || level->GetCash() < Price()) return;
    level->SetCash(level->GetCash() - Price());
    owner.BuyCounter(indexInManager);
}

Client_Article_Manager::Client_Article_Manager(DeviceHost& level) : level(level) {}

Client_Article_Manager::~Client_Article_Manager() { Destroy(); }

void Client_Article_Manager::Init() {
    boxBack = LoadDeviceImage("data/images/gfx/objects/articles/pack_b");
    boxFront = LoadDeviceImage("data/images/gfx/objects/articles/pack_t");
    for (Kivo::SharedImageRef* box : {&boxBack, &boxFront})
        if (Kivo::Image* image = box->GetImage()) image->mNumRows = 4, image->mNumCols = 6;
    DeviceHost* host = &level;
    const int count = host->HasBonus(10) ? 5 : host->HasBonus(9) ? 4 : 3;
    for (int i = 0; i < count; ++i) {
        places.push_back(std::make_unique<Client_Article>(*this));
        places.back()->Init(i);
    }
    for (int i = 0; i < 3; ++i) {
        CreateCounters();
        ++presentCounters;
        tabs.back()->deviceLevel = 1;
        counters.back()->present = true;
        zones.back()->present = true;
    }
}

void Client_Article_Manager::Destroy() {
    waiters.clear();
    tabs.clear();
    zones.clear();
    counters.clear();
    places.clear();
}

void Client_Article_Manager::CreateCounters() {
    const int i = int(counters.size());
    counters.push_back(std::make_unique<Article>(*this));
    Article& counter = *counters.back();
    counter.present = false;
    counter.Init(i);
    zones.push_back(std::make_unique<sZones>(*this));
    sZones& zone = *zones.back();
    zone.indexInManager = i;
    zone.present = false;
    if (Params()) {
        const DevicePlacement& d = Params()->Article_Zone.At(i);
        zone.PlaceAt(d);
    }
    tabs.push_back(std::make_unique<sUpgrade>(*this));
    sUpgrade& tab = *tabs.back();
    tab.indexInManager = i;
    tab.frames.push_back(LoadDeviceImage("data/images/gfx/Upgrade/arrow"));
    tab.frames.push_back(LoadDeviceImage("data/images/gfx/Upgrade/arrow"));
    tab.x = counter.x + float(counter.hitX), tab.y = counter.y + float(counter.hitY);
    tab.hitPriority = counter.hitPriority + 1;
    tab.deviceLevel = 1;
}

void Client_Article_Manager::BuyCounter(int index) {
    if (index < 0 || size_t(index) >= counters.size()) return;
    ++presentCounters;
    counters[size_t(index)]->present = true;
    zones[size_t(index)]->present = true;
}

int Client_Article_Manager::CountPresentCounters() const {
    int n = 0;
    for (const auto& c : counters) n += c->present ? 1 : 0;
    return n;
}

void Client_Article_Manager::Update() {
    for (auto& place : places) place->Update();
    for (auto& counter : counters) counter->Update();
    for (auto& waiter : waiters) waiter->Update();
}

void Client_Article_Manager::UpdateF(float dt) {
    for (auto& place : places) place->UpdateF(dt);
}

void Client_Article_Manager::CollectDrawables(std::vector<Object*>& list) {
    for (auto& place : places) list.push_back(place.get());
    for (size_t i = 0; i < counters.size(); ++i) {
        list.push_back(counters[i].get());
        if (counters[i]->forSale && !counters[i]->present) list.push_back(tabs[i].get());
    }
    for (auto& waiter : waiters) list.push_back(waiter.get());
    const char kind = level.GetHandObjectKind(level.HeldHandId());
    if (kind == 'f' || kind == 'p')
        for (auto& zone : zones) list.push_back(zone.get());
}

void Client_Article_Manager::DrawBalloons(Kivo::Graphics* g) {
    for (auto& place : places) place->DrawBalloon(g);
}

int Client_Article_Manager::FindFreePlace() const {
    for (size_t i = 0; i < places.size(); ++i)
        if (places[i]->occupied == 0) return int(i);
    return -1;
}

int Client_Article_Manager::FindPlaceOfClient(int clientIndex) const {
    for (size_t i = 0; i < places.size(); ++i)
        if (places[i]->FindPlaceOfClient(clientIndex) != -1) return int(i);
    return -1;
}

bool Client_Article_Manager::IsFlightTarget(const TDevice* device) const {
    return level.IsFlightTarget(device);
}

Article* Client_Article_Manager::FindFreeCounter() {
    for (auto& c : counters)
        if (c->placedHandId == -1 && !IsFlightTarget(c.get())) return c.get();
    return nullptr;
}

Article* Client_Article_Manager::FindCounterWithoutWaiter(int ignored) {
    (void)ignored;
    for (auto& c : counters)
        if (c->present && !c->IsStaffed()) return c.get();
    return nullptr;
}

namespace {

// The food lying under a hand id: its code and layer flags; false for none.
bool LookOf(DeviceHost& level, int handId, FoodCode& code, std::vector<bool>& flags) {
    FoodLook look;
    if (handId == -1 || !level.GetFoodLook(handId, look)) return false;
    code = look.code;
    flags.assign(look.layers, look.layers + 3);
    if (FoodCodes::IsSideDish(code)) flags.clear();
    return true;
}

} // namespace

Article* Client_Article_Manager::FindMatchingCounter(FoodCode burger, const std::vector<int>& layers,
                                                     const std::vector<FoodCode>& sideDishes) {
    OrderRecord wanted;
    wanted.SetOrder(burger, layers);
    wanted.sideDishes = sideDishes;
    for (auto& c : counters) {
        if (c->claimed || IsFlightTarget(c.get())) continue;
        FoodCode code = FoodCodes::None;
        std::vector<bool> flags;
        if (LookOf(level, c->placedHandId, code, flags) && wanted.IsServedBy(code, flags)) return c.get();
    }
    return nullptr;
}

Client_Article* Client_Article_Manager::PlaceOfCounter(int handId) {
    FoodCode code = FoodCodes::None;
    std::vector<bool> flags;
    if (!LookOf(level, handId, code, flags)) return nullptr;
    std::vector<OrderCandidate> candidates;
    for (auto& place : places) {
        PlaceClient* client = place->clientAtOrderPoint == -1 ? nullptr : ClientAt(place->clientAtOrderPoint);
        candidates.push_back({&place->order, client ? client->Patience() : 0});
    }
    const int best = PickPlaceForFood(code, flags, candidates);
    return best < 0 ? nullptr : places[size_t(best)].get();
}

Client_Article* Client_Article_Manager::PlaceOfWaiterIn(const Staff& waiter) {
    for (auto& place : places)
        if (place->arrivingStaff == &waiter) return place.get();
    return nullptr;
}

TDevice* Client_Article_Manager::FamilyDevice(int index) {
    return index >= 0 && size_t(index) < counters.size() ? counters[size_t(index)].get() : nullptr;
}

Staff* Client_Article_Manager::FindWaiter(int staffId) {
    Staff* found = nullptr;
    for (auto& w : waiters)
        if (w->indexInManager == staffId) found = w.get();
    return found;
}

void Client_Article_Manager::ClearKeptWaiter(const Staff* waiter) {
    for (auto& place : places)
        if (place->keptWaiter == waiter) place->keptWaiter = nullptr;
}

void Client_Article_Manager::SetTakeTime(bool coffee) {
    const TXML_params* p = Params();
    if (!p) return;
    int time = p->Personnel.food_take_time_bonus;
    if (!coffee) {
        Staff_manager* staff = StaffManager();
        const int level = std::clamp(staff ? staff->staffLevel : 1, 1, 3);
        time = p->Personnel.food_take_time.At(level - 1);
    }
    for (auto& c : counters) c->SetTakeTime(time);
}

void Client_Article_Manager::ReloadSideDishImages() {
    const int count = level.SideDishMachineCount();
    for (int n = 0; n < count; ++n) {
        // Each place keeps its pictures by kind, and a kind without a machine shifts the indices.
        const int kind = level.SideDishMachineKind(n);
        const int machineLevel = level.DeviceLevel('i', n);
        for (auto& place : places) place->LoadSideDishImage(kind, machineLevel);
    }
}

void Client_Article_Manager::RouteWaiter(Staff& w) {
    TBody& body = w.body;
    const float x0 = w.x, y0 = w.y;
    const float x1 = body.pathX.empty() ? x0 : body.pathX.back();
    const float y1 = body.pathY.empty() ? y0 : body.pathY.back();
    if (x0 == x1 && y0 == y1) {
        w.frontLook = true;
        return;
    }
    const bool left = x0 < x1 - 40, right = x0 > x1 + 40;
    const int horizontal = left ? 0 : right ? 1 : 2;
    const int vertical = y0 < y1 - 10 ? 0 : y0 > y1 + 10 ? 1 : 2;
    struct Row {
        char letter; // '?' picks 'O' or 'o' by the side
        int rs, re, codeOut, codeIn;
    };
    static const Row table[3][3] = {
        {{'O', 2, 4, 12, 16}, {'o', 1, 5, 12, 16}, {'?', 0, 3, 12, 16}},
        {{'O', 5, 1, 16, 12}, {'o', 4, 2, 16, 12}, {'?', 3, 0, 16, 12}},
        {{'O', 5, 4, 16, 16}, {'o', 4, 5, 16, 16}, {'d', 3, 3, 16, 16}},
    };
    const Row& row = table[vertical][horizontal];
    const Offset rs = routeOffsets[row.rs], re = routeOffsets[row.re];
    body.pathX.clear(), body.pathY.clear();
    body.doorPathX.clear(), body.doorPathY.clear(), body.doorCodes.clear(), body.doorLegLengths.clear();
    body.doorPathX.push_back(x0 + rs.dx), body.doorPathY.push_back(y0 + rs.dy);
    body.doorPathX.push_back(x1), body.doorPathY.push_back(y1);
    body.doorCodes.push_back(row.codeOut), body.doorCodes.push_back(row.codeIn);
    body.doorLegLengths.push_back(std::hypot(rs.dx, rs.dy)), body.doorLegLengths.push_back(std::hypot(re.dx, re.dy));
    body.pathX.push_back(x1 + re.dx), body.pathY.push_back(y1 + re.dy);
    body.doorMode = true;
    body.doorLetter = row.letter == '?' ? (x0 < x1 ? 'O' : 'o') : row.letter;
}

Staff_manager* Client_Article_Manager::StaffManager() {
    if (staffManager) return staffManager;
    return level.GetStaffManager();
}

PlaceClient* Client_Article_Manager::ClientAt(int index) {
    if (index < 0) return nullptr;
    if (clientLookup) return clientLookup(index);
    return level.PlaceClientAt(index);
}
