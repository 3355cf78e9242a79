// orderdump -mode=story|survival|relax -level=N [-stoves=0,1] [-layers=0,2]
//           [-sides=0,3] [-seed=S] [-count=N] [-data=DIR]
// Reads the level's arrival and order lists with the game's own reader and
// prints, for the first N clients, the level clock tick of each arrival (with
// the mode's wrap rules) and the order the client builds against the devices
// given: stove numbers, food-upgrade layers and side-dish machine kinds owned.
// A line "order K: burgers ... layers ... sides ..." follows every arrival.

#include <cstdio>
#include <filesystem>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "engine/foundation/MersenneTwister.h"
#include "game/characters/CharactersHost.h"
#include "game/characters/Client.h"
#include "game/characters/Clients_manager.h"
#include "game/data/Levels_Manager.h"
#include "game/data/Profile.h"
#include "game/data/TXML_params.h"
#include "tools/support/GameFolder.h"
#include "tools/support/ToolOptions.h"

namespace {

// The level as far as arrivals and orders need it: a clock, the devices owned
// and nothing else (no places, tables, sounds or pictures).
class DumpHost : public CharactersHost {
public:
    TXML_params params;
    int mode = 0, level = 1, clock = 0;
    std::vector<int> stoves, layers, sides;
    GamePlay::Profile profile;

    static bool In(const std::vector<int>& list, int n) {
        for (int v : list)
            if (v == n) return true;
        return false;
    }
    void SortBodiesByDepth() override {}
    TXML_params& Params() override { return params; }
    float DoorX() override { return 0; }
    float DoorY() override { return 0; }
    float ExitX() override { return 0; }
    float ExitY() override { return 0; }
    float ExitLineY() override { return 133; }
    bool IsClientWaiting() override { return false; }
    void SetClientWaiting(bool) override {}
    bool IsClosed() override { return false; }
    bool IsFinished() override { return false; }
    void CountServedClient() override {}
    int AttractLevel() override { return 0; }
    int UpdateCount() override { return 0; }
    int Clock() override { return clock; }
    int Mode() override { return mode; }
    int SurvivalDifficulty() override { return level - 1; }
    int PlayLevel() override { return level; }
    int Stage() override {
        Levels_Manager::GetInstance().SetMode(mode);
        return Levels_Manager::GetInstance().GetStageOfLevel(level);
    }
    bool IsTutorialActive() const override { return false; }
    int TutorialNumber() override { return -1; }
    int TutorialStep() override { return 0; }
    void NextTutorialStep() override {}
    bool IsUpgradeWindowOpen() override { return false; }
    void ResortDrawLists() override {}
    void AddSmiles(int) override {}
    void LoseSmiles(int) override {}
    void AddMoney(int) override {}
    void PlaySound(const std::string&) override {}
    void PlaySoundId(int) override {}
    bool IsSoundPlaying(int) override { return false; }
    ParticleManager* Particles() override { return nullptr; }
    Kivo::SharedImageRef GetImage(const std::string&) override { return {}; }
    int PickClientType() override { return 0; }
    int PickOrderItemForTask(int) override { return -1; }
    GamePlay::Profile& GetProfile() override { return profile; }
    void ShowSystemCursor(bool) override {}
    void WriteConsole(const std::string&) override {}
    void OpenTutorialWindow(int) override {}
    void SetCoffeeBoost(bool) override {}
    Clients_manager* Clients() override { return nullptr; }
    PasserSpawner* Passers() override { return nullptr; }
    int HeldHandId() override { return -1; }
    void SetHeldHandId(int) override {}
    void SetHandObjectSauced(int) override {}
    int GetHandObjectItem(int) override { return -1; }
    std::vector<int> GetHandObjectLayers(int) override { return {}; }
    bool IsHandObjectSauced(int) override { return false; }
    bool IsStovePresent(int n) override { return In(stoves, n); }
    bool IsFoodUpgradePresent(int n) override { return In(layers, n); }
    int SideDishMachineCount() override { return int(sides.size()); }
    bool IsSideDishMachinePresent(int) override { return true; }
    int SideDishMachineKind(int n) override { return sides[size_t(n)]; }
    int SideDishLevelFor(int) override { return 1; }
    int ComfortLevel() override { return 0; }
    void RequestInteriorRefresh() override {}
    bool IsBonusActive(int) override { return false; }
    int GiveCandy() override { return 0; }
    int FindFreePlace() override { return -1; }
    int SlotCount(Seats, int) override { return 0; }
    void SlotPoint(Seats, int, int, float& x, float& y) override { x = y = 0; }
    int SlotClient(Seats, int, int) override { return -1; }
    void SetSlotClient(Seats, int, int, int) override {}
    int OccupiedSlots(Seats, int) override { return 0; }
    void TakeSlot(Seats, int) override {}
    void ReleaseSlot(Seats, int) override {}
    void SetPlaceClient(int, int) override {}
    void SetPlaceOrder(int, int, const std::vector<int>&) override {}
    void AppendPlaceSide(int, int) override {}
    int PlaceThinkTime(int) override { return 0; }
    void ClearPlaceThinking(int) override {}
    void ReleasePlaceClient(int) override {}
    void ClearPlaceOrder(int) override {}
    int FindFreeTable() override { return -1; }
    void TablePosition(int, float& x, float& y) override { x = y = 0; }
    void TakeTable(int, int) override {}
    void ShowTableFood(int, int, const Kivo::SharedImageRef&, int, int, int, float, float, float, float, float) override {}
    bool IsTableFoodShown(int) override { return false; }
    void ClearTableTip(int) override {}
    void ShowTableHalfEaten(int) override {}
    void FreeTable(int) override {}
};

int Usage() {
    std::fprintf(stderr,
                 "usage: orderdump -mode=story|survival|relax -level=N [-stoves=0,1] [-layers=0,2] "
                 "[-sides=0,3] [-seed=S] [-count=N] [-data=DIR]\n");
    return 2;
}

bool ParseInt(const std::string& text, int& out) {
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || v < -1000000 || v > 1000000) return false;
    out = int(v);
    return true;
}

