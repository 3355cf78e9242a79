#include <gtest/gtest.h>

#include <algorithm>

#include "engine/foundation/MersenneTwister.h"
#include "engine/platform/SettingsStore.h"
#include "game/characters/Bonus_candies.h"
#include "game/characters/Bonus_clown.h"
#include "game/characters/Bonus_coffee.h"
#include "game/characters/Bonus_music.h"
#include "game/characters/Bonus_sauce.h"
#include "game/characters/Client.h"
#include "game/characters/Clients_manager.h"
#include "game/characters/Passer.h"
#include "game/characters/PasserSpawner.h"
#include "game/characters/TBonuses_manager.h"
#include "game/data/Profile.h"
#include "game/characters/TimedBonus.h"
#include "game/devices/FoodUpgrade.h"
#include "game/devices/FoodUpgrade_manager.h"
#include "game/devices/SingleFoodMaker.h"
#include "game/devices/SingleFoodMaker_Manager.h"
#include "game/devices/Staff.h"
#include "game/devices/Staff_manager.h"
#include "game/devices/Stove.h"
#include "game/devices/Stove_manager.h"
#include "game/devices/Table.h"
#include "game/devices/Tables_manager.h"
#include "game/devices/TInterier_Manager.h"
#include "game/shell/PathMover.h"
#include "tests/game/characters/FakeCharactersHost.h"
#include "tests/game/play/ShippedLevel.h"
#include "tests/support/TempDir.h"

