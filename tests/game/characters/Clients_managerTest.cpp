#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>

#include "engine/foundation/MersenneTwister.h"
#include "game/characters/Client.h"
#include "game/characters/Clients_manager.h"
#include "game/characters/SpreadsheetRows.h"
#include "game/devices/PlaceClient.h"
#include "game/shell/SoundIds.h"
#include "tests/game/characters/FakeCharactersHost.h"

namespace {

namespace fs = std::filesystem;
using Rows = std::vector<std::vector<std::string>>;

// A spreadsheet file of the given rows (the first the header); "" is an empty cell.
std::string Sheet(const Rows& rows) {
    std::string xml = "<?xml version=\"1.0\"?>\n<Workbook>\n<ss:Worksheet ss:Name=\"S\">\n<Table>\n";
    for (const auto& row : rows) {
        xml += "<Row>";
        for (const auto& cell : row)
            xml += cell.empty() ? "<Cell/>" : "<Cell><Data ss:Type=\"String\">" + cell + "</Data></Cell>";
        xml += "</Row>\n";
    }
    return xml + "</Table>\n</ss:Worksheet>\n</Workbook>\n";
}

struct Folder {
    fs::path root;
    Folder() {
        root = fs::temp_directory_path() /
               ("clients_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(root);
        fs::create_directories(root / "data/properties");
    }
    ~Folder() { fs::remove_all(root); }
    std::string Write(const std::string& name, const std::string& text) {
        std::ofstream(root / "data/properties" / name) << text;
        return (root / "data/properties" / name).string();
    }
    std::string Root() const { return root.string() + "/"; }
};

struct SheetCase {
    const char* name;
    Rows rows;
    std::vector<std::string> appended, overwritten;
};

TEST(SpreadsheetRowsTest, LevelRowsUnderBothPolicies) {
    const SheetCase cases[] = {
        {"consecutive", {{"Level", "a"}, {"2", "x"}, {"3", "1", "2", "3"}, {"3", "4", "5"}, {"4", "y"}},
         {"1", "2", "3", "4", "5"}, {"4", "5", "3"}},
        {"no row", {{"Level"}, {"1", "5"}, {"2", "6"}}, {}, {}},
        {"numeric header", {{"3", "9", "9"}, {"3", "7"}}, {"7"}, {"7"}},
        {"rows before and after", {{"L"}, {"1", "a"}, {"3", "b", "", "c"}, {"5", "d"}, {"3", "e"}}, {"b", "c"}, {"b", "c"}},
    };
    for (const SheetCase& k : cases) {
        Folder folder;
        const std::string path = folder.Write("sheet.xml", Sheet(k.rows));
        const Rows rows = SpreadsheetRows::ReadLevelRows(path, 3);
        EXPECT_EQ(SpreadsheetRows::Combine(rows, SpreadsheetRows::Policy::Append), k.appended) << k.name;
        EXPECT_EQ(SpreadsheetRows::Combine(rows, SpreadsheetRows::Policy::Overwrite), k.overwritten) << k.name;
        // Unchanged for an hour, the file reads the same each time; rewritten, as it now is.
        const auto anHourBack = fs::file_time_type::clock::now() - std::chrono::hours(1);
        fs::last_write_time(path, anHourBack);
        for (int again = 0; again < 2; ++again) EXPECT_EQ(SpreadsheetRows::ReadLevelRows(path, 3), rows) << k.name;
        folder.Write("sheet.xml", Sheet({{"L"}, {"3", "new"}}));
        fs::last_write_time(path, anHourBack);
        EXPECT_EQ(SpreadsheetRows::ReadLevelRows(path, 3), (Rows{{"new"}})) << k.name;
    }
    EXPECT_TRUE(SpreadsheetRows::ReadLevelRows("/nonexistent/sheet.xml", 3).empty());
}

struct Rig {
    Folder folder;
    FakeCharactersHost host;
    Clients_manager manager{host};
    Rig() {
        AddClientType(host.params);
        host.params.Settings.Clients.rand = 1;
        host.params.Settings.Clients.voices_num = 2;
        host.params.dataRoot = folder.Root();
        ClientVoices::ResetAll();
        Kivo::SeedRandom(3);
    }
    // Runs the manager up to the level clock `until`, noting the clock of every arrival.
    std::vector<int> ArrivalsUntil(int until) {
        std::vector<int> at;
        for (; host.clock <= until; ++host.clock) {
            const size_t before = manager.clients.size();
            manager.Update();
            if (manager.clients.size() > before) at.push_back(host.clock);
        }
        return at;
    }
};

TEST(ClientsManager, StoryArrivalsWrapFromTheLastArrival) {
    Rig rig;
    rig.folder.Write("clients.xml", Sheet({{"Level", "Times"}, {"1", "5", "12", "20"}}));
    rig.folder.Write("orders.xml", Sheet({{"Level"}, {"1", "1", "2"}}));
    rig.manager.Init();
    EXPECT_EQ(rig.manager.orders, (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(rig.ArrivalsUntil(4100), (std::vector<int>{500, 1200, 2000, 2500, 3200, 4000}));
}

TEST(ClientsManager, SurvivalRepeatsTheLastIntervalAndShortensPatience) {
    Rig rig;
    rig.host.mode = 1;
    rig.host.difficulty = 0;
    rig.folder.Write("clients_survival.xml", Sheet({{"Level"}, {"1", "5", "12", "20"}}));
    rig.folder.Write("levels_survival.xml",
                     "<Levels_survival><Clients client_index_limit=\"2\" smile_delta_time=\"50\" "
                     "smile_time_min=\"120\"/></Levels_survival>");
    rig.manager.Init();
    EXPECT_EQ(rig.ArrivalsUntil(6000), (std::vector<int>{500, 1200, 2000, 4000, 6000}));
    std::vector<int> intervals;
    for (auto& c : rig.manager.clients) intervals.push_back(c->heartInterval);
    EXPECT_EQ(intervals, (std::vector<int>{300, 250, 250, 200, 200}));
    for (int i = 0; i < 6; ++i) rig.manager.SpawnClient();
    EXPECT_EQ(rig.manager.clients.back()->heartInterval, 120);
}

TEST(ClientsManager, NoArrivalRowMeansNoClients) {
    Rig rig;
    rig.folder.Write("clients.xml", Sheet({{"Level"}, {"2", "5"}}));
    rig.manager.Init();
    EXPECT_TRUE(rig.manager.arrivals.empty());
    EXPECT_TRUE(rig.ArrivalsUntil(3000).empty());
}

TEST(ClientsManager, AnArrivalDuringADoorWaiterIsLost) {
    Rig rig;
    rig.folder.Write("clients.xml", Sheet({{"Level"}, {"1", "5", "12", "20"}}));
    rig.manager.Init();
    rig.host.waiting = true;
    EXPECT_TRUE(rig.ArrivalsUntil(1000).empty());
    rig.host.waiting = false;
    EXPECT_EQ(rig.ArrivalsUntil(2000), (std::vector<int>{1200, 2000}));
}

// A client place knows a client by its index in the list; the view it gets reads
// and writes the client itself, and stays the same view for the same client.
TEST(ClientsManager, APlaceSeesTheClientAtItsIndex) {
    Rig rig;
    Client& first = *rig.manager.SpawnClient();
    Client& second = *rig.manager.SpawnClient();
    first.state = 'f', first.patience = 2;
    second.state = 'j', second.patience = 3;
    PlaceClient* seenFirst = rig.manager.PlaceClientAt(0);
    PlaceClient* seenSecond = rig.manager.PlaceClientAt(1);
    ASSERT_NE(seenFirst, nullptr);
    ASSERT_NE(seenSecond, nullptr);
    EXPECT_EQ(&seenFirst->Body(), static_cast<TBody*>(&first));
    EXPECT_EQ(seenFirst->State(), 'f');
    EXPECT_EQ(seenSecond->Patience(), 3);
    seenSecond->SetPayment(45);
    EXPECT_EQ(second.pendingPrice, 45);
    EXPECT_EQ(rig.manager.PlaceClientAt(0), seenFirst);
    EXPECT_EQ(rig.manager.PlaceClientAt(2), nullptr);
    EXPECT_EQ(rig.manager.PlaceClientAt(-1), nullptr);
}

TEST(ClientsManager, AtMostVoicesNumVoicesPlay) {
    Rig rig;
    rig.manager.Init();
    rig.manager.PlayClientVoice(1);
    rig.host.playing[1] = true;
    rig.manager.PlayClientVoice(2);
    rig.host.playing[2] = true;
    rig.manager.PlayClientVoice(3);
    EXPECT_EQ(rig.host.voicesPlayed, (std::vector<int>{1, 2}));
    rig.host.playing.erase(1);
    rig.manager.Update(); // the finished voice leaves the list
    rig.manager.PlayClientVoice(4);
    EXPECT_EQ(rig.host.voicesPlayed, (std::vector<int>{1, 2, 4}));
}

TEST(ClientsManager, TheBlinkRunsFourPhasesOfThirtyTicks) {
    Rig rig;
    rig.manager.Init();
    rig.manager.StartBlink();
    std::string phases;
    for (int t = 1; t <= 200; ++t) {
        rig.manager.Update();
        phases += rig.manager.blinkPhase ? '1' : '0';
    }
    const std::string expected =
        std::string(30, '1') + std::string(30, '0') + std::string(30, '1') + std::string(30, '0') +
        std::string(30, '1') + std::string(50, '0');
    EXPECT_EQ(phases, expected);
    EXPECT_FALSE(rig.manager.blinkActive);
}

TEST(ClientsManager, TheBlinkReappliesTheHeartIntervalForTheComfortSeen) {
    Rig rig;
    rig.host.params.Heart.Delta.Clear();
    ParamList<int> deltas;
    for (int v : {100, 200, 300, 400}) deltas.Append(v);
    rig.host.params.Heart.Delta.Append(deltas);
    rig.manager.Init();
    Client& c = *rig.manager.SpawnClient();
    EXPECT_EQ(c.heartInterval, 100);
    rig.host.comfort = 2;
    rig.manager.StartBlink();
    rig.manager.Update(); // the phase turns at the end of this tick
    EXPECT_EQ(c.heartInterval, 100);
    rig.manager.Update();
    EXPECT_EQ(c.heartInterval, 300);
}

TEST(ClientsManager, TheInTurnCycleRunsOverTheTypesAllowed) {
    struct Case {
        std::vector<int> skipped;
        std::vector<int> types;
    };
    const Case cases[] = {{{}, {0, 1, 2, 3, 4, 0, 1}}, {{2}, {0, 1, 3, 4, 0, 1, 3}}, {{0, 1, 2, 3, 4}, {}}};
    for (const Case& k : cases) {
        Rig rig;
        for (int i = 0; i < 4; ++i) AddClientType(rig.host.params);
        rig.host.params.Stages.Clear();
        for (int n = 0; n < 5; ++n) {
            const bool skipped = std::find(k.skipped.begin(), k.skipped.end(), n) != k.skipped.end();
            ParamList<std::string> stages;
            for (int st = 0; st < 8; ++st) stages.Append(skipped ? "-" : "s1");
            rig.host.params.Stages.Append(stages);
        }
        rig.host.params.Settings.Clients.rand = -10;
        std::vector<int> types;
        for (int i = 0; i < 7; ++i)
            if (Client* c = rig.manager.SpawnClient()) types.push_back(c->type);
        EXPECT_EQ(types, k.types);
    }
}

TEST(ClientsManager, RandOutsideTheTypesActsAsARandomAllowedType) {
    Rig rig;
    AddClientType(rig.host.params);
    rig.host.params.Settings.Clients.rand = 7; // only two types
    for (int i = 0; i < 10; ++i) {
        Client* c = rig.manager.SpawnClient();
        ASSERT_NE(c, nullptr);
        EXPECT_TRUE(c->type == 0 || c->type == 1);
    }
    rig.host.params.Settings.Clients.rand = 2;
    EXPECT_EQ(rig.manager.SpawnClient()->type, 1);
}

TEST(ClientsManager, ActiveClientsAndDrawList) {
    Rig rig;
    rig.manager.Init();
    Client& street = *rig.manager.SpawnClient();
    Client& seated = *rig.manager.SpawnClient();
    Client& gone = *rig.manager.SpawnClient();
    (void)street;
    seated.state = 't', seated.eating = true, seated.moving = true;
    gone.state = 'D';
    rig.manager.Update();
    EXPECT_EQ(rig.manager.GetActiveClientCount(), 1);
    std::vector<Object*> list;
    rig.manager.CollectDrawables(list);
    EXPECT_EQ(list.size(), 2u);
}

// The first tutorial's guest waits without patience while the tutorial runs; a
// skipped tutorial leaves it an ordinary guest whose three hearts of 300 ticks
// run out (300, then 299 twice, from the counter's restart at 1), so it leaves
// unserved and the closed day can end.
TEST(ClientsManager, TheFirstTutorialsGuestLeavesOnceTheTutorialIsSkipped) {
    Rig rig;
    rig.host.tutorial = 1;
    rig.manager.Init();
    ASSERT_EQ(rig.manager.clients.size(), 1u);
    Client& guest = *rig.manager.clients[0];
    EXPECT_EQ(guest.state, 'f');
    rig.host.closed = true; // a day without tasks closes on its first tick
    auto tick = [&rig] {
        ++rig.host.updateCount;
        rig.manager.Update();
        rig.manager.UpdateF(1.0f);
    };
    for (int t = 0; t < 3000; ++t) tick();
    EXPECT_EQ(guest.state, 'f');
    EXPECT_TRUE(guest.registered);
    EXPECT_FALSE(guest.thinking);
    EXPECT_EQ(guest.patience, 0);
    EXPECT_EQ(rig.manager.GetActiveClientCount(), 1);

    rig.host.tutorial = 0; // skipped: the level's tutorial flag is clear
    int ticks = 0;
    while (guest.state == 'f' && ticks < 5000) tick(), ++ticks;
    EXPECT_EQ(ticks, 898);
    EXPECT_EQ(guest.state, 'l');
    for (int t = 0; t < 5000 && guest.state != 'D'; ++t) tick();
    EXPECT_EQ(guest.state, 'D');
    tick();
    EXPECT_EQ(rig.manager.GetActiveClientCount(), 0);
    const auto& log = rig.host.log;
    EXPECT_NE(std::find(log.begin(), log.end(), "smiles-0"), log.end()); // left unserved
}

} // namespace
