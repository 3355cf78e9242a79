#include <gtest/gtest.h>

#include <memory>

#include "engine/widgets/ButtonWidget.h"
#include "game/screens/Accounts.h"
#include "game/screens/MainMenu.h"
#include "game/screens/Options.h"
#include "game/data/PlayerList.h"
#include "game/screens/TMainMenu_info.h"
#include "game/shell/Res.h"
#include "tests/game/screens/MenuTestApp.h"
#include "tests/game/shell/ShellLog.h"

namespace {

using MenuTest::MenuFixture;

// A stand-in of the in-game screen host: pops itself with the code it is given.
class FakeGameManager : public Kivo::Widget {
public:
    explicit FakeGameManager(int& alive) : alive(alive) { ++alive; }
    ~FakeGameManager() override { --alive; }
    int& alive;
};

// Game managers alive; they may outlive the menu in the deferred-delete list.
int gManagers = 0;

class TestMenu : public GameScreens::MainMenu {
public:
    Kivo::Widget* CreateGameManager() override { return new FakeGameManager(gManagers); }
};

// A player's file written beside the game's one profile, as a previous run left it.
void WritePlayer(MenuFixture& f, const std::string& name, int music, int sound) {
    GamePlay::Profile player(f.ProfileFolder(), nullptr, "");
    ASSERT_TRUE(player.CreateUser(name));
    player.SetInteger("MUSIC_VOLUME", music);
    player.SetInteger("SOUND_VOLUME", sound);
    ASSERT_TRUE(player.SaveUser());
    GamePlay::PlayerList(f.profile()).Add(name);
}

struct PushedMenu {
    explicit PushedMenu(MenuFixture& f) : listener("app", log) {
        menu = std::make_unique<TestMenu>();
        f.stage().Push("MainMenu", menu.get(), &listener, true, 0);
    }
    ~PushedMenu() { MenuFixture::stage().RemoveAllActors(); }
    ShellTest::CallLog log;
    ShellTest::LoggingListener listener;
    std::unique_ptr<TestMenu> menu;
};

TEST(MainMenuTest, FirstStartOpensTheAccountsScreenAtOnce) {
    MenuFixture f;
    PushedMenu pushed(f);
    EXPECT_EQ(f.Screens(), "MainMenu Accounts");
    EXPECT_EQ(f.log, (MenuTest::Log{"music 9", "sound Button_Click"}));
    EXPECT_EQ(f.profile().GetUserName(), "");
    EXPECT_EQ(f.stage().selectedLevel, -10);
}

TEST(MainMenuTest, TheStoredPlayerIsLoadedWithHisVolumes) {
    MenuFixture f;
    WritePlayer(f, "Bob", 30, 60);
    f.app.registry["Last_User"] = "Bob";
    PushedMenu pushed(f);
    EXPECT_EQ(f.profile().GetUserName(), "Bob");
    EXPECT_DOUBLE_EQ(f.app.GetMusicVolume(), 0.3);
    EXPECT_DOUBLE_EQ(f.app.GetSfxVolume(), 0.6);
    EXPECT_EQ(f.Screens(), "MainMenu");
}

// The greeting: a plain welcome on a first start (the name's line then asks who plays), a first
// welcome to a player who has not finished a story level, a welcome back to one who has (his file
// stores the level he reached).
TEST(MainMenuTest, TheGreetingFitsThePlayer) {
    struct Case {
        const char* player;
        int reached; // 0: no level finished
        const char* id;
    } cases[] = {{"", 0, "IDS_MAIN_MENU_WELCOME_NOBODY"}, {"Bob", 0, "IDS_MAIN_MENU_WELCOME_NEW"}, {"Bob", 3, "IDS_MAIN_MENU_WELCOME"}};
    for (const Case& c : cases) {
        MenuFixture f;
        if (*c.player) {
            WritePlayer(f, c.player, 30, 60);
            if (c.reached) {
                GamePlay::Profile player(f.ProfileFolder(), nullptr, "");
                ASSERT_TRUE(player.LoadUser(c.player));
                player.SetInteger("Level", c.reached);
                ASSERT_TRUE(player.SaveUser());
            }
            f.app.registry["Last_User"] = c.player;
        }
        f.app.SetString("IDS_MAIN_MENU_BTTN_PLAYERS", "Players");
        PushedMenu pushed(f);
        EXPECT_EQ(f.profile().GetUserName(), c.player);
        EXPECT_EQ(GameScreens::MainMenu::WelcomeTextId(), c.id) << c.player << " " << c.reached;
        // Under the greeting the button to the players says what it opens.
        EXPECT_EQ(pushed.menu->buttons[GameScreens::MainMenu::AccountsButton]->label, "Players");
    }
}

TEST(MainMenuTest, AStoredNameWithoutAFileBecomesAListedPlayer) {
    MenuFixture f;
    f.app.registry["Last_User"] = "Cy";
    PushedMenu pushed(f);
    EXPECT_EQ(f.profile().GetUserName(), "Cy");
    EXPECT_TRUE(f.Files().count("Cy.xml"));
    EXPECT_EQ(GamePlay::PlayerList(f.profile()).Names(), std::vector<std::string>{"Cy"});
    EXPECT_DOUBLE_EQ(f.app.GetMusicVolume(), 0.8);
    EXPECT_EQ(f.Screens(), "MainMenu");
}

TEST(MainMenuTest, AnUnreadableFileIsKeptAsideAndThePlayerStartsAfresh) {
    MenuFixture f;
    WritePlayer(f, "Dee", 10, 10);
    { std::ofstream(f.ProfileFolder() + "/Dee.xml") << "<Profile><Integer"; }
    f.app.registry["Last_User"] = "Dee";
    PushedMenu pushed(f);
    EXPECT_EQ(f.profile().GetUserName(), "Dee");
    EXPECT_EQ(f.profile().GetInteger("MUSIC_VOLUME", -1), -1);
    int kept = 0;
    for (const auto& [name, text] : f.Files()) {
        if (name.rfind("Dee.xml.corrupt", 0) == 0) kept += text == "<Profile><Integer";
    }
    EXPECT_EQ(kept, 1);
    GamePlay::Profile again(f.ProfileFolder(), nullptr, "");
    EXPECT_TRUE(again.LoadUser("Dee")); // the fresh file reads
}

TEST(MainMenuTest, KeysAndModeButtons) {
    MenuFixture f;
    WritePlayer(f, "Eve", 80, 80);
    f.app.registry["Last_User"] = "Eve";
    PushedMenu pushed(f);
    TestMenu& menu = *pushed.menu;
    f.log.clear();

    menu.KeyDown(13); // Enter starts the story like the start button
    EXPECT_EQ(f.log, (MenuTest::Log{"sound Button_Click", "fade out"}));
    EXPECT_EQ(f.Screens(), "MainMenu GameManager");
    EXPECT_EQ(Levels_Manager::GetInstance().mode, 0);
    f.stage().Pop(3, 0); // back from the game
    f.app.ProcessDeferredDeletes();
    EXPECT_EQ(gManagers, 0);
    EXPECT_EQ(f.Screens(), "MainMenu");

    f.log.clear();
    menu.KeyDown(72); // 'H' is a debug key
    EXPECT_TRUE(f.log.empty());
    EXPECT_EQ(f.Screens(), "MainMenu");

    // Locked: the press explains, its release starts nothing.
    menu.ButtonPress(GameScreens::MainMenu::SurvivalButton);
    ASSERT_EQ(f.Screens(), "MainMenu Info");
    EXPECT_EQ(dynamic_cast<GameScreens::TMainMenu_info*>(f.Top())->mode, 's');
    menu.ButtonDepress(GameScreens::MainMenu::SurvivalButton);
    EXPECT_EQ(f.Screens(), "MainMenu Info");
    EXPECT_TRUE(f.log.empty());
    f.stage().Pop(-1, 0);

    // Unlocked by the survival award: mode 1 and the game.
    f.profile().SetInteger("Bonus_16_04", 1);
    menu.UpdateModeButtons();
    EXPECT_EQ(menu.buttons[GameScreens::MainMenu::SurvivalButton]->buttonImage, Res::IMAGE_MAINMENU_SURV_0);
    menu.ButtonPress(GameScreens::MainMenu::SurvivalButton);
    EXPECT_EQ(f.Screens(), "MainMenu");
    menu.ButtonDepress(GameScreens::MainMenu::SurvivalButton);
    EXPECT_EQ(f.log, (MenuTest::Log{"sound Button_Click", "sound Button_Click", "fade out"}));
    EXPECT_EQ(f.Screens(), "MainMenu GameManager");
    EXPECT_EQ(Levels_Manager::GetInstance().mode, 1);
    f.stage().Pop(0, 0);
    EXPECT_EQ(Levels_Manager::GetInstance().mode, 0); // every return starts in the story again
}

TEST(MainMenuTest, ClosedScreens) {
    MenuFixture f;
    WritePlayer(f, "Fay", 80, 80);
    f.app.registry["Last_User"] = "Fay";
    PushedMenu pushed(f);
    TestMenu& menu = *pushed.menu;

    menu.ButtonDepress(GameScreens::MainMenu::OptionsButton);
    Kivo::Widget* first = f.Top();
    f.stage().Pop(7, 0); // a screen-mode change reopens the options
    EXPECT_EQ(f.Screens(), "MainMenu Options");
    EXPECT_NE(f.Top(), first);
    f.stage().Pop(0, 0);
    EXPECT_EQ(f.Screens(), "MainMenu");

    menu.ButtonDepress(GameScreens::MainMenu::ExitButton);
    f.stage().Pop(-2, 0); // only the focus returns
    EXPECT_EQ(f.Screens(), "MainMenu");
    EXPECT_EQ(f.app.mWidgetManager->focusWidget, &menu);
    menu.ButtonDepress(GameScreens::MainMenu::ExitButton);
    f.stage().Pop(-1, 0);
    EXPECT_EQ(f.Screens(), "MainMenu");
    const auto closes = [&] {
        ShellTest::CallLog found;
        for (const std::string& line : pushed.log)
            if (line.find(":Closed") != std::string::npos) found.push_back(line);
        return found;
    };
    EXPECT_TRUE(closes().empty());

    f.profile().SetInteger("MUSIC_VOLUME", 33);
    f.app.registry.erase("Last_User");
    menu.ButtonDepress(GameScreens::MainMenu::ExitButton);
    f.stage().Pop(12, 0);
    EXPECT_EQ(f.Screens(), "");
    EXPECT_EQ(closes(), (ShellTest::CallLog{"app:Closed MainMenu 0"}));
    pushed.menu.reset(); // the end of the program
    EXPECT_EQ(f.app.registry["Last_User"], "Fay");
    GamePlay::Profile saved(f.ProfileFolder(), nullptr, "");
    ASSERT_TRUE(saved.LoadUser("Fay"));
    EXPECT_EQ(saved.GetInteger("MUSIC_VOLUME", -1), 33);
}

} // namespace
