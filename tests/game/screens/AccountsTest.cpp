#include <gtest/gtest.h>

#include <filesystem>

#include "engine/widgets/DialogButton.h"
#include "engine/widgets/EditWidget.h"
#include "engine/widgets/ListWidget.h"
#include "game/screens/Accounts.h"
#include "game/data/PlayerList.h"
#include "game/shell/Res.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/MemoryImage.h"
#include "tests/engine/widgets/FakeFont.h"
#include "tests/support/FontTestUtil.h"
#include "tests/support/ImageTestUtil.h"
#include "tests/game/screens/MenuTestApp.h"
#include "tests/game/shell/ShellLog.h"

namespace {

using GameScreens::Accounts;
using MenuTest::MenuFixture;

struct Screen {
    Screen() : listener("menu", log) { Res::FONT_ARIAL_11 = &font; }
    ~Screen() {
        MenuFixture::stage().RemoveAllActors();
        f.app.ProcessDeferredDeletes();
        Res::FONT_ARIAL_11 = nullptr;
    }
    Accounts* Open() {
        accounts = new Accounts();
        f.stage().Push("Accounts", accounts, &listener, false, 0);
        return accounts;
    }
    // Lets the screen finish whatever it started; true when it has popped.
    bool Settle() {
        return f.Run(300, [&] { return f.Screens().empty(); }) > 0;
    }
    std::vector<std::string> Listed() { return GamePlay::PlayerList(f.profile()).Names(); }
    void AddPlayer(const std::string& name) {
        Open();
        if (accounts->mode != 'a') accounts->ButtonDepress(Accounts::CreateButton);
        accounts->nameField->SetText(name);
        accounts->ButtonDepress(Accounts::OkButton);
        ASSERT_TRUE(Settle()) << name;
    }

