#pragma once

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/characters/CharactersHost.h"
#include "game/data/TXML_params.h"
#include "tests/game/devices/FakeDeviceHost.h"

// The level as the clients, passers-by and bonuses see it, for tests: a small
// restaurant of three client places of three slots, four tables, stoves 0-2,
// food-upgrade machines 0-2 and side-dish machines of kinds 0-4 (each
// switchable), a level clock and a log of money, smiles, sounds and draw-list
// calls. The seats, the tables and the carried things answer as the level's
// own devices do; what the level does elsewhere is only logged.
class FakeCharactersHost : public DeviceHostFake<CharactersHost> {
public:
    struct SeatSet {
        std::vector<float> px, py;
        std::vector<int> client;
        int occupied = 0;
    };

    FakeCharactersHost() {
        for (int p = 0; p < 3; ++p) places.push_back(Seats3(200.0f + 100.0f * float(p), 300.0f));
        for (int t = 0; t < 4; ++t) tables.push_back(Seats3(100.0f + 150.0f * float(t), 450.0f));
        for (int n = 0; n < 10; ++n) stoves[n] = n < 3;
        for (int n = 0; n < 3; ++n) upgrades[n] = true;
        for (int k = 0; k < 5; ++k) sideKinds.push_back(k), sidePresent.push_back(true);
    }

    static SeatSet Seats3(float x, float y) {
        SeatSet s;
        for (int i = 0; i < 3; ++i) s.px.push_back(x), s.py.push_back(y + 20.0f * float(i)), s.client.push_back(-1);
        return s;
    }
    // Null for a place or table the restaurant does not have.
    SeatSet* Of(Seats seats, int n) {
        std::vector<SeatSet>& set = seats == Seats::Place ? places : tables;
        return n >= 0 && size_t(n) < set.size() ? &set[size_t(n)] : nullptr;
    }
    // Every slot of every client place taken: no place is free.
    void FillPlaces() {
        for (SeatSet& place : places) place.occupied = int(place.px.size());
    }

    TXML_params& Params() override { return params; }
    float DoorX() override { return doorX; }
    float DoorY() override { return doorY; }
    float ExitX() override { return exitX; }
    float ExitY() override { return exitY; }
    float ExitLineY() override { return 133.0f; }
    bool IsClientWaiting() override { return waiting; }
    void SetClientWaiting(bool w) override { waiting = w; }
    bool IsClosed() override { return closed; }
    bool IsFinished() override { return finished; }
    void CountServedClient() override { ++served; }
    int AttractLevel() override { return attract; }
    int Clock() override { return clock; }
    int Mode() override { return mode; }
    int PlayLevel() override { return level; }
    void NextTutorialStep() override { ++tutorialStep; }
    void ResortDrawLists() override { ++resorts; }
    void AddSmiles(int n) override { log.push_back("smiles+" + std::to_string(n)); }
    void LoseSmiles(int n) override { log.push_back("smiles-" + std::to_string(n)); }
    void PlaySound(const std::string& name) override { log.push_back("sound " + name); }
    void PlaySoundId(int id) override { voicesPlayed.push_back(id); }
    bool IsSoundPlaying(int id) override { return playing.count(id) > 0; }
    Kivo::SharedImageRef GetImage(const std::string& path) override {
        auto it = images.find(path);
        return it == images.end() ? Kivo::SharedImageRef() : Kivo::SharedImageRef(it->second.get());
    }
    void AddImage(const std::string& path, std::unique_ptr<Kivo::Image> image) {
        images[path] = std::make_unique<Kivo::SharedImage>();
        images[path]->mImage = std::move(image);
    }
    int PickClientType() override { return clientType; }
    int PickOrderItemForTask(int kind) override { return kind == 0 ? taskBurger : taskSide; }
    GamePlay::Profile& GetProfile() override { return *profile; }
    void ShowSystemCursor(bool show) override { log.push_back(show ? "cursor on" : "cursor off"); }
    void SetCoffeeBoost(bool on) override { log.push_back(on ? "boost on" : "boost off"); }
    PasserSpawner* Passers() override { return passers; }
    // Only a burger takes sauce.
    void SetHandObjectSauced(int id) override {
        auto it = hands.find(id);
        if (it != hands.end() && it->second.kind == 'f' && it->second.item >= 0 && it->second.item < 10) it->second.sauced = true;
    }
    int GetHandObjectItem(int id) override { return hands.count(id) ? hands[id].item : -1; }
    std::vector<int> GetHandObjectLayers(int id) override { return hands.count(id) ? hands[id].layers : std::vector<int>{}; }
    bool IsHandObjectSauced(int id) override { return hands.count(id) && hands[id].sauced; }
    bool IsStovePresent(int n) override { return n >= 0 && n < 10 && stoves[n]; }
    bool IsFoodUpgradePresent(int n) override { return n >= 0 && n < 3 && upgrades[n]; }
    bool IsSideDishMachinePresent(int n) override { return n >= 0 && size_t(n) < sidePresent.size() && sidePresent[size_t(n)]; }
    // The machine of the code's kind answers; none makes it: 0.
    int SideDishLevelFor(int code) override {
        if (sideLevel.count(code)) return sideLevel[code];
        return code >= 10 && std::find(sideKinds.begin(), sideKinds.end(), (code - 10) / 3) != sideKinds.end() ? 1 : 0;
    }
    void RequestInteriorRefresh() override { ++interiorRefreshes; }
    bool IsBonusActive(int kind) override { return kind == 1 && musicActive; }
    int GiveCandy() override { return candyValue; }