namespace {

struct Rig {
    Kivo::Test::TempDir folder, settings;
    Kivo::Platform::SettingsStore store{settings.Path()};
    GamePlay::Profile profile{folder.Path(), &store, "Test"};
    FakeCharactersHost host;
    TBonuses_manager bonuses{host};
    Rig() {
        profile.SetUserName("Ann");
        host.profile = &profile;
        Kivo::SeedRandom(11);
    }
    void Own(const char* key, int value = 1) { profile.SetLevelValue(key, value); }
    std::vector<int> Kinds() const {
        std::vector<int> kinds;
        for (const auto& b : bonuses.bonuses) kinds.push_back(b->kind);
        return kinds;
    }
};

TEST(Bonuses, TheProfileDecidesWhichBonusesExist) {
    struct Case {
        std::vector<std::pair<const char*, int>> values;
        std::vector<int> kinds;
        bool upgradedCoffee;
    };
    const Case cases[] = {
        {{}, {}, false},
        {{{"Bonus_06", 1}, {"Bonus_02", 1}, {"Bonus_12", 1}}, {0, 9, 13}, false},
        {{{"Bonus_06", 2}}, {}, false},                   // only exactly 1 owns
        {{{"Bonus_07", 1}}, {}, false},                   // an upgrade without its owner
        {{{"Bonus_06", 1}, {"Bonus_07", 2}}, {0}, true}, // any upgrade value but 0 upgrades
        {{{"Bonus_17", 1}, {"Bonus_05", 1}, {"Bonus_01", 1}, {"Bonus_10", 1}}, {1, 2, 3, 4}, false},
    };
    for (const Case& k : cases) {
        Rig rig;
        for (auto [key, value] : k.values) rig.Own(key, value);
        rig.bonuses.Init();
        EXPECT_EQ(rig.Kinds(), k.kinds);
        if (Bonus_coffee* coffee = rig.bonuses.GetCoffeeBonus()) {
            EXPECT_EQ(coffee->upgraded, k.upgradedCoffee);
        }
        const bool candies = std::find(k.kinds.begin(), k.kinds.end(), 2) != k.kinds.end();
        EXPECT_EQ(rig.bonuses.zones.size(), candies ? 1u : 0u);
        EXPECT_EQ(rig.bonuses.GetCandiesPlateNumber(), candies ? 1 : 0);
        EXPECT_FALSE(rig.bonuses.IsBonusActive(0));
    }
}

TEST(Bonuses, TheExplanationWindowOpensOncePerPlayerAndKind) {
    Rig rig;
    rig.Own("Bonus_06");
    rig.Own("Bonus_02");
    rig.host.tutorial = 1; // the story tutorial runs: no window yet
    rig.bonuses.Init();
    rig.bonuses.Update();
    EXPECT_TRUE(rig.host.log.empty());
    rig.host.tutorial = 0;
    rig.bonuses.Update();
    EXPECT_EQ(rig.host.log, (std::vector<std::string>{"window 0", "console Bonus Window Created \n", "cursor on",
                                                      "window 9", "console Bonus Window Created \n", "cursor on"}));
    EXPECT_EQ(rig.bonuses.blinkingKind, 9);
    EXPECT_EQ(rig.profile.GetInteger("Bonus_tutorial_0", 0), 1);
    rig.host.log.clear();
    rig.bonuses.Update();
    EXPECT_TRUE(rig.host.log.empty());
    // The next level of the same player explains nothing.
    TBonuses_manager next(rig.host);
    next.Init();
    next.Update();
    EXPECT_TRUE(rig.host.log.empty());
    EXPECT_FALSE(next.blinking);
}

TEST(Bonuses, TheBlinkRunsFiveCyclesOfAlpha) {
    Rig rig;
    rig.bonuses.blinking = true;
    std::vector<int> alphas;
    int ticks = 0;
    while (rig.bonuses.blinking && ticks < 1000) {
        rig.bonuses.StepBlink();
        alphas.push_back(rig.bonuses.alpha);
        ++ticks;
    }
    // 255 down by 7 to 3, then 0 (37 steps), back up to 255 (37 steps): five cycles.
    EXPECT_EQ(alphas[0], 248);
    EXPECT_EQ(alphas[35], 3);
    EXPECT_EQ(alphas[36], 0);
    EXPECT_EQ(alphas[37], 7);
    EXPECT_EQ(ticks, 5 * 74);
    EXPECT_EQ(rig.bonuses.alpha, 255);
}

TEST(Bonuses, CoffeeChargesActsAndChargesAgain) {
    Rig rig;
    rig.Own("Bonus_06");
    rig.host.params.Personnel_speed.recovery_time = 3000;
    rig.host.params.Personnel_speed.action_time = 500;
    rig.bonuses.Init();
    Bonus_coffee& coffee = *rig.bonuses.GetCoffeeBonus();
    for (int t = 1; t < 3000; ++t) coffee.Update();
    coffee.OnClick();
    EXPECT_FALSE(coffee.active); // 2999 ticks: not yet
    coffee.Update();             // 3000: clickable, not highlighted yet
    coffee.OnMouseOver();
    EXPECT_FALSE(coffee.highlighted);
    coffee.Update(); // 3001: full
    coffee.OnMouseOver();
    EXPECT_TRUE(coffee.highlighted);
    coffee.OnClick();
    EXPECT_TRUE(rig.bonuses.IsBonusActive(0));
    EXPECT_EQ(rig.host.log, (std::vector<std::string>{"sound Bonus_coffee", "boost on"}));
    int lasted = 0;
    while (coffee.active && lasted < 2000) coffee.Update(), ++lasted;
    EXPECT_EQ(lasted, 501); // action + 1 ticks
    EXPECT_EQ(rig.host.log.back(), "boost off");
    EXPECT_EQ(coffee.charge, 1); // charging again from 0
}

TEST(Bonuses, AClickWithSomethingInHandDoesNothing) {
    Rig rig;
    rig.Own("Bonus_06");
    rig.bonuses.Init();
    Bonus_coffee& coffee = *rig.bonuses.GetCoffeeBonus();
    coffee.Update(); // recovery 0: clickable at once
    rig.host.held = rig.host.CreateHandObject('f', 1);
    coffee.OnClick();
    EXPECT_FALSE(coffee.active);
}

TEST(Bonuses, CandiesTurnPatienceBackAndThePlateReturnsWhenEmpty) {
    struct Case {
        const char* upgrade;
        int candies;
    };
    for (const Case& k : {Case{nullptr, 4}, Case{"Bonus_18", 8}}) {
        Rig rig;
        rig.Own("Bonus_17");
        if (k.upgrade) rig.Own(k.upgrade);
        rig.bonuses.Init();
        Bonus_candies& candies = *rig.bonuses.GetCandiesBonus();
        EXPECT_EQ(candies.count, k.candies);
        candies.OnClick(); // empty hand: the plate is picked up
        EXPECT_FALSE(candies.onStand);
        for (int i = 1; i <= k.candies; ++i) {
            EXPECT_EQ(candies.GiveCandy(), 4000);
            EXPECT_EQ(rig.host.sentTo != nullptr, i == k.candies) << i;
        }
        candies.PutItem(-1);
        EXPECT_TRUE(candies.onStand);
        EXPECT_EQ(rig.host.held, -1);
        candies.OnClick(); // the empty plate stays
        EXPECT_TRUE(candies.onStand);
    }
}

TEST(Bonuses, ACandyLowersTheCounterNotBelowZero) {
    Rig rig;
    rig.Own("Bonus_17");
    rig.bonuses.Init();
    Bonus_candies& candies = *rig.bonuses.GetCandiesBonus();
    AddClientType(rig.host.params);
    rig.host.params.Settings.Clients.rand = 1;
    Clients_manager clients(rig.host);
    Client& c = *clients.SpawnClient();
    for (auto [before, after] : {std::pair{1500, 0}, std::pair{5000, 1000}}) {
        rig.host.candyValue = candies.GiveCandy();
        c.patience = before;
        c.TakeCandy();
        EXPECT_EQ(c.patience, after);
    }
}

TEST(Bonuses, AStaffedClownIgnoresASecondMember) {
    Rig rig;
    rig.Own("Bonus_05");
    rig.bonuses.Init();
    Bonus_clown& clown = *rig.bonuses.GetClownBonus();
    rig.host.held = rig.host.CreateHandObject('p', -1);
    clown.OnMouseOver();
    EXPECT_EQ(clown.signAlpha, 200);
    clown.OnClick();
    EXPECT_TRUE(clown.active);
    EXPECT_EQ(rig.host.sentTo, &clown);
    clown.staff.push_back(std::make_unique<Staff>()); // the member has arrived
    rig.host.sentTo = nullptr;
    clown.ResetHighlight();
    clown.OnMouseOver();
    clown.OnClick();
    EXPECT_EQ(rig.host.sentTo, nullptr);
    EXPECT_EQ(clown.signAlpha, 150);
}

TEST(Bonuses, TheClownsPromotionNeedsThePromoterKind) {
    Rig rig;
    rig.Own("Bonus_05");
    rig.bonuses.Init();
    PasserSpawner passers(rig.host);
    rig.host.passers = &passers;
    Bonus_clown& clown = *rig.bonuses.GetClownBonus();
    clown.StartPromotion();
    EXPECT_TRUE(passers.active.empty());
    PasserKind kind;
    kind.stages = "12345678";
    for (int k = 0; k < 10; ++k) rig.host.params.Passers.Append(kind);
    clown.StartPromotion();
    ASSERT_EQ(passers.active.size(), 1u);
    EXPECT_TRUE(passers.active[0]->promoter);
    clown.StopPromotion();
    EXPECT_TRUE(passers.active.empty());
}

// ---- on a level of the shipped data set

using PlayTest::ShippedLevel;

TBonuses_manager& BonusesOf(TGame& game) { return *dynamic_cast<TBonuses_manager*>(game.bonusesManager.get()); }

// A press and release in the middle of a device's hit box, through the level's mouse.
void ClickOn(TGame& game, const TDevice& device) {
    const int x = int(device.x) + device.hitX + device.hitWidth / 2, y = int(device.y) + device.hitY + device.hitHeight / 2;
    game.MouseMove(x, y);
    game.MouseDown(x, y, 1);
    game.MouseUp(x, y, 1);
}

uint32_t Pixel(Kivo::Image* image, int x, int y) {
    auto* memory = dynamic_cast<Kivo::MemoryImage*>(image);
    return memory ? memory->GetBits()[y * memory->GetWidth() + x] : 0;
}

// The box around every pixel that differs between two pictures of one size; empty when none does.
Kivo::Rect Changed(Kivo::MemoryImage& a, Kivo::MemoryImage& b) {
    int left = a.GetWidth(), top = a.GetHeight(), right = -1, bottom = -1;
    for (int y = 0; y < a.GetHeight(); ++y)
        for (int x = 0; x < a.GetWidth(); ++x)
            if (Pixel(&a, x, y) != Pixel(&b, x, y))
                left = std::min(left, x), top = std::min(top, y), right = std::max(right, x), bottom = std::max(bottom, y);
    return right < 0 ? Kivo::Rect() : Kivo::Rect(left, top, right - left + 1, bottom - top + 1);
}

TEST(BonusesOnALevel, SauceGoesOnABurgerOnlyAndAddsItsCost) {
    ShippedLevel level(2); // it starts with a burger on the stove
    level.Own(1);
    TGame& game = level.Start();
    level.Play();
    auto* sauce = dynamic_cast<Bonus_sauce*>(BonusesOf(game).FindBonus(4));
    ASSERT_NE(sauce, nullptr);
    Stove& stove = *dynamic_cast<Stove_manager*>(game.stoveManager.get())->GetStove(0);
    ASSERT_EQ(stove.burgers.size(), 1u);
    const int burger = stove.burgers[0], side = game.CreateHandObject('f', 10);
    Client& client = *game.Clients()->SpawnClient();
    const int meat = level.params.FoodCost_meat_cost.At(0), sideCost = client.GetFoodPrice(side);
    ASSERT_GT(level.params.Sauce_cost, 0);
    EXPECT_EQ(client.GetFoodPrice(burger), meat);

    ClickOn(game, *game.GetHandObject(burger)); // picked up from the stove
    level.Run(100);
    ASSERT_EQ(game.heldHandId, burger);
    sauce->highlighted = false;
    sauce->OnMouseOver(); // a burger over the pot lights it up
    EXPECT_TRUE(sauce->highlighted);
    ClickOn(game, *sauce);
    EXPECT_TRUE(game.IsHandObjectSauced(burger));
    EXPECT_EQ(client.GetFoodPrice(burger), meat + level.params.Sauce_cost);
    EXPECT_EQ(game.GetFoodPrice(burger), meat + level.params.Sauce_cost);
    // The burger in the hand carries the drop: without its flag only a drop-sized patch changes.
    const auto sauced = level.Picture();
    game.GetHandObject(burger)->sauced = false;
    const Kivo::Rect drop = Changed(*sauced, *level.Picture());
    game.GetHandObject(burger)->sauced = true;
    EXPECT_GT(drop.mWidth, 0);
    EXPECT_LE(drop.mWidth, 10);
    EXPECT_LE(drop.mHeight, 14);
    ClickOn(game, *sauce); // twice is once
    EXPECT_EQ(client.GetFoodPrice(burger), meat + level.params.Sauce_cost);

    game.heldHandId = side;
    sauce->highlighted = false;
    sauce->OnMouseOver();
    EXPECT_FALSE(sauce->highlighted);
    ClickOn(game, *sauce);
    EXPECT_FALSE(game.IsHandObjectSauced(side));
    EXPECT_EQ(client.GetFoodPrice(side), sideCost);
}

TEST(BonusesOnALevel, TheCoffeeSpeedsUpEveryFamilyEvenAMachineAlreadyAtWork) {
    ShippedLevel level(7);
    level.Own(6);
    TGame& game = level.Start();
    level.Play();
    Bonus_coffee& coffee = *BonusesOf(game).GetCoffeeBonus();
    Stove& stove = *dynamic_cast<Stove_manager*>(game.stoveManager.get())->GetStove(0);
    FoodUpgrade& topping = *dynamic_cast<FoodUpgrade_manager*>(game.foodUpgradeManager.get())->GetMachine(0);
    SingleFoodMaker& maker = *dynamic_cast<SingleFoodMaker_Manager*>(game.sideDishManager.get())->GetMachine(0);
    auto& staff = *dynamic_cast<Staff_manager*>(game.staffManager.get());
    ASSERT_TRUE(stove.present && topping.present && maker.present);
    const int stoveTime = stove.duration, toppingTime = topping.duration, makerTime = maker.duration;
    const auto& bonus = level.params.Time_Bonus;
    ASSERT_NE(makerTime, bonus.At(2));
    // The machine is half way through its dish when the coffee comes.
    maker.processing = true;
    maker.counter = makerTime / 2;
    coffee.charge = coffee.recoveryTime;
    ClickOn(game, coffee);
    ASSERT_TRUE(coffee.active);
    EXPECT_EQ(stove.duration, bonus.At(0));
    EXPECT_EQ(topping.duration, bonus.At(1));
    EXPECT_EQ(maker.duration, bonus.At(2));
    EXPECT_EQ(maker.counter, int(float(bonus.At(2)) * (float(makerTime / 2) / float(makerTime))));
    EXPECT_TRUE(staff.coffeeBoost);
    maker.processing = false, maker.counter = 0;
    for (int t = 0; coffee.active && t <= coffee.actionTime + 1; ++t) coffee.Update();
    EXPECT_FALSE(coffee.active);
    EXPECT_EQ(stove.duration, stoveTime);
    EXPECT_EQ(topping.duration, toppingTime);
    EXPECT_EQ(maker.duration, makerTime);
    EXPECT_FALSE(staff.coffeeBoost);
}

TEST(BonusesOnALevel, MusicCharmsTheQueueAndItsNotesFlyDrawnToTheLeftEdgeAndGo) {
    ShippedLevel level(7);
    level.Own(10);
    TGame& game = level.Start();
    level.Play();
    Bonus_music& music = *BonusesOf(game).GetMusicBonus();
    Client& client = *game.Clients()->SpawnClient();
    client.state = 'f', client.moving = false, client.pathX.clear(), client.pathY.clear();
    music.charge = music.recoveryTime;
    ClickOn(game, music);
    ASSERT_TRUE(music.active);
    EXPECT_EQ(client.state, 'c');
    ASSERT_EQ(music.notes.size(), 1u); // the first note at once, from the middle of the box's cel
    const Kivo::Image& box = *music.frames[0].GetImage();
    EXPECT_FLOAT_EQ(music.notes[0]->currentX, music.x + float(box.mWidth / (box.mNumCols * 2)));
    EXPECT_FLOAT_EQ(music.notes[0]->currentY, music.y + float(box.mHeight / (box.mNumRows * 2)));
    EXPECT_FLOAT_EQ(music.notes[0]->targetX, 0.0f);

    const float startX = music.notes[0]->currentX;
    music.UpdateF(1.0f);
    EXPECT_LT(music.notes[0]->currentX, startX);

    // Over the action and after it, notes come every 60 to 150 ticks, arrive and go.
    std::vector<int> launches;
    size_t most = 0;
    int t = 0;
    for (; t < 20000 && (music.active || !music.notes.empty()); ++t) {
        const size_t before = music.notes.size();
        music.Update();
        if (music.notes.size() > before) launches.push_back(t);
        music.UpdateF(1.0f);
        most = std::max(most, music.notes.size());
    }
    EXPECT_TRUE(music.notes.empty());
    EXPECT_TRUE(music.noteImageNumbers.empty());
    EXPECT_EQ(client.state, 'f');
    ASSERT_GE(launches.size(), 2u);
    for (size_t i = 1; i < launches.size(); ++i) {
        EXPECT_GE(launches[i] - launches[i - 1], 60);
        EXPECT_LT(launches[i] - launches[i - 1], 150);
    }
    // A note lives while it crosses the screen: never more in flight than can start in that time.
    EXPECT_LE(most, size_t(t / 60 + 1));
}

TEST(BonusesOnALevel, AFlyingNoteIsDrawnWhereItIs) {
    ShippedLevel level(7);
    level.Own(10);
    TGame& game = level.Start();
    level.Play();
    Bonus_music& music = *BonusesOf(game).GetMusicBonus();
    music.LaunchNote();
    PathMover& note = *music.notes[0];
    note.currentX = 300, note.currentY = 300, note.value = 0;
    Kivo::Image* image = music.noteImages[size_t(music.noteImageNumbers[0])].GetImage();
    ASSERT_NE(image, nullptr);
    const auto drawn = level.Picture();
    note.currentY = 900; // off the picture
    const auto gone = level.Picture();
    // The note is drawn about its point: what it changes is the visible part of its picture there.
    int left = image->mWidth, top = image->mHeight, right = -1, bottom = -1;
    for (int y = 0; y < image->mHeight; ++y)
        for (int x = 0; x < image->mWidth; ++x)
            if (Pixel(image, x, y) >> 24 != 0)
                left = std::min(left, x), top = std::min(top, y), right = std::max(right, x), bottom = std::max(bottom, y);
    const Kivo::Rect box = Changed(*drawn, *gone);
    EXPECT_NEAR(box.mX, 300 - image->mWidth / 2 + left, 1);
    EXPECT_NEAR(box.mY, 300 - image->mHeight / 2 + top, 1);
    EXPECT_NEAR(box.mWidth, right - left + 1, 1);
    EXPECT_NEAR(box.mHeight, bottom - top + 1, 1);
}

// The street's promoter, when one walks.
Passer* Promoter(TGame& game) {
    auto& passers = *dynamic_cast<PasserSpawner*>(game.passerSpawner.get());
    Passer* found = nullptr;
    for (auto& p : passers.active)
        if (p->promoter) {
            EXPECT_EQ(found, nullptr) << "a second promoter";
            found = p.get();
        }
    return found;
}

// Play runs until no carried thing is in the air.
void Land(ShippedLevel& level) {
    for (int i = 0; i < 1000 && !level.game->flights.empty(); ++i) level.Run(1);
}

TEST(BonusesOnALevel, AMemberAtTheClownSendsOutThePromoterUntilHeGoesToAStove) {
    ShippedLevel level(7);
    level.Own(5);
    TGame& game = level.Start();
    level.Play();
    Bonus_clown& clown = *BonusesOf(game).GetClownBonus();
    auto& staff = *dynamic_cast<Staff_manager*>(game.staffManager.get());
    StaffFamily& stoves = *staff.GetFamily(Staff_manager::kStoves);
    ASSERT_EQ(staff.FamilyOf(&clown), Staff_manager::kClown);
    ASSERT_FALSE(stoves.StaffList().empty());
    Staff& cook = *stoves.StaffList()[0];
    TDevice* stove = cook.device;
    const int look = cook.staffLook;
    const size_t cooks = stoves.StaffList().size();
    const auto& tips = level.params.Tables.Tips;
    ASSERT_GT(tips.value_clown, 0);
    Table& table = *dynamic_cast<Tables_manager*>(game.tablesManager.get())->GetTable(0);
    const int plainTip = table.TipValue();
    EXPECT_EQ(Promoter(game), nullptr);

    // Picked up at his stove and dropped on the clown: a new member with his look stands
    // at the spot's standing point, (63, 120) from the clown, and the promoter comes out.
    cook.OnClick();
    ClickOn(game, clown);
    EXPECT_TRUE(clown.active);
    Land(level);
    ASSERT_EQ(clown.staff.size(), 1u);
    Staff& promoterMember = *clown.staff[0];
    EXPECT_EQ(stoves.StaffList().size(), cooks - 1);
    EXPECT_EQ(promoterMember.staffLook, look);
    EXPECT_TRUE(clown.IsStaffed());
    EXPECT_FLOAT_EQ(promoterMember.x, 426.0f + 63 - float(promoterMember.GetAnchorOffsetX()));
    EXPECT_FLOAT_EQ(promoterMember.y, 6.0f + 120 - float(promoterMember.GetAnchorOffsetY()));
    Passer* promoter = Promoter(game);
    ASSERT_NE(promoter, nullptr);
    const Kivo::Image& glow = *clown.glowImage.GetImage();
    EXPECT_FLOAT_EQ(promoter->x, float(474 + glow.GetWidth() / 2));
    EXPECT_FLOAT_EQ(promoter->y, float(5 + glow.GetHeight()));
    EXPECT_TRUE(promoter->shown);
    level.Run(20);
    EXPECT_NE(promoter->x, float(474 + glow.GetWidth() / 2)); // on his way along the street
    // While he works every tip earns the clown's share, and the interior its percentage.
    EXPECT_EQ(table.TipValue(), plainTip + tips.value_clown);
    EXPECT_EQ(dynamic_cast<TInterier_Manager&>(*game.interiorManager).GetClownPercent(), level.params.Interier.max_pers);

    // He is drawn where he stands, and updated as every member is.
    const auto shown = level.Picture();
    promoterMember.hidden = true;
    const Kivo::Rect drawn = Changed(*shown, *level.Picture());
    promoterMember.hidden = false;
    EXPECT_GT(drawn.mWidth, 0);
    EXPECT_TRUE(drawn.Contains(int(promoterMember.x) + promoterMember.hitX + promoterMember.hitWidth / 2,
                               int(promoterMember.y) + promoterMember.hitY + promoterMember.hitHeight / 2));
    promoterMember.OnMouseOver(); // he greets
    const int frame = promoterMember.body.frameIndex;
    level.Run(8);
    EXPECT_NE(promoterMember.body.frameIndex, frame);
    promoterMember.highlighted = false;

    // A click on the clown with an empty hand picks him up: the promoter stops, hidden.
    ClickOn(game, clown);
    EXPECT_EQ(game.GetHandObjectKind(game.heldHandId), 'p');
    EXPECT_FALSE(clown.active);
    EXPECT_FALSE(clown.IsStaffed());
    ASSERT_EQ(Promoter(game), promoter);
    EXPECT_FALSE(promoter->shown);
    const float stoppedAt = promoter->x;
    level.Run(20);
    EXPECT_FLOAT_EQ(promoter->x, stoppedAt);
    // Back on the clown he is the same member, and the same promoter walks on.
    ClickOn(game, clown);
    Land(level);
    ASSERT_EQ(clown.staff.size(), 1u);
    EXPECT_EQ(clown.staff[0].get(), &promoterMember);
    EXPECT_TRUE(clown.active);
    EXPECT_EQ(Promoter(game), promoter);
    EXPECT_TRUE(promoter->shown);

    // Picked up again and sent to his old stove: the promoter leaves the street.
    ClickOn(game, clown);
    game.clickTarget = stove;
    stove->OnClick();
    Land(level);
    EXPECT_TRUE(clown.staff.empty());
    ASSERT_EQ(stoves.StaffList().size(), cooks);
    EXPECT_EQ(stoves.StaffList().back()->device, stove);
    EXPECT_EQ(stoves.StaffList().back()->staffLook, look);
    EXPECT_EQ(Promoter(game), nullptr);
    EXPECT_EQ(dynamic_cast<TInterier_Manager&>(*game.interiorManager).GetClownPercent(), 0);
    EXPECT_EQ(table.TipValue(), plainTip); // the clown's click cleared its flag
}

TEST(BonusesOnALevel, RelaxPutsTheSavedPromoterBackToWorkAndSavesHimAgain) {
    for (int saved : {1, 0}) {
        ShippedLevel level(1, Levels_Manager::kRelax);
        level.Own(5);
        level.profile.SetInteger("RClown", saved);
        TGame& game = level.Start();
        level.Play();
        Bonus_clown& clown = *BonusesOf(game).GetClownBonus();
        auto& staff = *dynamic_cast<Staff_manager*>(game.staffManager.get());
        EXPECT_EQ(clown.staff.size(), size_t(saved)) << saved;
        EXPECT_EQ(clown.active, saved == 1) << saved;
        EXPECT_EQ(Promoter(game) != nullptr, saved == 1) << saved;
        // The promoter's member is no hire: the count is the four families'.
        EXPECT_EQ(game.staffCount, int(staff.GetAllStaff().size())) << saved;
        EXPECT_GT(game.staffCount, 0) << saved; // the start members came all the same
        game.SaveRelaxState();
        EXPECT_EQ(level.profile.GetInteger("RClown", -1), saved) << saved;
    }
}

TEST(BonusesOnALevel, ThePlateIsPickedUpFromItsMiddle) {
    ShippedLevel level(7);
    level.Own(17);
    TGame& game = level.Start();
    level.Play();
    Bonus_candies& candies = *BonusesOf(game).GetCandiesBonus();
    ClickOn(game, candies);
    ASSERT_EQ(game.GetHandObjectKind(game.heldHandId), 'c');
    // The flight into the hand starts at the plate plus its first candy's place (4, 11) plus half the plate.
    const Kivo::Image& plate = *game.GetHandObject(game.heldHandId)->frames[0].GetImage();
    ASSERT_FALSE(game.pickupPartX.empty());
    EXPECT_FLOAT_EQ(game.pickupPartX[0], candies.x + float(4 + plate.GetWidth() / 2));
    EXPECT_FLOAT_EQ(game.pickupPartY[0], candies.y + float(11 + plate.GetHeight() / 2));
}

TEST(BonusesOnALevel, TheChargeBarsLie15PixelsBelowTheirStoredPlace) {
    // Drawn places of the indicator: coffee (x + 8, y + 62), music (x + 3, y + 84), upgraded music (x + 7, y + 40).
    struct Case {
        int award, upgrade, dx, dy;
    };
    for (const Case& c : {Case{6, 0, 8, 62}, Case{10, 0, 3, 84}, Case{10, 11, 7, 40}}) {
        ShippedLevel level(7);
        level.Own(c.award);
        if (c.upgrade) level.Own(c.upgrade);
        TGame& game = level.Start();
        level.Play();
        auto& bonus = *dynamic_cast<TimedBonus*>(BonusesOf(game).FindBonus(c.award == 6 ? 0 : 1));
        // The full bar, against the empty well: it is cut from the bar picture at (1, 2), 60 x 8,
        // and drawn 1 right and 2 down from the indicator's point.
        bonus.charge = 0;
        const auto empty = level.Picture();
        bonus.charge = bonus.recoveryTime;
        const Kivo::Rect bar = Changed(*empty, *level.Picture());
        EXPECT_EQ(bar, Kivo::Rect(int(bonus.x) + c.dx + 1, int(bonus.y) + c.dy + 2, 60, 8))
            << c.award << "/" << c.upgrade;
    }
}

} // namespace
