#include <gtest/gtest.h>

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
#include "tests/game/characters/FakeRestaurant.h"
#include "tests/support/TempDir.h"

namespace {

struct Rig {
    Kivo::Test::TempDir folder, settings;
    Kivo::Platform::SettingsStore store{settings.Path()};
    GamePlay::Profile profile{folder.Path(), &store, "Test"};
    FakeRestaurant host;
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

TEST(Bonuses, MusicCharmsTheClientsAndSendsNotes) {
    Rig rig;
    rig.Own("Bonus_10");
    rig.host.params.Music.recovery_time = 0;
    rig.host.params.Music.action_time = 2000;
    AddClientType(rig.host.params);
    rig.host.params.Settings.Clients.rand = 1;
    Clients_manager clients(rig.host);
    rig.host.clients = &clients;
    Client& c = *clients.SpawnClient();
    c.state = 'f', c.moving = false, c.pathX.clear(), c.pathY.clear();
    rig.bonuses.Init();
    Bonus_music& music = *rig.bonuses.GetMusicBonus();
    music.Update();
    music.OnClick();
    EXPECT_EQ(c.state, 'c');
    EXPECT_EQ(music.noteImageNumbers.size(), 1u); // the first note at once
    int last = 0;
    std::vector<int> gaps;
    for (int t = 1; music.active; ++t) {
        const size_t before = music.noteImageNumbers.size();
        music.Update();
        if (music.noteImageNumbers.size() > before) gaps.push_back(t - last), last = t;
    }
    ASSERT_GE(gaps.size(), 10u);
    for (int g : gaps) {
        EXPECT_GE(g, 60);
        EXPECT_LT(g, 150);
    }
    EXPECT_EQ(c.state, 'f');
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
    clown.staff.push_back(&clown), clown.staffSelected.push_back(false); // the member has arrived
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

TEST(Bonuses, SauceOnlyOnBurgers) {
    const std::pair<char, int> cases[] = {{'f', 3}, {'f', 12}, {'c', -1}};
    for (auto [kind, item] : cases) {
        Rig rig;
        rig.Own("Bonus_01");
        rig.bonuses.Init();
        Bonus_sauce& sauce = *dynamic_cast<Bonus_sauce*>(rig.bonuses.FindBonus(4));
        rig.host.held = rig.host.CreateHandObject(kind, item);
        sauce.OnMouseOver();
        sauce.OnClick();
        const bool burger = kind == 'f' && item < 10;
        EXPECT_EQ(rig.host.hands[rig.host.held].sauced, burger) << kind << item;
        EXPECT_EQ(sauce.highlighted, burger);
    }
}

} // namespace