    // The first client place with no slot taken.
    int FindFreePlace() override {
        for (size_t p = 0; p < places.size(); ++p)
            if (places[p].occupied == 0) return int(p);
        return -1;
    }
    int SlotCount(Seats seats, int n) override { return Of(seats, n) ? int(Of(seats, n)->px.size()) : 0; }
    // A slot the restaurant does not have is the door.
    void SlotPoint(Seats seats, int n, int slot, float& x, float& y) override {
        SeatSet* s = Of(seats, n);
        if (s && slot >= 0 && size_t(slot) < s->px.size()) {
            x = s->px[size_t(slot)], y = s->py[size_t(slot)];
            return;
        }
        x = doorX, y = doorY;
    }
    int SlotClient(Seats seats, int n, int slot) override {
        SeatSet* s = Of(seats, n);
        return s && slot >= 0 && size_t(slot) < s->client.size() ? s->client[size_t(slot)] : -1;
    }
    void SetSlotClient(Seats seats, int n, int slot, int client) override {
        SeatSet* s = Of(seats, n);
        if (s && slot >= 0 && size_t(slot) < s->client.size()) s->client[size_t(slot)] = client;
    }
    int OccupiedSlots(Seats seats, int n) override { return Of(seats, n) ? Of(seats, n)->occupied : 0; }
    void TakeSlot(Seats seats, int n) override {
        if (SeatSet* s = Of(seats, n)) s->occupied = std::min(s->occupied + 1, int(s->px.size()));
    }
    void ReleaseSlot(Seats seats, int n) override {
        if (SeatSet* s = Of(seats, n)) s->occupied = std::max(s->occupied - 1, 0);
    }
    void SetPlaceClient(int place, int client) override {
        if (Of(Seats::Place, place)) placeClient[size_t(place)] = client;
    }
    void SetPlaceOrder(int place, int burger, const std::vector<int>& layers) override {
        if (!Of(Seats::Place, place)) return;
        placeBurger[size_t(place)] = burger;
        placeLayers[size_t(place)] = layers;
    }
    void AppendPlaceSide(int place, int code) override {
        if (Of(Seats::Place, place)) placeSides[size_t(place)].push_back(code);
    }
    int PlaceThinkTime(int place) override { return Of(Seats::Place, place) ? placeThinkTime : 0; }
    void ClearPlaceThinking(int place) override { log.push_back("thinking over " + std::to_string(place)); }
    void ReleasePlaceClient(int place) override {
        if (!Of(Seats::Place, place)) return;
        placeClient[size_t(place)] = -1;
        ReleaseSlot(Seats::Place, place);
    }
    void ClearPlaceOrder(int place) override {
        if (!Of(Seats::Place, place)) return;
        placeBurger[size_t(place)] = -1;
        placeLayers[size_t(place)].clear();
        placeSides[size_t(place)].clear();
        ReleasePlaceClient(place);
    }
    int FindFreeTable() override {
        for (int t = 0; t < 4; ++t)
            if (tableFree[t]) return t;
        return -1;
    }
    void TablePosition(int table, float& x, float& y) override { x = 100.0f + 150.0f * float(table), y = 450.0f; }
    // The client sits on the chair of its side: 3 for side 2, else 1.
    void TakeTable(int table, int side) override {
        if (table < 0 || table >= 4) return;
        tableFree[table] = false, tableSide[table] = side == 2 ? 3 : 1;
    }
    void ShowTableFood(int table, int side, const Kivo::SharedImageRef&, int, int, int, float, float, float, float,
                       float) override {
        if (table < 0 || table >= 4) return;
        foodShown[table] = true, halfEaten[table] = false;
        log.push_back("food on table " + std::to_string(table) + " side " + std::to_string(side));
    }
    bool IsTableFoodShown(int table) override { return table >= 0 && table < 4 && foodShown[table]; }
    // The restaurant's tables leave no tips.
    void ClearTableTip(int) override {}
    void ShowTableHalfEaten(int table) override {
        if (table >= 0 && table < 4) halfEaten[table] = true;
    }
    void FreeTable(int table) override {
        if (table < 0 || table >= 4) return;
        tableFree[table] = true;
        foodShown[table] = false, halfEaten[table] = false;
        ReleaseSlot(Seats::Table, table);
        log.push_back("table free " + std::to_string(table));
    }

