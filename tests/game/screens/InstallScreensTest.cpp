#include <gtest/gtest.h>

#include <memory>

#include "game/play/ScreenFactory.h"
#include "game/screens/InstallScreens.h"
#include "game/screens/MainMenu.h"
#include "game/screens/Map.h"
#include "game/screens/Options.h"
#include "tests/game/screens/MenuTestApp.h"

namespace {

// Every program's one start-up call: after it the shell makes the main menu and
// the level the world map (with the story's end as asked) and the options screen.
TEST(InstallScreens, HandsTheShellAndTheLevelTheGamesScreens) {
    MenuTest::MenuFixture f;
    ASSERT_FALSE(f.app.mainMenuFactory);
    GameScreens::InstallScreens(f.app);
    ASSERT_TRUE(f.app.mainMenuFactory);
    std::unique_ptr<Kivo::Widget> menu = f.app.mainMenuFactory();
    EXPECT_NE(dynamic_cast<GameScreens::MainMenu*>(menu.get()), nullptr);
    for (bool complete : {false, true}) {
        std::unique_ptr<Kivo::Widget> map(ScreenFactory::MakeMap(complete));
        const auto* made = dynamic_cast<GameScreens::Map*>(map.get());
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->storyComplete, complete);
    }
    std::unique_ptr<Kivo::Widget> options(ScreenFactory::MakeOptions());
    EXPECT_NE(dynamic_cast<GameScreens::Options*>(options.get()), nullptr);
    ScreenFactory::Install({});
}

} // namespace