bool ParseList(const std::string& text, std::vector<int>& out) {
    out.clear();
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, ',')) {
        int v = 0;
        if (!ParseInt(item, v) || v < 0 || v > 9) return false;
        out.push_back(v);
    }
    return true;
}

std::string Join(const std::vector<int>& list) {
    std::string text;
    for (size_t i = 0; i < list.size(); ++i) text += (i ? "," : "") + std::to_string(list[i]);
    return text.empty() ? "-" : text;
}

} // namespace

const ToolOptions::Spec kOptions{
    "orderdump",
    "usage: orderdump -mode=story|survival|relax -level=N [-stoves=0,1] [-layers=0,2] [-sides=0,3] [-seed=S] [-count=N] "
    "[-data=DIR]\n",
    {{"-mode", ToolOptions::Option::Text}, {"-level", ToolOptions::Option::Number}, {"-stoves", ToolOptions::Option::NumberList}, {"-layers", ToolOptions::Option::NumberList},
     {"-sides", ToolOptions::Option::NumberList}, {"-seed", ToolOptions::Option::Number}, {"-count", ToolOptions::Option::Number}, {"-data", ToolOptions::Option::Text}},
    0, 0};

int main(int argc, char** argv) {
    ToolOptions::Check(argc, argv, kOptions);
    DumpHost host;
    host.stoves = {0};
    int seed = 1, count = 10;
    bool haveMode = false, haveLevel = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&arg](const char* name) { return arg.substr(std::string(name).size()); };
        if (arg.rfind("-mode=", 0) == 0) {
            const std::string m = value("-mode=");
            if (m == "story") host.mode = 0;
            else if (m == "survival") host.mode = 1;
            else if (m == "relax") host.mode = 2;
            else {
                std::fprintf(stderr, "orderdump: unknown mode %s (story, survival or relax)\n", m.c_str());
                return Usage();
            }
            haveMode = true;
        } else if (arg.rfind("-level=", 0) == 0) {
            if (!ParseInt(value("-level="), host.level)) return Usage();
            haveLevel = true;
        } else if (arg.rfind("-stoves=", 0) == 0) {
            if (!ParseList(value("-stoves="), host.stoves)) return Usage();
        } else if (arg.rfind("-layers=", 0) == 0) {
            if (!ParseList(value("-layers="), host.layers)) return Usage();
        } else if (arg.rfind("-sides=", 0) == 0) {
            if (!ParseList(value("-sides="), host.sides)) return Usage();
        } else if (arg.rfind("-seed=", 0) == 0) {
            if (!ParseInt(value("-seed="), seed)) return Usage();
        } else if (arg.rfind("-count=", 0) == 0) {
            if (!ParseInt(value("-count="), count) || count < 0) {
                std::fprintf(stderr, "orderdump: -count takes a number of orders from 0, not %s\n", value("-count=").c_str());
                return Usage();
            }
        } else if (arg.rfind("-data=", 0) == 0) {
            host.params.dataRoot = value("-data=");
            if (!host.params.dataRoot.empty() && host.params.dataRoot.back() != '/') host.params.dataRoot += '/';
        } else {
            return Usage();
        }
    }
    if (!haveMode || !haveLevel) return Usage();
    std::filesystem::path folder;
    if (!GameFolder::Locate("orderdump", host.params.dataRoot, folder)) return 1;
    host.params.dataRoot = folder.string();
    if (host.params.dataRoot.back() != '/') host.params.dataRoot += '/';
    Kivo::SeedRandom(uint32_t(seed));
    host.params.LoadInGameSettings();
    host.params.Settings.Clients.rand = 1; // the look does not matter here
    if (host.params.Clients.Num < 1) host.params.Clients.Num = 1;

    Clients_manager manager(host);
    manager.LoadLevelLists(host.mode == 1 ? host.level : host.mode == 2 ? 1 : host.level);
    std::printf("level %d: %zu arrivals, %zu orders\n", host.level, manager.arrivals.size(), manager.orders.size());
    if (manager.arrivals.empty()) {
        std::fprintf(stderr, "orderdump: level %d has no arrivals in %s\n", host.level, host.params.dataRoot.c_str());
        return 1;
    }
    // Long enough for every wrap of a long list; the clock of a level stops far earlier.
    for (host.clock = 0; int(manager.clients.size()) < count && host.clock < 100000000; ++host.clock) {
        const size_t before = manager.clients.size();
        manager.CheckArrival();
        if (manager.clients.size() == before) continue;
        Client& c = *manager.clients.back();
        c.place = 0;
        const int orderIndex = manager.GetOrderIndex();
        c.BuildOrder();
        std::printf("client %zu at tick %d\n", manager.clients.size(), host.clock);
        std::printf("order %d \"%s\": burgers %s layers %s sides %s\n", orderIndex,
                    manager.GetOrder(orderIndex).c_str(), Join(c.wantedBurgers).c_str(), Join(c.requiredLayers).c_str(),
                    Join(c.sideItems).c_str());
    }
    return 0;
}