    MenuFixture f;
    Kivo::TestUtil::FakeFont font;
    ShellTest::CallLog log;
    ShellTest::LoggingListener listener;
    Accounts* accounts = nullptr;
};

TEST(AccountsTest, NamesTypedPastedOrProposed) {
    Screen s;
    enum How { Typed, Pasted, Proposed };
    struct Row {
        const char* name;
        How how;
        bool accepted;
        const char* file; // the new file's name (UTF-8) when accepted
    };
    const Row rows[] = {
        {"Ann", Typed, true, "Ann.xml"},
        {"Ann", Typed, false, nullptr},  // exact duplicate
        {"ann", Pasted, true, "ann.xml"}, // case makes another player
        {"   ", Typed, false, nullptr},
        {" a", Typed, true, " a.xml"},   // spaces kept
        {"Users", Typed, false, nullptr}, // the list's own name
        {"a/b", Proposed, false, nullptr}, // a name no file can have
        {"Zo\xEB", Typed, true, "Zo\xC3\xAB.xml"},
    };
    std::vector<std::string> listed;
    for (const Row& row : rows) {
        const auto before = s.f.Files();
        Accounts* accounts = s.Open();
        if (accounts->mode != 'a') accounts->ButtonDepress(Accounts::CreateButton);
        ASSERT_EQ(accounts->mode, 'a');
        Kivo::EditWidget& field = *accounts->nameField;
        field.SetText("");
        if (row.how == Typed) {
            for (const char c : std::string(row.name)) field.KeyChar(c);
        } else if (row.how == Pasted) {
            s.f.app.CopyToClipboard(row.name);
            field.KeyChar(22);
        } else {
            field.SetText(row.name);
        }
        accounts->ButtonDepress(Accounts::OkButton);
        if (row.accepted) listed.push_back(row.name);
        std::sort(listed.begin(), listed.end());
        EXPECT_EQ(s.Listed(), listed) << row.name;
        const auto after = s.f.Files();
        if (row.accepted) {
            EXPECT_TRUE(after.count(row.file) && !before.count(row.file)) << row.name;
            EXPECT_EQ(s.f.profile().GetUserName(), row.name);
            EXPECT_TRUE(s.Settle()) << row.name;
            EXPECT_EQ(s.log.back(), "menu:Closed Accounts 0");
        } else {
            EXPECT_EQ(after.size(), before.size()) << row.name;
            EXPECT_EQ(s.f.Screens(), "Accounts");
            s.f.stage().RemoveAllActors();
        }
    }
    // A slash cannot even be typed.
    s.Open();
    s.accounts->ButtonDepress(Accounts::CreateButton);
    s.accounts->nameField->SetText("");
    for (const char c : std::string("a/b")) s.accounts->nameField->KeyChar(c);
    EXPECT_EQ(s.accounts->nameField->text, "ab");
}

TEST(AccountsTest, ANewPlayerKeepsEightyPercentAfterItsReload) {
    Screen s;
    s.AddPlayer("Ann");
    EXPECT_EQ(s.f.profile().GetInteger("MUSIC_VOLUME", -1), 80);
    EXPECT_DOUBLE_EQ(s.f.audio.musicVolume, 0.8);
    EXPECT_DOUBLE_EQ(s.f.app.GetSfxVolume(), 0.8);
    GamePlay::Profile file(s.f.ProfileFolder(), nullptr, "");
    ASSERT_TRUE(file.LoadUser("Ann"));
    EXPECT_EQ(file.GetInteger("SOUND_VOLUME", -1), 80);
    EXPECT_EQ(s.f.app.registry["Last_User"], "Ann");
}

TEST(AccountsTest, SixPlayersHideCreateUntilOneIsDeleted) {
    Screen s;
    for (const char* name : {"A1", "A2", "A3", "A4", "A5", "A6"}) s.AddPlayer(name);
    Accounts* accounts = s.Open();
    s.f.Run(60);
    EXPECT_FALSE(accounts->createButton->visible);
    EXPECT_TRUE(accounts->selectButton->visible);
    accounts->ListItemClicked(Accounts::PlayerListId, 2, 1); // a single click only selects
    EXPECT_EQ(accounts->selectedName, "A3");
    EXPECT_EQ(s.f.profile().GetUserName(), "A6");
    accounts->ButtonDepress(Accounts::DeleteButton);
    accounts->ButtonDepress(Accounts::OkButton);
    s.f.Run(100);
    EXPECT_EQ(accounts->mode, 'm');
    EXPECT_TRUE(accounts->createButton->visible);
    EXPECT_FALSE(s.f.Files().count("A3.xml"));
}

TEST(AccountsTest, DeletingTheCurrentPlayerLoadsTheFirstOneLeftAndTheLastReturnsToAdding) {
    Screen s;
    s.AddPlayer("Bob");
    s.f.profile().SetInteger("MUSIC_VOLUME", 11);
    s.f.profile().SaveUser();
    s.AddPlayer("Ann"); // current now
    Accounts* accounts = s.Open();
    accounts->ButtonDepress(Accounts::DeleteButton);
    accounts->ButtonDepress(Accounts::OkButton);
    EXPECT_EQ(s.f.profile().GetUserName(), "Bob");
    EXPECT_EQ(s.f.profile().GetInteger("MUSIC_VOLUME", -1), 11);
    s.f.Run(100);
    accounts->ButtonDepress(Accounts::DeleteButton);
    accounts->ButtonDepress(Accounts::OkButton);
    EXPECT_EQ(s.f.profile().GetUserName(), "");
    s.f.Run(100);
    EXPECT_EQ(accounts->mode, 'a');
    EXPECT_TRUE(accounts->nameField->visible);
    EXPECT_TRUE(s.Listed().empty());
    s.f.profile().SaveUser(); // nothing brings a deleted player back
    const auto files = s.f.Files();
    EXPECT_FALSE(files.count("Ann.xml") || files.count("Bob.xml"));
    accounts->ButtonDepress(Accounts::CancelButton); // a player must be created
    s.f.Run(100);
    EXPECT_EQ(s.f.Screens(), "Accounts");
}

TEST(AccountsTest, ADoubleClickChoosesAndQuittingMeanwhileChangesNoFile) {
    Screen s;
    s.AddPlayer("Ann");
    s.AddPlayer("Bob");
    Accounts* accounts = s.Open();
    const auto before = s.f.Files();
    s.f.profile().SaveUser(); // what the menu does when the program ends now
    EXPECT_EQ(s.f.Files(), before);
    accounts->ListItemClicked(Accounts::PlayerListId, 0, 2);
    EXPECT_EQ(s.f.profile().GetUserName(), "Ann");
    EXPECT_TRUE(s.Settle());
    EXPECT_EQ(s.log.back(), "menu:Closed Accounts 0");
}

// The delete question over the Players window darkens the menu no more than the window alone
// does: white under the screen's dimmer (100 + its step 15) reads 255 * (255 - 115) / 255 = 140
// in a corner no window covers.
TEST(AccountsTest, TheDeleteQuestionAddsNoSecondDim) {
    Screen s;
    s.f.app.mWidth = 800, s.f.app.mHeight = 600;
    s.AddPlayer("Ann");
    Accounts* accounts = s.Open();
    s.f.Run(100);
    accounts->ButtonDepress(Accounts::DeleteButton);
    s.f.Run(200);
    ASSERT_EQ(accounts->mode, 'd');
    auto screen = Kivo::TestUtil::MakeFilled(s.f.app, 800, 600, 0xFFFFFFFFu);
    {
        Kivo::Graphics g(screen.get());
        accounts->Draw(&g);
    }
    for (const auto& [x, y] : {std::pair{2, 2}, {797, 597}})
        EXPECT_EQ(screen->GetBits()[y * 800 + x] & 0xFFFFFFu, 0x8C8C8Cu) << x << "," << y;
}

// A typed name is confirmed with OK or dropped with Cancel; the delete question is answered Yes
// or No, its Yes in the red pictures of a destructive answer while No keeps the usual green.
TEST(AccountsTest, ANameTakesOkAndCancelAndDeletingAnswersARedYes) {
    Screen s;
    for (const auto& [id, text] : {std::pair{"IDS_OK", "OK"}, {"IDS_CANCEL", "Cancel"}, {"IDS_YES", "Yes"}, {"IDS_NO", "No"}})
        s.f.app.SetString(id, text);
    std::filesystem::create_directories("data/images/gui/buttons");
    Kivo::TestUtil::WritePng("data/images/gui/buttons/medium_warn_0.png", 4, 4, std::vector<uint32_t>(16, 0xFFC00000));
    Kivo::TestUtil::WritePng("data/images/gui/buttons/medium_warn_1.png", 4, 4, std::vector<uint32_t>(16, 0xFFFF0000));
    Accounts* accounts = nullptr;
    // One of the two red pictures written above (4 px wide; the green ones are not in this folder).
    const auto red = [&accounts](Kivo::Image* image) {
        return image && image->GetWidth() == 4 &&
               (image == accounts->warnImage.ToImage() || image == accounts->warnOverImage.ToImage());
    };
    accounts = s.Open(); // nobody yet: the screen asks for a name
    s.f.Run(100);
    ASSERT_EQ(accounts->mode, 'a');
    EXPECT_EQ(accounts->okButton->label, "OK");
    EXPECT_EQ(accounts->cancelButton->label, "Cancel");
    EXPECT_FALSE(red(accounts->okButton->buttonImage));
    accounts->nameField->SetText("Ann");
    accounts->ButtonDepress(Accounts::OkButton);
    ASSERT_TRUE(s.Settle());
    accounts = s.Open();
    s.f.Run(100);
    accounts->ButtonDepress(Accounts::DeleteButton);
    s.f.Run(100);
    ASSERT_EQ(accounts->mode, 'd');
    EXPECT_EQ(accounts->okButton->label, "Yes");
    EXPECT_EQ(accounts->cancelButton->label, "No");
    EXPECT_TRUE(red(accounts->okButton->buttonImage));
    EXPECT_TRUE(red(accounts->okButton->overImage));
    EXPECT_FALSE(red(accounts->cancelButton->buttonImage));
    accounts->ButtonDepress(Accounts::CancelButton);
    s.f.Run(100);
    accounts->ButtonDepress(Accounts::CreateButton);
    s.f.Run(100);
    ASSERT_EQ(accounts->mode, 'a');
    EXPECT_EQ(accounts->okButton->label, "OK");
    EXPECT_FALSE(red(accounts->okButton->buttonImage)) << "OK keeps the delete question's red";
    EXPECT_FALSE(red(accounts->okButton->overImage));
}

TEST(AccountsTest, PressesShowThePressedPointerWithOrWithoutCustomCursors) {
    for (const bool custom : {true, false}) {
        Screen s;
        s.f.app.mCustomCursorsEnabled = custom;
        Accounts* accounts = s.Open();
        accounts->MouseDown(1, 1, 1);
        accounts->MouseUp(1, 1, 1);
        EXPECT_EQ(s.f.app.cursors, (std::vector<int>{4, 0}));
    }
}

} // namespace
