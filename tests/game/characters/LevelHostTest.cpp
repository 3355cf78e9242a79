#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/characters/Client.h"
#include "game/characters/Clients_manager.h"
#include "game/characters/PasserSpawner.h"
#include "tests/game/play/FakeLevel.h"

namespace {

using PlayTest::LevelFixture;

// The level answers the clients through its own fields: the door from its row,
// the exit 50 px left of it, the waiting flag and the served count.
TEST(LevelAsCharactersHost, TheLevelsFieldsReachTheClients) {
    LevelFixture fixture;
    fixture.params.levelRow.startValueA = 520, fixture.params.levelRow.startValueB = 127;
    TGame& game = fixture.Start();
    CharactersHost& host = game;
    EXPECT_FLOAT_EQ(host.DoorX(), 520.0f);
    EXPECT_FLOAT_EQ(host.ExitX(), 470.0f);
    EXPECT_FLOAT_EQ(host.ExitY(), 127.0f);
    host.SetClientWaiting(true);
    EXPECT_TRUE(game.clientWaiting);
    host.CountServedClient();
    EXPECT_EQ(game.servedClients, 1);
    EXPECT_EQ(host.FindFreePlace(), -1); // no client places until the devices exist
}

TEST(LevelAsCharactersHost, TheGamesFactoryMakesTheRealClientsAndPassers) {
    LevelFixture fixture;
    TGame& game = fixture.Start();
    GameLevelFactory factory;
    std::unique_ptr<ClientsPart> clients = factory.MakeClients(game);
    EXPECT_NE(dynamic_cast<Clients_manager*>(clients.get()), nullptr);
    std::unique_ptr<LevelPart> passers = factory.MakePart(LevelPartKind::Passers, game);
    EXPECT_NE(dynamic_cast<PasserSpawner*>(passers.get()), nullptr);
}

// The fixture's data folder made current for a test's life: the level reads some files
// (its tutorial) from the current folder, as the game runs in its root, and a folder
// holding the shipped data would start level 1's tutorial in place of the arrivals.
class InFolder {
public:
    explicit InFolder(const std::string& folder) : previous(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~InFolder() { std::filesystem::current_path(previous); }
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;

private:
    std::filesystem::path previous;
};

TEST(LevelAsCharactersHost, ClientsArriveByTheLevelsListAndLeaveFromTheDoor) {
    LevelFixture fixture;
    const InFolder inData(fixture.data.Path());
    fixture.data.Write("data/properties/clients.xml",
        "<Workbook><ss:Worksheet><Table><Row><Cell><Data>L</Data></Cell></Row>"
           "<Row><Cell><Data>1</Data></Cell><Cell><Data>2</Data></Cell></Row></Table></ss:Worksheet></Workbook>");
    fixture.params.Clients.Num = 1;
    fixture.params.Stages.Append(ParamList<std::string>());
    fixture.params.Settings.Clients.rand = 1;
    TGame& game = fixture.Start();
    Clients_manager manager(game);
    manager.Init();
    EXPECT_EQ(manager.arrivals, std::vector<int>{2});
    for (game.clock = 0; game.clock <= 200; ++game.clock) manager.Update();
    ASSERT_EQ(manager.clients.size(), 1u);
    Client& c = *manager.clients[0];
    c.pathX.clear(), c.pathY.clear(), c.moving = false;
    c.state = 'e';
    manager.Update();
    EXPECT_EQ(c.state, 'w'); // no place: the client waits at the door
    EXPECT_TRUE(game.clientWaiting);
}

} // namespace
