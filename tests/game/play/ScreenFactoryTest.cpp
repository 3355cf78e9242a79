#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/widgets/Widget.h"
#include "game/play/LevelFactory.h"
#include "game/play/ScreenFactory.h"
#include "tests/game/play/FakeLevel.h"

namespace {

// Makers that note what they were asked for; uninstalled again at the end.
struct Installed {
    Installed() {
        ScreenFactory makers;
        makers.map = [this](bool complete) -> Kivo::Widget* {
            asked.push_back(complete ? "map complete" : "map");
            return new Kivo::Widget();
        };
        makers.options = [this]() -> Kivo::Widget* {
            asked.push_back("options");
            return new Kivo::Widget();
        };
        ScreenFactory::Install(std::move(makers));
    }
    ~Installed() { ScreenFactory::Install({}); }
    std::vector<std::string> asked;
};

TEST(ScreenFactory, TheGamesFactoryAndTheLevelMakeTheInstalledScreens) {
    Installed installed;
    GameLevelFactory factory;
    std::unique_ptr<Kivo::Widget> map(factory.MakeMap(true));
    std::unique_ptr<Kivo::Widget> plain(factory.MakeMap(false));
    PlayTest::LevelFixture level;
    TGame& game = level.Start();
    std::unique_ptr<Kivo::Widget> options(game.MakeScreen("Options"));
    EXPECT_EQ(game.MakeScreen("Credits"), nullptr); // the level opens no other screen by name
    EXPECT_NE(map, nullptr);
    EXPECT_NE(options, nullptr);
    EXPECT_EQ(installed.asked, (std::vector<std::string>{"map complete", "map", "options"}));
}

// A program that forgot the start-up call is told what is missing, and fails.
TEST(ScreenFactoryDeathTest, AMissingScreenEndsTheGameNamingIt) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ScreenFactory::Install({});
    const char* hint = "the program must call GameScreens::InstallScreens at start-up";
    EXPECT_EXIT(ScreenFactory::MakeMap(false), testing::ExitedWithCode(1),
                std::string("No world map screen was installed: ") + hint);
    EXPECT_EXIT(ScreenFactory::MakeOptions(), testing::ExitedWithCode(1), std::string("No options screen was installed: ") + hint);
}

} // namespace
