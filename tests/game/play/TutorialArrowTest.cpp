#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/app/ResourceManager.h"
#include "engine/graphics/Font.h"
#include "engine/widgets/WidgetManager.h"
#include "game/characters/Client.h"
#include "game/characters/Clients_manager.h"
#include "game/devices/Client_Article.h"
#include "game/devices/Client_Article_Manager.h"
#include "game/characters/TBonuses_manager.h"
#include "game/devices/Stove.h"
#include "game/devices/TDevice.h"
#include "game/devices/Table.h"
#include "game/devices/Tables_manager.h"
#include "game/play/LevelDevices.h"
#include "game/play/TGame_tutorial.h"
#include "game/play/TutorialLayout.h"
#include "game/shell/Res.h"
#include "tests/game/play/ShippedLevel.h"

// Every tutorial step and every bonus explanation of the shipped data points at what
// its text names: the head of its arrow lies on that thing in the real level or stops
// just short of its edge (so it leaves it in sight), and the arrow does not run through
// its own window's OK button.

namespace {

using PlayTest::ShippedLevel;

struct Box {
    int x = 0, y = 0, w = 0, h = 0;
    bool Holds(float px, float py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

Box Of(const Object* o) {
    if (!o) return {};
    return {int(o->x) + o->hitX, int(o->y) + o->hitY, o->hitWidth, o->hitHeight};
}

std::string Describe(const Box& b) {
    return "(" + std::to_string(b.x) + ", " + std::to_string(b.y) + ", " + std::to_string(b.w) + " x " +
           std::to_string(b.h) + ")";
}

struct Arrow {
    float fromX, fromY, tipX, tipY;
};

// The window draws its arrow from the window's corner plus the step's start, turned
// towards the step's target; the picture's head lies as far from that start as the
// picture's turning centre lies below its top.
Arrow ArrowOf(const TutorialLayout& layout, const TutorialStep& s) {
    Arrow a;
    a.fromX = float(s.x + s.arrowStartX), a.fromY = float(s.y + s.arrowStartY);
    const float dx = float(s.arrowX) - a.fromX, dy = float(s.arrowY) - a.fromY;
    const float length = std::sqrt(dx * dx + dy * dy);
    a.tipX = a.fromX + dx / length * float(layout.rotateY);
    a.tipY = a.fromY + dy / length * float(layout.rotateY);
    return a;
}

// Whether the arrow's shaft (from its start to its head) crosses the box.
bool Crosses(const Arrow& a, const Box& b) {
    for (int i = 0; i <= 40; ++i) {
        const float t = float(i) / 40.0f;
        if (b.Holds(a.fromX + (a.tipX - a.fromX) * t, a.fromY + (a.tipY - a.fromY) * t)) return true;
    }
    return false;
}

const char* const kLayoutFile = "data/properties/game_tutorial.xml";

// What a step's text names, as boxes in the running level: the head may lie on any of them.
using Targets = std::function<std::vector<Box>(TGame&)>;

Targets Family(DeviceRole role, std::vector<size_t> members) {
    return [role, members](TGame& game) {
        std::vector<Box> boxes;
        const std::vector<TDevice*> family = game.devices->Family(role);
        for (size_t n : members)
            if (n < family.size()) boxes.push_back(Of(family[n]));
        return boxes;
    };
}
Targets BarZone(int zone) {
    return [zone](TGame& game) {
        const InterUiZone& z = game.params->Zones.At(zone - 1);
        return std::vector<Box>{{z.x, z.y, z.wid, z.hei}};
    };
}
Targets TheBar() {
    return [](TGame&) { return std::vector<Box>{{0, 510, 800, 90}}; };
}
Targets ClientPlace(int n) {
    return [n](TGame& game) {
        const DevicePlacement& p = game.params->Client_Articles.Client_Article.At(n);
        return std::vector<Box>{{p.x + p.pic_x, p.y + p.pic_y, p.pic_wid, p.pic_hei}};
    };
}
Targets Bonus(int kind) {
    return [kind](TGame& game) {
        auto* manager = dynamic_cast<TBonuses_manager*>(game.bonusesManager.get());
        return std::vector<Box>{Of(manager ? manager->FindBonus(kind) : nullptr)};
    };
}
Targets Table(int n) {
    return [n](TGame& game) {
        auto* tables = dynamic_cast<Tables_manager*>(game.tablesManager.get());
        std::vector<Box> boxes;
        if (tables && n < tables->TableCount()) boxes.push_back(Of(tables->GetTable(n)));
        return boxes;
    };
}
Targets StaffOf(DeviceRole family, size_t n) {
    return [family, n](TGame& game) {
        const std::vector<TDevice*> staff = game.devices->StaffOf(family);
        return n < staff.size() ? std::vector<Box>{Of(staff[n])} : std::vector<Box>{};
    };
}
Targets Both(Targets a, Targets b) {
    return [a, b](TGame& game) {
        std::vector<Box> boxes = a(game), more = b(game);
        boxes.insert(boxes.end(), more.begin(), more.end());
        return boxes;
    };
}

// What shows of every member of the level's staff families: a member who stands behind a
// machine (his feet within its height) shows above its top only, the machine being drawn over him.
std::vector<Box> StaffBoxes(TGame& game) {
    std::vector<Box> boxes;
    for (DeviceRole family : {DeviceRole::Stove, DeviceRole::FoodUpgrade, DeviceRole::OrderCounter, DeviceRole::SideDish})
        for (TDevice* member : game.devices->StaffOf(family)) {
            Box b = Of(member);
            for (DeviceRole machines : {DeviceRole::FoodUpgrade, DeviceRole::SideDish})
                for (TDevice* machine : game.devices->Family(machines)) {
                    const Box m = Of(machine);
                    const int feet = b.y + b.h;
                    if (machine->present && b.x < m.x + m.w && m.x < b.x + b.w && feet > m.y && feet <= m.y + m.h)
                        b.h = std::max(0, std::min(b.h, m.y - b.y));
                }
            boxes.push_back(b);
        }
    return boxes;
}

// A tutorial step's window is the level's tutorial panel (400 x 220) with its skip box; a
// bonus explanation's is the plain window (300 x 175).
struct WindowSize {
    int w, h;
    bool skipBox;
};
constexpr WindowSize kPanel{400, 220, true}, kBonusWindow{300, 175, false};

bool Overlap(const Box& a, const Box& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// The panel of a step of the running tutorial, as high as its text needs (the window fits it
// when it is made).
WindowSize PanelOf(TGame& game, int text) {
    TGame_tutorial window(game.tutorialStep, text, game);
    return {kPanel.w, kPanel.h - game.tutorialPanelDrop, true};
}

// The tutorial windows' font, read from the shipped data and bound while it lives, so a
// window is measured at the height its text takes in the game.
struct TutorialFont {
    explicit TutorialFont(Kivo::KivoAppBase& app) {
        if (!app.LoadPropertiesFile("data/properties/default.xml")) {
            error = "default.xml did not load";
            return;
        }
        Kivo::ResourceManager& manager = *app.mResourceManager;
        if (!manager.ReadManifestFile("data/properties/resources.xml") || !manager.LoadGroup("Init"))
            error = manager.GetErrorText();
        else
            Res::FONT_ARIAL_11 = manager.GetFontThrow("FONT_ARIAL_11");
    }
    ~TutorialFont() { Res::FONT_ARIAL_11 = nullptr; }
    TutorialFont(const TutorialFont&) = delete;
    TutorialFont& operator=(const TutorialFont&) = delete;
    std::string error;
};

// A tutorial window keeps this far from every edge of the 800 x 600 screen.
constexpr int kEdgeMargin = 8;

// `staffNamed`: the step names a member, so the arrow may run to him. `shown`: what the
// step's window must leave in sight besides what its text names (the ordering guest, the cook).
void ExpectPointsAt(TGame& game, const TutorialLayout& layout, const TutorialStep& step, const Targets& named,
                    const std::string& what, bool staffNamed = false, WindowSize window = kPanel,
                    const std::vector<Box>& shown = {}) {
    const Arrow a = ArrowOf(layout, step);
    const Box frame{step.x, step.y, window.w, window.h};
    // What the text names is not under its own window, and the arrow does not end on the skip box.
    EXPECT_FALSE(frame.Holds(a.tipX, a.tipY)) << what << ": the head lies under its window";
    if (window.skipBox) {
        EXPECT_TRUE(frame.x >= kEdgeMargin && frame.y >= kEdgeMargin && frame.x + frame.w <= 800 - kEdgeMargin &&
                    frame.y + frame.h <= 600 - kEdgeMargin)
            << what << ": the window " << Describe(frame) << " comes closer than " << kEdgeMargin << " px to the edge";
        for (const Box& b : named(game))
            EXPECT_FALSE(Overlap(frame, b)) << what << ": the window covers the named thing at " << Describe(b);
        for (const Box& b : shown)
            EXPECT_FALSE(Overlap(frame, b)) << what << ": the window covers " << Describe(b);
    }
    if (window.skipBox) {
        const Box skip{step.x + layout.skipX, step.y + layout.skipY, layout.skipPicWidth, layout.skipPicHeight};
        EXPECT_FALSE(Crosses(a, skip)) << what << ": the arrow runs through the skip box";
    }
    if (!staffNamed) {
        for (const Box& member : StaffBoxes(game))
            EXPECT_FALSE(Crosses(a, member)) << what << ": the arrow runs over the member at " << Describe(member);
    }
    const std::vector<Box> boxes = named(game);
    ASSERT_FALSE(boxes.empty()) << what << ": the named thing is not in the level";
    // A head that stops at the edge may end a few pixels short of it.
    constexpr int kShort = 4;
    bool on = false;
    std::string where;
    for (const Box& b : boxes) {
        const Box reach{b.x - kShort, b.y - kShort, b.w + 2 * kShort, b.h + 2 * kShort};
        on = on || (b.w > 0 && reach.Holds(a.tipX, a.tipY));
        where += " " + Describe(b);
    }
    EXPECT_TRUE(on) << what << ": the head is at (" << a.tipX << ", " << a.tipY << "), not on" << where;
    if (step.ok) {
        const Box ok{step.x + layout.okX, step.y + layout.okY, 73, 39};
        EXPECT_FALSE(Crosses(a, ok)) << what << ": the arrow runs through the OK button";
    }
}

// The guest at the first place with the order bubble over his head: the place (261, 96,
// 68 x 86) and the 80 px above it.
constexpr Box kOrderingGuest{261, 16, 68, 166};
// His order bubble: the 80 px above the place.
constexpr Box kOrderBubble{261, 16, 68, 80};

const Targets kStove1 = Family(DeviceRole::Stove, {0}), kStove2 = Family(DeviceRole::Stove, {1});
const Targets kFreeCounters = Family(DeviceRole::OrderCounter, {0, 1});
const Targets kCounters = Family(DeviceRole::OrderCounter, {0, 1, 2});

TEST(TutorialArrows, TheFirstTutorialPointsAtWhatEachStepNames) {
    ShippedLevel level(1);
    TGame& game = level.Start();
    const std::vector<std::pair<const char*, Targets>> named = {
        {"0 the first guest's order bubble", [](TGame&) { return std::vector<Box>{kOrderBubble}; }},
        {"1 the bottom bar", TheBar()},
        {"2 the stoves", Family(DeviceRole::Stove, {0, 1})},
        {"3 the first stove", kStove1},
        {"4 the patty cooking", kStove1},
        {"5 the ready burger", kStove1},
        {"6 a free order counter", kFreeCounters},
        {"7 the guest the waiter brings it to, who pays", ClientPlace(0)},
        {"8 the counters to keep filled", kCounters},
        {"9 the second stove", kStove2},
        {"10 the patty cooking", kStove2},
        {"11 the ready burger", kStove2},
        {"12 the second stove", kStove2},
        {"13 the burger cooking", kStove2},
        {"14 the ready burger", kStove2},
        {"15 the recycler", Family(DeviceRole::Recycler, {0})},
        {"16 the money", BarZone(8)},
        {"17 the smiles", BarZone(7)},
        {"18 the tasks", BarZone(6)},
    };
    const TutorialLayout layout = TutorialLayout::Load(kLayoutFile, 1, -1);
    ASSERT_EQ(layout.steps.size(), named.size());
    // Each window as high as its text in the game's own font and strings.
    const TutorialFont tutorialFont(level.app);
    ASSERT_TRUE(tutorialFont.error.empty()) << tutorialFont.error;
    // The first guest orders under the welcome and waits for his burger until step 8; the second
    // orders at the same place while the second stove is named (step 9) and waits from then on.
    const std::vector<Box> guest = {kOrderingGuest};
    for (size_t i = 0; i < named.size(); ++i)
        ExpectPointsAt(game, layout, layout.steps[i], named[i].second, named[i].first, false, PanelOf(game, int(i)), guest);
}

// The first guest's smile (or frown) flies from the door to the smiles meter while the second
// stove's first patty is asked for and cooks: it crosses neither those steps' texts nor their skip
// texts. A smile leaves along the top and comes down on the right, clear of the windows on the
// left; a frown drops down the middle first and passes their right border only. Which of the two
// flies is the guest's mood as he leaves, the point his patience has reached: he is served by
// clicks (the tutorial played before, so no window takes them) after waits of growing length
// until both have flown, and each flight is followed until it lands.
TEST(TutorialArrows, TheFirstGuestsSmileOrFrownFliesClearOfTheCookingStepsTexts) {
    bool smiled = false, frowned = false;
    for (int wait = 0; wait <= 3000 && !(smiled && frowned); wait += 150) {
        SCOPED_TRACE("served after " + std::to_string(wait) + " ticks");
        ShippedLevel level(1);
        level.profile.SetInteger("GAME_Tutor_enabled_1", 1);
        TGame& game = level.Start();
        level.Play();
        auto click = [&](const Box& b) {
            const int x = b.x + b.w / 2, y = b.y + b.h / 2;
            game.MouseMove(x, y);
            game.MouseDown(x, y, 1);
            game.MouseUp(x, y, 1);
            level.Run(1);
        };
        auto runUntil = [&](const std::function<bool()>& done, int ticks) {
            for (int t = 0; t < ticks && !done(); ++t) level.Run(1);
            return done();
        };
        auto& places = dynamic_cast<Client_Article_Manager&>(*game.clientPlaceManager);
        auto wanted = [&] {
            for (auto& place : places.places)
                if (place->clientAtOrderPoint != -1 && place->order.burger != FoodCodes::None) return int(place->order.burger);
            return -1;
        };
        ASSERT_TRUE(runUntil([&] { return wanted() != -1; }, 6000)) << "no guest ordered";
        level.Run(wait);
        if (wanted() == -1) continue; // he has gone
        {
            auto* stove = dynamic_cast<Stove*>(game.devices->Family(DeviceRole::Stove).at(size_t(wanted())));
            ASSERT_NE(stove, nullptr);
            click(Of(stove));
            ASSERT_TRUE(runUntil([&] { return !stove->burgers.empty() && !stove->processing; }, 3000));
            click(Of(game.FindHandObject(stove->burgers.back())));
            ASSERT_TRUE(runUntil([&] { return game.flights.empty(); }, 1000));
            const int cash = game.cash;
            click(Of(places.counters[0].get()));
            ASSERT_TRUE(runUntil([&] { return game.cash > cash; }, 3000)) << "the guest did not pay";
        }
        auto flying = [&] {
            for (const auto& client : game.Clients()->clients)
                if (client && !client->smileFlights.empty()) return true;
            return false;
        };
        ASSERT_TRUE(runUntil(flying, 20000)) << "nothing flew";

        const TutorialFont tutorialFont(level.app);
        ASSERT_TRUE(tutorialFont.error.empty()) << tutorialFont.error;
        const TutorialLayout layout = TutorialLayout::Load(kLayoutFile, 1, -1);
        ASSERT_GT(layout.steps.size(), 10u);
        // The two windows of the second stove's first patty; in each the text in its room below the
        // band, as wide as its widest wrapped line, and the skip text on its baseline, which rises
        // with the panel's bottom.
        std::vector<std::pair<std::string, Box>> texts;
        Kivo::Font& font = *Res::FONT_ARIAL_11;
        game.tutorialActive = true; // the windows measured as the tutorial shows them
        for (int n : {9, 10}) {
            const TutorialStep& step = layout.steps[size_t(n)];
            const WindowSize panel = PanelOf(game, n);
            Kivo::Graphics measure;
            measure.SetFont(&font);
            int widest = 0;
            measure.GetWordWrappedHeight(layout.panelTextWidth, level.app.GetString("IDS_GAME_TUTOR_STEP_" + std::to_string(n)), -1,
                                         &widest);
            const Box text{step.x + layout.textX, step.y + layout.textY, widest, panel.h - layout.textY};
            const int baseline = step.y + layout.skipTextY - (kPanel.h - panel.h);
            const Box skip{step.x + layout.skipTextX, baseline - font.GetAscent(),
                           font.StringWidth(level.app.GetString("IDS_GAME_TUTOR_SKIP_TEXT")), font.GetHeight()};
            texts.push_back({"step " + std::to_string(n) + "'s text", text});
            texts.push_back({"step " + std::to_string(n) + "'s skip text", skip});
        }
        game.tutorialActive = false;
        int points = 0;
        for (; flying() && points < 2000; ++points) {
            for (const auto& client : game.Clients()->clients)
                if (client)
                    for (const auto& flight : client->smileFlights) {
                        const auto [x, y] = flight.mover->GetPosition();
                        (flight.mover->curveMode == 1 ? smiled : frowned) = true;
                        for (const auto& [what, box] : texts)
                            EXPECT_FALSE(box.Holds(x, y)) << "the flight at (" << x << ", " << y << ") crosses " << what << " " << Describe(box);
                    }
            level.Run(1);
        }
        EXPECT_GT(points, 10);
    }
    EXPECT_TRUE(smiled && frowned) << "a smile " << smiled << ", a frown " << frowned;
}

TEST(TutorialArrows, TheSideDishTutorialPointsAtTheMachineItsButtonAndTheCounters) {
    ShippedLevel level(6);
    TGame& game = level.Start();
    const Targets machine = Family(DeviceRole::SideDish, {0});
    const Targets button = [](TGame& g) {
        const std::vector<TDevice*> machines = g.devices->Family(DeviceRole::SideDish);
        return machines.empty() ? std::vector<Box>{} : std::vector<Box>{Of(g.devices->OrderButton(machines[0], 0))};
    };
    const std::vector<std::pair<const char*, Targets>> named = {
        {"0 side dishes", machine},  {"1 the machine", machine},      {"2 its button", button},
        {"3 the dish being made", machine}, {"4 the ready dish", machine},
        {"5 the counter under the guest who orders", Family(DeviceRole::OrderCounter, {0})},
    };
    const TutorialLayout layout = TutorialLayout::Load(kLayoutFile, 6, -1);
    ASSERT_EQ(layout.steps.size(), named.size());
    // The guest asks for the dish all along; the machine's cook makes it until it is taken.
    const std::vector<Box> cook = StaffOf(DeviceRole::SideDish, 0)(game);
    ASSERT_EQ(cook.size(), 1u);
    for (size_t i = 0; i < named.size(); ++i) {
        std::vector<Box> shown = {kOrderingGuest};
        if (i <= 4) shown.push_back(cook[0]);
        ExpectPointsAt(game, layout, layout.steps[i], named[i].second, named[i].first, false, kPanel, shown);
    }
    // None of them names the third stove's buy slot beside the machine: they keep off it.
    const Box slot = Of(game.devices->Family(DeviceRole::Stove).at(2));
    for (size_t i = 0; i < named.size(); ++i)
        EXPECT_FALSE(Crosses(ArrowOf(layout, layout.steps[i]), slot)) << named[i].first << ": the arrow runs over the buy slot";
}

// The helper's steps as a player meets them: he is hired with the bar's button and the day's
// own money, as the tutorial's first step asks, and the steps up to sending him are checked once
// he has come; then a burger is cooked on the second stove and put on the topping machine, he is
// picked up and sent there by clicks, and the last two steps are checked while he adds the layer
// and once the burger is done, with him standing at the machine.
TEST(TutorialArrows, TheHelperTutorialPointsAtTheHireButtonTheMachinesAndTheHiredHelper) {
    ShippedLevel level(4);
    level.profile.SetInteger("GAME_Tutor_enabled_4", 1); // played before: no window takes the clicks
    TGame& game = level.Start();
    level.Play();
    auto clickAt = [&](int x, int y) {
        game.MouseMove(x, y);
        game.MouseDown(x, y, 1);
        game.MouseUp(x, y, 1);
        level.Run(1);
    };
    auto click = [&](const Box& b) { clickAt(b.x + b.w / 2, b.y + b.h / 2); };
    auto runUntil = [&](const std::function<bool()>& done, int ticks) {
        for (int t = 0; t < ticks && !done(); ++t) level.Run(1);
        return done();
    };
    const std::vector<TDevice*> buttons = game.devices->Family(DeviceRole::FolderButton);
    ASSERT_FALSE(buttons.empty());
    click(Of(buttons[0]));
    ASSERT_TRUE(runUntil([&] { return game.devices->StaffOf(DeviceRole::Stove).size() >= 2; }, 3000)) << "no helper came";
    level.Run(1500); // he walks in and stops at his place

    const Targets topping = Family(DeviceRole::FoodUpgrade, {0});
    const Targets helper = StaffOf(DeviceRole::Stove, 1);
    const std::vector<std::pair<const char*, Targets>> named = {
        {"0 the hire button", Family(DeviceRole::FolderButton, {0})},
        {"1 the helper on the way: the place he comes in at", helper},
        {"2 the helper who works for you", helper},
        {"3 a cheeseburger: the topping machine", topping},
        {"4 the second stove", kStove2},
        {"5 the burger cooking", kStove2},
        {"6 the ready burger", kStove2},
        {"7 the topping machine", topping},
        {"8 the topping machine", topping},
        {"9 your helper", helper},
        {"10 the topping machine", topping},
    };
    const TutorialLayout layout = TutorialLayout::Load(kLayoutFile, 4, -1);
    ASSERT_EQ(layout.steps.size(), named.size() + 2);
    // The day's first guest orders once the helper is at work.
    const std::vector<Box> guest = {kOrderingGuest};
    for (size_t i = 0; i < named.size(); ++i)
        ExpectPointsAt(game, layout, layout.steps[i], named[i].second, named[i].first, i == 1 || i == 2 || i == 9, kPanel,
                       i >= 3 ? guest : std::vector<Box>{});

    // The burger: cooked on the second stove, taken and put on the machine.
    auto* stove = dynamic_cast<Stove*>(game.devices->Family(DeviceRole::Stove).at(1));
    TDevice* machine = game.devices->Family(DeviceRole::FoodUpgrade).at(0);
    ASSERT_NE(stove, nullptr);
    click(Of(stove));
    ASSERT_TRUE(runUntil([&] { return !stove->burgers.empty() && !stove->processing; }, 3000)) << "no burger cooked";
    click(Of(game.FindHandObject(stove->burgers.back())));
    ASSERT_TRUE(runUntil([&] { return game.flights.empty(); }, 1000));
    click(Of(machine));
    ASSERT_TRUE(runUntil([&] { return game.flights.empty() && machine->placedHandId != -1; }, 1000)) << "the burger is not on the machine";
    // The helper, picked up by his upper body, sent to the machine.
    const Box hired = Of(game.devices->StaffOf(DeviceRole::Stove).at(1));
    clickAt(hired.x + hired.w / 2, hired.y + hired.h / 4);
    ASSERT_EQ(game.GetHandObjectKind(game.heldHandId), 'p');
    click(Of(machine));
    ASSERT_TRUE(runUntil([&] { return machine->processing; }, 3000)) << "the helper did not start at the machine";
    ExpectPointsAt(game, layout, layout.steps[11], topping, "11 the machine adding the layer", false, kPanel, guest);
    ASSERT_TRUE(runUntil([&] { return !machine->processing; }, 3000));
    level.Run(200); // he stands at the machine, the finished burger on it
    const Targets burger = [machine](TGame& g) { return std::vector<Box>{Of(g.FindHandObject(machine->placedHandId))}; };
    ExpectPointsAt(game, layout, layout.steps[12], burger, "12 the finished burger", false, kPanel, guest);
}

// Each bonus's explanation points at that bonus in a level where the player owns every
// award; the map's prizes with no use in a restaurant point at the trophy, the cooking
// machines' and staff levels at a stove and its cook, the counter places at their place,
// and each table's tip at its table.
TEST(TutorialArrows, EveryBonusExplanationPointsAtItsBonus) {
    ShippedLevel level(9);
    for (int award = 1; award <= 20; ++award) level.Own(award);
    TGame& game = level.Start();
    const Targets trophy = [](TGame& g) {
        return std::vector<Box>{{g.params->Trophy.bg_x, g.params->Trophy.bg_y, 50, 50}};
    };
    const std::vector<std::pair<int, Targets>> named = {
        {0, Bonus(0)},        {1, Bonus(1)},        {2, Bonus(2)},         {3, Bonus(3)},
        {4, Bonus(4)},        {5, trophy},          {6, trophy},           {7, Family(DeviceRole::Stove, {0, 1, 2})},
        {8, Family(DeviceRole::Stove, {0, 1, 2})},  {9, ClientPlace(3)},   {10, ClientPlace(4)},
        {11, Both(StaffOf(DeviceRole::OrderCounter, 0), StaffOf(DeviceRole::Stove, 0))},
        {12, Both(StaffOf(DeviceRole::OrderCounter, 0), StaffOf(DeviceRole::Stove, 0))},
        {13, Both(Table(0), Table(1))}, {55, Table(0)}, {56, Table(1)}, {57, Table(2)}, {58, Table(3)},
    };
    for (const auto& [bonus, targets] : named) {
        const TutorialLayout layout = TutorialLayout::Load(kLayoutFile, -1, bonus);
        ASSERT_EQ(layout.steps.size(), 1u) << bonus;
        ExpectPointsAt(game, layout, layout.steps[0], targets, "bonus " + std::to_string(bonus), bonus == 11 || bonus == 12,
                       kBonusWindow);
    }
}

} // namespace

namespace {

// The first guest reaches the counter while the welcome is read; the welcome stays
// open until the reader presses its OK, however long he reads. Each window that waits
// for its OK is read slowly, its OK pressed long after it opened; the level closes none
// of them before.
TEST(TutorialOnALevel, TheWelcomeAndEveryWindowWithAnOkWaitForIt) {
    ShippedLevel level(1);
    TGame& game = level.Start();
    level.Play();
    const TutorialLayout layout = TutorialLayout::Load(kLayoutFile, 1, -1);
    std::vector<int> shown;
    TGame_tutorial* current = nullptr;
    int openFor = 0, stepAtWelcomeOk = -1;
    for (int t = 0; t < 8000 && game.tutorialText < 3; ++t) {
        level.Run(1);
        TGame_tutorial* window = game.tutorialWindow;
        if (!window) continue;
        const int text = window->GetTextIndex();
        if (window != current) {
            window->AddedToManager(level.app.mWidgetManager.get());
            current = window, openFor = 0;
            shown.push_back(text);
        }
        window->UpdateF(1.0f);
        const bool ok = layout.steps[size_t(text)].ok;
        if (window->result != -1) { // the level closed it
            EXPECT_FALSE(ok) << "window " << text << " closed before its OK";
            game.OnActorClosed("Tutorial", 12);
        } else if (++openFor == 800 && ok) {
            if (text == 0) stepAtWelcomeOk = game.tutorialStep;
            window->silentPress = true;
            window->ButtonDepress(TMyDialog::YesButton);
            game.OnActorClosed("Tutorial", 12);
        }
    }
    level.app.mWidgetManager->SetFocus(nullptr);
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2}));
    // Seated (1), at the counter (2) and ordered (3) while the welcome was read.
    EXPECT_EQ(stepAtWelcomeOk, 3);
    // The guest has ordered the burger the tutorial cooks.
    EXPECT_EQ(game.tutorialStep, 6);
}

} // namespace