    TXML_params params;
    float doorX = 450, doorY = 127, exitX = 500, exitY = 127;
    bool waiting = false, closed = false, finished = false;
    int served = 0, attract = 0, clock = 0, mode = 0, level = 1;
    int resorts = 0, interiorRefreshes = 0;
    std::vector<int> voicesPlayed;
    std::map<int, bool> playing;
    std::map<std::string, std::unique_ptr<Kivo::SharedImage>> images;
    int taskBurger = -1, taskSide = -1;
    int clientType = 0;
    GamePlay::Profile* profile = nullptr;
    PasserSpawner* passers = nullptr;
    bool stoves[10] = {};
    bool upgrades[3] = {};
    std::vector<bool> sidePresent;
    std::map<int, int> sideLevel;
    bool musicActive = false;
    int candyValue = 0;
    std::vector<SeatSet> places, tables;
    int placeClient[3] = {-1, -1, -1};
    int placeBurger[3] = {-1, -1, -1};
    std::vector<int> placeLayers[3];
    std::vector<int> placeSides[3];
    int placeThinkTime = 0;
    bool tableFree[4] = {true, true, true, true};
    int tableSide[4] = {-1, -1, -1, -1};
    bool foodShown[4] = {};
    bool halfEaten[4] = {};
};

// One client type with round numbers: speed 1, hearts 3 of 300 ticks at every
// comfort level, think and eat times fixed, every stage allowed.
inline void AddClientType(TXML_params& p, int hungry = 50, int delta = 300) {
    p.Clients.Num += 1;
    p.Move.Speed.Append(1.0f);
    p.Scale.Hungry_value.Append(hungry);
    p.Heart.Num.Append(3);
    ParamList<int> deltas;
    for (int i = 0; i < 4; ++i) deltas.Append(delta);
    p.Heart.Delta.Append(deltas);
    p.EatingTime.Min.Append(100), p.EatingTime.Max.Append(100);
    p.ThinkTime.Min.Append(50), p.ThinkTime.Max.Append(50);
    p.Stand_anim.freeze_delay.Append(2);
    ParamList<std::string> stages;
    for (int s = 0; s < 8; ++s) stages.Append("s1");
    p.Stages.Append(stages);
    ParamList<IntPair> feet;
    for (int t = 0; t < 4; ++t) feet.Append(IntPair{10, -5});
    p.Table.foot_1.Append(feet), p.Table.foot_3.Append(feet);
    p.Table.hand_1.Append(feet), p.Table.hand_3.Append(feet);
    // Every look: two cels in a row, each shown for one update, a 4 x 4 box.
    for (ClientAnimLists* lists :
         {&p.stand, &p.stand_tray, static_cast<ClientAnimLists*>(&p.stand_thinking), &p.walk_S, &p.walk_N, &p.walk_E,
          &p.walk_W, &p.fury, &p.middle, &p.joy, &p.dance, &p.eating_1, &p.eating_3}) {
        lists->row.Append(1), lists->col.Append(2), lists->delay.Append(0);
        lists->rect.Append(Kivo::Rect(0, 0, 4, 4));
        lists->img.Append("look");
    }
    p.stand.img.Set(p.stand.img.Size() - 1, "stand");
    p.stand_thinking.freeze_frame.Append(1);
    p.Smiles.Append(IntPair{0, -30});
}
