// What a player watching the level must always see, through the shipped data
// and the real level: every member on a spot of his own, every waiting guest's
// face clear of the balloons, guests on their side of the counters, and the
// bottom bar's numbers inside their cells at the largest targets of the tables, and its
// purchase buttons filling while their purchase runs.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/ResourceManager.h"
#include "engine/foundation/XMLParser.h"
#include "engine/graphics/ImageFont.h"
#include "engine/graphics/MemoryImage.h"
#include "game/characters/Client.h"
#include "game/characters/Clients_manager.h"
#include "game/devices/Article.h"
#include "game/devices/Client_Article.h"
#include "game/devices/Client_Article_Manager.h"
#include "game/devices/FamilyManager.h"
#include "game/devices/FoodUpgrade.h"
#include "game/devices/FoodUpgrade_manager.h"
#include "game/devices/Staff.h"
#include "game/devices/Staff_manager.h"
#include "game/devices/Stove.h"
#include "game/devices/Stove_manager.h"
#include "game/devices/TInterier_Manager.h"
#include "game/play/HandObject.h"
#include "game/play/TaskList.h"
#include "game/shell/PriceTag.h"
#include "game/shell/Res.h"
#include "game/shell/WindowAnimation.h"
#include "game/ui/Statistic.h"
#include "tests/game/play/ShippedLevel.h"

namespace PlayTest {
namespace {

// The shipped fonts a drawing of the bar or of a window reads, bound to the game's font slots for
// one test and unbound when it ends; error is empty when every one is bound.
struct ShippedFonts {
    using Slot = std::pair<Kivo::Font**, const char*>;
    ShippedFonts(Kivo::ResourceManager& manager, std::initializer_list<Slot> wanted) : slots(wanted) {
        if (!manager.ReadManifestFile("data/properties/resources.xml") || !manager.LoadGroup("Init")) {
            error = manager.GetErrorText();
            slots.clear();
            return;
        }
        for (const Slot& slot : slots) *slot.first = manager.GetFontThrow(slot.second);
    }
    ~ShippedFonts() {
        for (const Slot& slot : slots) *slot.first = nullptr;
    }
    std::vector<Slot> slots;
    std::string error;
};

bool Overlap(const Kivo::Rect& a, const Kivo::Rect& b, int slack = 0) {
    const int w = std::min(a.mX + a.mWidth, b.mX + b.mWidth) - std::max(a.mX, b.mX);
    const int h = std::min(a.mY + a.mHeight, b.mY + b.mHeight) - std::max(a.mY, b.mY);
    return w > slack && h > slack;
}

Kivo::Rect HitRect(const TDevice& d) { return Kivo::Rect(int(d.x) + d.hitX, int(d.y) + d.hitY, d.hitWidth, d.hitHeight); }

struct Member {
    const TDevice* device;
    int look;
    int footX, footY;
    // The standing picture (56 x 100, its feet point at 28, 100) drawn at the staff scale 0.9.
    Kivo::Rect Box() const { return Kivo::Rect(footX - 28, footY - 100, 50, 90); }
};

Client_Article_Manager& Places(TGame& game) { return dynamic_cast<Client_Article_Manager&>(*game.clientPlaceManager); }

// The first level of each stage.
const int kStageLevels[] = {1, 9, 17, 25, 33, 41, 49, 57};

TEST(SceneLayoutTest, EveryMemberStandsOnASpotOfHisOwnBehindTheMachinesAndTablesAndClearOfTheCounters) {
    for (int levelNumber : kStageLevels) {
        SCOPED_TRACE("level " + std::to_string(levelNumber));
        ShippedLevel level(levelNumber);
        TGame& game = level.Start();
        Staff_manager& staff = *Staff_manager::Current();
        std::vector<Member> members;
        std::vector<Kivo::Rect> devices;
        for (Staff_manager::Family family : {Staff_manager::kWaiters, Staff_manager::kFoodUpgrades, Staff_manager::kSideDishes,
                                             Staff_manager::kStoves}) {
            StaffFamily* view = staff.GetFamily(family);
            ASSERT_NE(view, nullptr);
            for (int i = 0; i < view->FamilySize(); ++i) {
                const TDevice& d = *view->FamilyDevice(i);
                if (family != Staff_manager::kWaiters) devices.push_back(HitRect(d)); // counters: their food below
                for (int look = 0; look < 3; ++look)
                    members.push_back({&d, look, int(d.x) + d.GetStaffOffsetX(look), int(d.y) + d.GetStaffOffsetY(look)});
            }
        }
        ASSERT_GE(members.size(), size_t(3 * 9)); // three counters, three machines, three stoves at least
        devices.push_back(HitRect(*dynamic_cast<TDevice*>(game.recycler.get())));
        devices.push_back(HitRect(*dynamic_cast<TDevice*>(game.centerTable.get())));
        // The sauce pot on its table, where the stage has it.
        const auto& sauce = level.params.Sauce;
        const Kivo::SharedImageRef table = level.app.GetSharedImage("data/images/gfx/objects/bonuses/bonus_15/left_table");
        ASSERT_NE(table.ToImage(), nullptr);
        devices.emplace_back(sauce.x, sauce.y, sauce.pic_wid, sauce.pic_hei);
        devices.emplace_back(sauce.x + sauce.table_dx, sauce.y + sauce.table_dy, table.ToImage()->GetWidth(), table.ToImage()->GetHeight());
        // An order counter's whole picture, its board, food and price: nobody stands in front of any of it.
        std::vector<Kivo::Rect> counters;
        for (const auto& counter : Places(game).counters) {
            ASSERT_FALSE(counter->frames.empty());
            const Kivo::Image* picture = counter->frames[0].ToImage();
            ASSERT_NE(picture, nullptr);
            counters.emplace_back(int(counter->x), int(counter->y), picture->GetWidth(), picture->GetHeight());
        }
        ASSERT_EQ(counters.size(), 3u);
        // A counter's food: a 34 px burger from its food point past the shared item point.
        std::vector<Kivo::Rect> foods;
        for (const auto& counter : Places(game).counters) {
            const int left = int(counter->x) + counter->itemDrawX + counter->itemPoints.at(0).first;
            foods.emplace_back(left, int(counter->y), 34, counter->hitHeight);
        }
        for (const Member& m : members) {
            // A member over a machine or table stands behind it: it is drawn after him and keeps its front.
            for (const Kivo::Rect& d : devices) {
                if (!Overlap(m.Box(), d, 4)) continue;
                EXPECT_LT(m.Box().mY + m.Box().mHeight, d.mY + d.mHeight)
                    << "the member at " << m.footX << "," << m.footY << " stands in front of the device at " << d.mX << "," << d.mY;
            }
            for (const Kivo::Rect& f : foods)
                EXPECT_FALSE(Overlap(m.Box(), f)) << "the member at " << m.footX << "," << m.footY << " hides a counter's food";
            for (const Kivo::Rect& c : counters)
                EXPECT_FALSE(Overlap(m.Box(), c, 4))
                    << "the member at " << m.footX << "," << m.footY << " stands on the counter at " << c.mX << "," << c.mY;
            for (const Member& o : members) {
                if (o.device == m.device || o.look != m.look) continue;
                EXPECT_FALSE(Overlap(m.Box(), o.Box(), 4))
                    << "members at " << m.footX << "," << m.footY << " and " << o.footX << "," << o.footY;
            }
        }
    }
}

// A waiter stands in a pass through the service counter, beside his order counter or below the
// fourth or fifth place's guest while he serves him (both places opened by their awards): where
// his body stands (his feet point, 15 px either way), the kitchen's picture leaves the counter's
// whole height (its 50 px from the kitchen's top) open, so his legs stand on the floor rather
// than over the counter's face.
TEST(SceneLayoutTest, EveryWaiterStandsInAPassThroughTheServiceCounter) {
    for (int levelNumber : kStageLevels) {
        SCOPED_TRACE("level " + std::to_string(levelNumber));
        ShippedLevel level(levelNumber);
        level.Own(2), level.Own(3);
        TGame& game = level.Start();
        StaffFamily* waiters = Staff_manager::Current()->GetFamily(Staff_manager::kWaiters);
        ASSERT_NE(waiters, nullptr);
        std::vector<const TDevice*> spots;
        for (int i = 0; i < waiters->FamilySize(); ++i) spots.push_back(waiters->FamilyDevice(i));
        ASSERT_EQ(Places(game).places.size(), 5u);
        for (size_t n : {3, 4}) spots.push_back(Places(game).places[n].get());
        auto& interior = dynamic_cast<TInterier_Manager&>(*game.interiorManager);
        ASSERT_FALSE(interior.staffFloor->frames.empty());
        auto* floor = dynamic_cast<Kivo::MemoryImage*>(interior.staffFloor->frames[0].GetImage());
        ASSERT_NE(floor, nullptr);
        const int floorX = int(interior.staffFloor->x), floorY = int(interior.staffFloor->y);
        int checked = 0;
        for (const TDevice* spot : spots)
            for (int look = 0; look < 3; ++look) {
                const int footX = int(spot->x) + spot->GetStaffOffsetX(look);
                for (int y = 0; y < 50; ++y)
                    for (int x = footX - 15; x <= footX + 15; ++x, ++checked)
                        ASSERT_EQ(floor->GetBits()[y * floor->GetWidth() + x - floorX] >> 24, 0u)
                            << "the counter stands at " << x << "," << y + floorY << " where a waiter stands";
            }
        EXPECT_EQ(checked, 5 * 3 * 50 * 31);
    }
}

// The staff a level starts with stand only at devices it opens with, never at a
// machine still for sale: relax's food-upgrade and side-dish machines wait to be bought.
TEST(SceneLayoutTest, EveryStartMemberStandsAtADeviceThatIsThere) {
    struct Case {
        int level, mode;
    };
    std::vector<Case> cases{{1, Levels_Manager::kRelax}, {1, Levels_Manager::kSurvival}};
    for (int levelNumber : kStageLevels) cases.push_back({levelNumber, Levels_Manager::kStory});
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + " level " + std::to_string(c.level));
        ShippedLevel level(c.level, c.mode);
        level.Start();
        Staff_manager& staff = *Staff_manager::Current();
        int count = 0;
        for (Staff_manager::Family family : {Staff_manager::kWaiters, Staff_manager::kFoodUpgrades, Staff_manager::kSideDishes,
                                             Staff_manager::kStoves})
            for (const auto& member : staff.GetFamily(family)->StaffList()) {
                ++count;
                ASSERT_NE(member->device, nullptr);
                EXPECT_TRUE(member->device->present) << "a member of family " << family << " stands at a device that is not there";
            }
        EXPECT_GT(count, 0);
    }
}

// The opaque pixels of one device drawn alone.
std::vector<bool> Drawn(TDevice& device) {
    Kivo::MemoryImage picture;
    picture.Create(800, 600);
    Kivo::Graphics g(&picture);
    device.Draw(&g);
    std::vector<bool> opaque(800 * 600);
    for (int i = 0; i < 800 * 600; ++i) opaque[size_t(i)] = picture.GetBits()[i] >> 24 != 0;
    return opaque;
}

// The second stove's cook at work stands between the first two topping machines' empty
// slots (their dashed plates, 36 px wide in the middle of each 52 px slot, 42 px apart from
// slot to slot): on every row he keeps 12 px clear of either plate.
TEST(SceneLayoutTest, TheSecondStovesCookAtWorkKeepsClearOfTheEmptyMachineSlots) {
    ShippedLevel level(3); // two stoves, no topping machine yet
    TGame& game = level.Start();
    level.Play();
    Stove& stove = *dynamic_cast<Stove_manager&>(*game.stoveManager).GetStove(1);
    const int x = int(stove.x) + stove.hitX + stove.hitWidth / 2, y = int(stove.y) + stove.hitY + stove.hitHeight / 2;
    game.MouseMove(x, y);
    game.MouseDown(x, y, 1);
    game.MouseUp(x, y, 1);
    for (int t = 0; t < 3000 && !stove.workerRunning; ++t) level.Run(1);
    ASSERT_TRUE(stove.workerRunning);
    const std::vector<bool> working = Drawn(stove);
    stove.workerRunning = false;
    const std::vector<bool> alone = Drawn(stove);
    stove.workerRunning = true;
    auto& machines = dynamic_cast<FoodUpgrade_manager&>(*game.foodUpgradeManager);
    int rows = 0;
    for (int n = 0; n < 2; ++n) {
        FoodUpgrade& slot = *machines.GetMachine(n);
        ASSERT_FALSE(slot.present);
        const std::vector<bool> plate = Drawn(slot);
        for (int py = 0; py < 600; ++py) {
            int cookLeft = 800, cookRight = -1, plateLeft = 800, plateRight = -1;
            for (int px = 0; px < 800; ++px) {
                const size_t i = size_t(py * 800 + px);
                if (working[i] && !alone[i]) cookLeft = std::min(cookLeft, px), cookRight = std::max(cookRight, px);
                if (plate[i]) plateLeft = std::min(plateLeft, px), plateRight = std::max(plateRight, px);
            }
            if (cookRight < 0 || plateRight < 0) continue;
            ++rows;
            const int gap = n == 0 ? cookLeft - plateRight - 1 : plateLeft - cookRight - 1;
            EXPECT_GE(gap, 12) << "slot " << n + 1 << " row " << py;
        }
    }
    EXPECT_GT(rows, 40); // the cook stands beside both plates
}

std::vector<Client*> Clients(TGame& game) {
    std::vector<Client*> out;
    for (const auto& client : dynamic_cast<Clients_manager&>(*game.clientsManager).clients) out.push_back(client.get());
    return out;
}

// Three burgers wait on a stove at most: each (34 px wide, from its place past the shared
// item point) lies on that stove's top, none on its neighbour.
TEST(SceneLayoutTest, TheBurgersWaitingOnAStoveLieOnIt) {
    ShippedLevel level(57);
    level.Start();
    StaffFamily& stoves = *Staff_manager::Current()->GetFamily(Staff_manager::kStoves);
    ASSERT_EQ(stoves.FamilySize(), 3);
    for (int i = 0; i < 3; ++i) {
        const auto& stove = dynamic_cast<const Stove&>(*stoves.FamilyDevice(i));
        ASSERT_EQ(stove.burgerPlaces.size(), 3u);
        for (const auto& place : stove.burgerPlaces) {
            const int left = int(stove.x) + place.first + stove.itemPoints.at(0).first;
            EXPECT_GE(left, int(stove.x) + stove.hitX);
            EXPECT_LE(left + 34, int(stove.x) + stove.hitX + stove.hitWidth);
        }
    }
}

// The stove drawn alone, its pixels.
std::vector<uint32_t> Pixels(TDevice& device) {
    Kivo::MemoryImage picture;
    picture.Create(800, 600);
    Kivo::Graphics g(&picture);
    device.Draw(&g);
    return std::vector<uint32_t>(picture.GetBits(), picture.GetBits() + 800 * 600);
}

// A patty ordered at the first stove lies on its grill bars while it cooks, where its burger's
// patty will lie: the stove at 140, 392, its first burger spot -9, -8 past the item point 14, 20,
// the patty one layer (5 px) over the bun's place, so its picture stands at 145, 399, drawn whole,
// and all of the patty lies within the bars (x 5-85, y 12-30 of the stove), not on the frame
// or on the front lip below them.
TEST(SceneLayoutTest, APattyCookingLiesOnTheGrillWhereItsBurgerWillLie) {
    ShippedLevel level(3);
    TGame& game = level.Start();
    level.Play();
    Stove& stove = *dynamic_cast<Stove_manager&>(*game.stoveManager).GetStove(0);
    auto* patty = dynamic_cast<Kivo::MemoryImage*>(level.app.GetSharedImage("data/images/gfx/objects/foods/foods_1_1").GetImage());
    ASSERT_NE(patty, nullptr);
    const auto shows = [&](const std::vector<uint32_t>& drawn) {
        int opaque = 0, same = 0;
        for (int py = 0; py < patty->GetHeight(); ++py)
            for (int px = 0; px < patty->GetWidth(); ++px) {
                const uint32_t p = patty->GetBits()[py * patty->GetWidth() + px];
                if (p >> 24 != 0xFF) continue;
                ++opaque;
                EXPECT_TRUE(Kivo::Rect(145, 404, 80, 18).Contains(145 + px, 399 + py)) << "off the bars at " << px << "," << py;
                const uint32_t q = drawn[size_t((399 + py) * 800 + 145 + px)];
                bool near = true; // blending at full alpha may round by a step
                for (int shift : {0, 8, 16}) near = near && std::abs(int(q >> shift & 0xFF) - int(p >> shift & 0xFF)) <= 2;
                if (near) ++same;
            }
        return opaque > 0 && same == opaque;
    };
    EXPECT_FALSE(shows(Pixels(stove))) << "a patty lies on the idle grill";
    const int x = int(stove.x) + stove.hitX + stove.hitWidth / 2, y = int(stove.y) + stove.hitY + stove.hitHeight / 2;
    game.MouseMove(x, y);
    game.MouseDown(x, y, 1);
    game.MouseUp(x, y, 1);
    for (int t = 0; t < 3000 && !stove.processing; ++t) level.Run(1);
    ASSERT_TRUE(stove.processing) << "the stove does not cook";
    EXPECT_TRUE(shows(Pixels(stove))) << "the cooking patty does not show on the grill";
}

// The head: the upper third of the middle half of the client's drawn figure.
Kivo::Rect Head(Client& client) {
    float ox = 0, oy = 0;
    client.GetAnchoredOrigin(ox, oy);
    // The figure's cel is its hit box, scaled with the client as it is drawn.
    const int w = client.hitWidth, h = client.hitHeight;
    return Kivo::Rect(int(ox) + w / 4, int(oy), w / 2, h / 3);
}

// The mood face on the screen: the box of the bubble picture's opaque pixels left of its
// patience bar (which starts 28 px into it).
Kivo::Rect MoodFace(const Client& client) {
    auto* bubble = dynamic_cast<Kivo::MemoryImage*>(client.bubbleImage.GetImage());
    if (!bubble) return Kivo::Rect();
    int left = 28, top = bubble->GetHeight(), right = -1, bottom = -1;
    for (int y = 0; y < bubble->GetHeight(); ++y)
        for (int x = 0; x < std::min(28, bubble->GetWidth()); ++x)
            if (bubble->GetBits()[y * bubble->GetWidth() + x] >> 24)
                left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
    if (right < 0) return Kivo::Rect();
    return Kivo::Rect(int(client.bubbleX) + left, int(client.bubbleY) + top, right - left + 1, bottom - top + 1);
}

// How many of the head's pixels lie under the opaque part of an open balloon.
int HeadUnderBalloon(const Kivo::Rect& head, Client_Article& place) {
    auto* image = dynamic_cast<Kivo::MemoryImage*>(place.balloon->image.GetImage());
    if (!image) return 0;
    const int bx = int(place.x) + place.balloonX, by = int(place.y) + place.balloonY + int(place.balloon->Value(WindowAnimation::OffsetY));
    int covered = 0;
    for (int y = std::max(head.mY, by); y < std::min(head.mY + head.mHeight, by + image->GetHeight()); ++y)
        for (int x = std::max(head.mX, bx); x < std::min(head.mX + head.mWidth, bx + image->GetWidth()); ++x)
            if (image->GetBits()[(y - by) * image->GetWidth() + x - bx] >> 24 > 128) ++covered;
    return covered;
}

// Over a busy level no guest in the room (the clients' floor starts at y 96) has his head under an
// open balloon while he comes in at the door, waits there for a place, walks to his place or waits
// at it, at every tick of the level.
TEST(SceneLayoutTest, TheOrderBalloonsAndMoodBubblesLeaveEveryWaitingGuestsFaceClearAndTheDoorNeverCoversOne) {
    for (int levelNumber : {25, 57}) {
        SCOPED_TRACE("level " + std::to_string(levelNumber));
        ShippedLevel level(levelNumber);
        TGame& game = level.Start();
        level.Play();
        int waited = 0;
        std::set<const Client*> walkedIn;
        for (int t = 0; t < 12000; ++t) {
            level.Run(1);
            for (Client* guest : Clients(game)) {
                Client& client = *guest;
                const bool coming = client.state == 'e' || client.state == 'w' || (client.state == 'f' && !client.registered);
                if (!(coming || (client.state == 'f' && client.registered)) || client.y < 96) continue;
                const Kivo::Rect head = Head(client);
                for (const auto& place : Places(game).places) {
                    if (place->clientAtOrderPoint == -1 || !place->balloonOpen || !place->balloon->IsFinished()) continue;
                    ASSERT_EQ(HeadUnderBalloon(head, *place), 0)
                        << "the balloon of the place at " << place->x << " covers the head of a guest in state " << client.state
                        << " at " << client.x << "," << client.y << " tick " << t << " head " << head.mX << "," << head.mY << " " << head.mWidth << "x" << head.mHeight << " scale " << client.scale;
                }
                if (coming) walkedIn.insert(guest);
                if (client.state != 'f' || !client.registered) continue;
                const Client_Article& own = *Places(game).places.at(size_t(client.place));
                if (own.clientAtOrderPoint == client.index && own.balloonOpen) {
                    EXPECT_FALSE(Overlap(MoodFace(client), head))
                        << "the mood bubble covers the guest's head at " << client.x;
                    ++waited;
                }
            }
        }
        EXPECT_GE(walkedIn.size(), 6u) << "too few guests came in";
        EXPECT_GT(waited, 0) << "no guest waited at an open balloon";
        // The third place's balloon stands over the door: the picture shows the balloon there, not the door.
        Client_Article& third = *Places(game).places.at(2);
        for (int t = 0; t < 6000 && (third.clientAtOrderPoint == -1 || !third.balloonOpen || !third.balloon->IsFinished()); ++t) level.Run(1);
        ASSERT_NE(third.clientAtOrderPoint, -1);
        auto* image = dynamic_cast<Kivo::MemoryImage*>(third.balloon->image.GetImage());
        ASSERT_NE(image, nullptr);
        const int bx = int(third.x) + third.balloonX, by = int(third.y) + third.balloonY + int(third.balloon->Value(WindowAnimation::OffsetY));
        // Inside the body's top left corner, over the door's right edge (the door spans x 392-460), above any food.
        const int px = 8, py = 8;
        ASSERT_LT(bx + px, 460);
        const uint32_t drawn = image->GetBits()[py * image->GetWidth() + px];
        ASSERT_EQ(drawn >> 24, 0xFFu);
        const auto picture = level.Picture();
        const uint32_t shown = picture->GetBits()[(by + py) * 800 + bx + px];
        for (int shift : {0, 8, 16}) // blending at full alpha may round by a step
            EXPECT_NEAR(int(shown >> shift & 0xFF), int(drawn >> shift & 0xFF), 2) << std::hex << shown << " " << drawn;
    }
}

// The door (its picture at the stage's door point) stands in the wall at the back of the room: a
// guest standing inside it, at his place or queuing in front of the door, shows his mood bubble
// whole over it, on an early stage and the last: with the door drawn or not, the bubble's pixels
// are the same.
TEST(SceneLayoutTest, AGuestStandingInFrontOfTheDoorShowsHisMoodBubbleWholeOverIt) {
    for (int levelNumber : {9, 57}) {
        SCOPED_TRACE("level " + std::to_string(levelNumber));
        ShippedLevel level(levelNumber);
        TGame& game = level.Start();
        level.Play();
        auto& interior = dynamic_cast<TInterier_Manager&>(*game.interiorManager);
        auto* doorImage = dynamic_cast<Kivo::MemoryImage*>(interior.doorImages[0].GetImage());
        ASSERT_NE(doorImage, nullptr);
        const IntPair at = game.params->Stage_Door_1.At(Levels_Manager::GetInstance().GetStageOfLevel(-1) - 1);
        const Kivo::Rect door(at.x, at.y, doorImage->GetCelWidth(), doorImage->GetCelHeight());
        int checked = 0;
        for (int t = 0; t < 12000 && checked < 2; ++t) {
            level.Run(1);
            for (Client* guest : Clients(game)) {
                const Client& client = *guest;
                auto* bubble = dynamic_cast<Kivo::MemoryImage*>(client.bubbleImage.GetImage());
                if (client.state != 'f' || client.direction != 's' || client.y < 97 || !bubble) continue;
                const int bx = int(client.bubbleX), by = int(client.bubbleY);
                if (!Overlap(Kivo::Rect(bx, by, bubble->GetWidth(), bubble->GetHeight()), door)) continue;
                // The picture with the door and without it: where the bubble is drawn, they agree.
                const auto picture = level.Picture();
                const Kivo::SharedImageRef doors[2] = {interior.doorImages[0], interior.doorImages[1]};
                interior.doorImages[0] = interior.doorImages[1] = Kivo::SharedImageRef();
                const auto withoutDoor = level.Picture();
                interior.doorImages[0] = doors[0], interior.doorImages[1] = doors[1];
                int compared = 0;
                for (int y = 0; y < bubble->GetHeight(); ++y)
                    for (int x = 0; x < bubble->GetWidth(); ++x) {
                        const uint32_t drawn = bubble->GetBits()[y * bubble->GetWidth() + x];
                        // Opaque pixels only, and not under the patience bar drawn over its lower right.
                        if (drawn >> 24 != 0xFF || (x >= 28 && y >= 27) || !door.Contains(bx + x, by + y)) continue;
                        // ... where the door's picture is not clear.
                        const int dx = bx + x - door.mX + interior.doorFrame * door.mWidth, dy = by + y - door.mY;
                        if (doorImage->GetBits()[dy * doorImage->GetWidth() + dx] >> 24 == 0) continue;
                        ++compared;
                        const int at = (by + y) * 800 + bx + x;
                        const uint32_t with = picture->GetBits()[at], without = withoutDoor->GetBits()[at];
                        for (int shift : {0, 8, 16}) // blending at full alpha may round by a step
                            ASSERT_NEAR(int(with >> shift & 0xFF), int(without >> shift & 0xFF), 2)
                                << "the door covers the mood bubble of the guest at " << client.x << "," << client.y << " at "
                                << bx + x << "," << by + y << " tick " << t;
                    }
                checked += compared > 0;
            }
        }
        EXPECT_GT(checked, 0) << "no guest stood with his mood bubble over the door's picture";
    }
}

// A guest waiting at his place shows his mood face and, right of its lower half (28, 27 into the
// bubble), his patience bar: 26 px of the bar picture at full patience, shrinking from the right
// with the patience left in the heart he is on, over a dark trough.
TEST(SceneLayoutTest, AWaitingGuestShowsAPatienceBarAsLongAsThePatienceLeftInHisHeart) {
    ShippedLevel level(9);
    TGame& game = level.Start();
    level.Play();
    std::set<int> widths;
    for (int t = 0; t < 12000 && widths.size() < 3; ++t) {
        level.Run(1);
        if (t % 50) continue;
        for (Client* guest : Clients(game)) {
            const Client& client = *guest;
            if (client.state != 'f' || !client.registered || client.direction != 's' || client.heartIndex == -1 ||
                client.patience <= 0)
                continue;
            auto* bar = dynamic_cast<Kivo::MemoryImage*>(game.Clients()->MoodImage(client.GetMood(), 1).GetImage());
            ASSERT_NE(bar, nullptr);
            // The patience left in the heart, as a share of the bar's 26 px.
            const int interval = client.heartInterval, left = interval - client.patience % interval;
            const int width = left * 26 / interval;
            const auto picture = level.Picture();
            const int bx = int(client.bubbleX) + 28, by = int(client.bubbleY) + 27 + 4; // the bar's middle row
            const auto same = [&](int i) {
                const uint32_t shown = picture->GetBits()[by * 800 + bx + i], drawn = bar->GetBits()[7 * bar->GetWidth() + 16 + i];
                for (int shift : {0, 8, 16})
                    if (std::abs(int(shown >> shift & 0xFF) - int(drawn >> shift & 0xFF)) > 2) return false;
                return true;
            };
            // Inside its rounded ends the bar shows its own picture; past its end, the trough.
            for (int i = 2; i < width - 2; ++i) ASSERT_TRUE(same(i)) << "no bar at " << i << " of " << width;
            for (int i = width + 2; i < 24; ++i) ASSERT_FALSE(same(i)) << "bar past its length at " << i << " of " << width;
            widths.insert(width);
        }
    }
    EXPECT_GE(widths.size(), 3u) << "too few guests waited";
}

// The first thing a client place still wants, laid on a free counter for the waiters to carry.
void Supply(TGame& game) {
    Client_Article_Manager& places = Places(game);
    for (const auto& place : places.places) {
        const OrderRecord& order = place->order;
        if (order.burger == FoodCodes::None && order.sideDishes.empty()) continue;
        if (places.FindMatchingCounter(order.burger, order.layers, order.sideDishes)) continue;
        Article* counter = places.FindFreeCounter();
        if (!counter) return;
        const bool burger = order.burger != FoodCodes::None;
        const int id = game.CreateHandObject('f', burger ? order.burger : order.sideDishes[0]);
        if (burger)
            for (int layer : order.layers)
                if (HandObject* food = game.FindHandObject(id); food && size_t(layer) < food->layers.size()) food->layers[size_t(layer)] = true;
        counter->PutItem(id);
        return;
    }
}

// Over the whole of a busy level the guests keep to their side of the counters:
// none is ever inside the kitchen (the service counter's row down to the bar).
TEST(SceneLayoutTest, GuestsNeverWalkIntoTheKitchen) {
    const Kivo::Rect kitchen(130, 222, 540, 288);
    for (int levelNumber : {64, 33}) {
        SCOPED_TRACE("level " + std::to_string(levelNumber));
        ShippedLevel level(levelNumber);
        TGame& game = level.Start();
        level.Play();
        int seated = 0;
        for (int t = 0; t < 20000; ++t) {
            level.Run(1);
            if (t % 20 == 0) Supply(game);
            for (Client* client : Clients(game)) {
                if (client->state == 'D' || client->state == 'a') continue;
                ASSERT_FALSE(kitchen.Contains(int(client->x), int(client->y)))
                    << "a guest in state " << client->state << " at " << client->x << "," << client->y << " tick " << t;
                if (client->state == 't') ++seated;
            }
        }
        EXPECT_GT(seated, 0) << "no guest went to a table";
    }
}

// The board's cells (the picture's wells: x 2 and 90, 86 wide) hold a 28 px icon at the
// cell's icon point and the numbers centred on the text point; the money of a survival or
// relax day stays in the first cell like any task's. The smile box (530-632) holds its smile
// (537-557) with the smiles beside it and their cap ("max M") under both; the clock well
// (638-742) holds the survival clock with 6 px to spare on either side.
TEST(SceneLayoutTest, EveryNumberOfTheBottomBarFitsItsCellAtTheLargestTargetOfTheTables) {
    int modes = 0;
    for (int mode : {Levels_Manager::kSurvival, Levels_Manager::kRelax}) {
        ShippedLevel other(1, mode);
        TGame& game = other.Start();
        for (int target : game.survivalMoneyTargets) modes = std::max(modes, target);
        for (int target : game.relaxMoneyTargets) modes = std::max(modes, target);
    }
    ASSERT_GE(modes, 1000);
    ShippedLevel level(1);
    level.Start();
    Kivo::ImageFont small(&level.app, "data/fonts/arial_11.txt"), big(&level.app, "data/fonts/arial_18.txt");
    ASSERT_TRUE(small.mFontData->mInitialized && big.mFontData->mInitialized);
    const TXML_params& p = *level.game->params;
    Levels_Manager& levels = Levels_Manager::GetInstance();
    int story = 0, smilesCap = 0;
    for (int n = 1; levels.LoadLevel(n) && n <= 200; ++n) {
        const LevelRow& row = level.game->params->levelRow;
        story = std::max({story, row.moneyTarget, row.smilesTarget, row.clientsTarget, row.staffTarget});
        smilesCap = std::max(smilesCap, row.valueC); // the row's smile cap
    }
    ASSERT_GE(story, 100);
    const auto within = [](Kivo::Font& font, const std::string& text, int centre, int left, int right) {
        const int w = font.StringWidth(text);
        return centre - w / 2 >= left && centre + (w + 1) / 2 <= right;
    };
    const int wellRight[] = {88, 176};
    for (int cell = 0; cell < 2; ++cell) {
        const IntPair icon = p.TaskUi_xy.At(cell), text = p.TaskUi_text_xy.At(cell);
        const std::string figure = std::to_string(story) + "/" + std::to_string(story);
        EXPECT_TRUE(within(small, figure, text.x, icon.x + 28 + 1, wellRight[cell] - 1)) << figure << " in cell " << cell << " " << small.StringWidth(figure);
    }
    const std::string smiles = std::to_string(std::max(smilesCap, 100)), cap = "max " + smiles;
    EXPECT_TRUE(within(big, smiles, p.Attract_smile.smiles_num_x, 558, 631)) << smiles << " " << big.StringWidth(smiles);
    EXPECT_TRUE(within(small, cap, p.Attract_smile.smiles_num_limit_x, 531, 631)) << cap << " " << small.StringWidth(cap);
    EXPECT_GE(p.Attract_smile.smiles_num_limit_y - small.GetAscent(), p.Attract_smile.smiles_num_y + 2) << "the cap stands under the smiles";
    EXPECT_TRUE(within(big, "00:00:00", p.Surv_Relax.curr_time_c_x, 638 + 6, 742 - 6)) << big.StringWidth("00:00:00");
}

// The intro and a story result stand over the level and the bar's right end: their frame may hide
// the clock's label or leave it, but never cut it, so no stray letter shows beside the window.
// The label's pixels are those it changes in the clock well (638-742 x 546-596); with the window
// over the level either none of them or all of them still show.
TEST(SceneLayoutTest, TheIntroAndResultWindowsNeverCutTheClocksLabel) {
    for (char letter : {'i', 'N'}) {
        SCOPED_TRACE(letter);
        ShippedLevel level(1);
        TGame& game = level.Start();
        ShippedFonts fonts(*level.app.mResourceManager, {{&Res::FONT_ARIAL_11, "FONT_ARIAL_11"}, {&Res::FONT_ARIAL_18, "FONT_ARIAL_18"}});
        ASSERT_EQ(fonts.error, "");
        game.resultLetter = letter;
        Statistic window(game);
        for (int i = 0; i < 300; ++i) { // the window has opened and settled
            ++level.app.mUpdateCount;
            window.UpdateF(1.0f);
            window.Update();
        }
        const auto draw = [&](bool withWindow, bool withLabel) {
            level.app.SetString("IDS_Ui_Time", withLabel ? "Time" : " ");
            auto picture = level.Picture();
            Kivo::Graphics g(picture.get());
            if (withWindow) window.Draw(&g);
            return picture;
        };
        const auto shown = [](Kivo::MemoryImage& a, Kivo::MemoryImage& b) {
            int n = 0;
            for (int y = 546; y < 597; ++y)
                for (int x = 638; x < 743; ++x) n += a.GetBits()[y * 800 + x] != b.GetBits()[y * 800 + x];
            return n;
        };
        const int whole = shown(*draw(false, true), *draw(false, false));
        const int seen = shown(*draw(true, true), *draw(true, false));
        ASSERT_GT(whole, 20);
        EXPECT_TRUE(seen == 0 || seen == whole) << seen << " of the label's " << whole << " pixels show";
    }
}

// Every price the player pays reads with the game's coin before it, as the money box and the
// counters' tags do: the hire button's price and a device's price tag (level 17 sells its third
// side-dish machine, whose tag stands on the slot at 592-666 x 392-440). The coin's opaque pixels
// show whole, left of the figure, on the button and on the tag (each channel within the one or two
// steps the level's blending rounds an opaque pixel by).
TEST(SceneLayoutTest, EveryPriceThePlayerPaysShowsTheCoinBeforeIt) {
    ShippedLevel level(17);
    TGame& game = level.Start();
    ShippedFonts fonts(*level.app.mResourceManager, {{&Res::FONT_ARIAL_11, "FONT_ARIAL_11"}, {&Res::FONT_ARIAL_NUMS, "FONT_ARIAL_NUMS"}});
    ASSERT_EQ(fonts.error, "");
    auto* coin = dynamic_cast<Kivo::MemoryImage*>(level.app.GetSharedImage(kPriceCoinPicture).ToImage());
    ASSERT_NE(coin, nullptr);
    const int cw = coin->GetWidth(), ch = coin->GetHeight();
    const auto picture = level.Picture();
    // The coin's left edge where it stands whole inside the rectangle, or -1.
    const auto coinAt = [&](int left, int top, int right, int bottom) {
        for (int y = top; y + ch <= bottom; ++y)
            for (int x = left; x + cw <= right; ++x) {
                bool same = true;
                for (int j = 0; j < ch && same; ++j)
                    for (int i = 0; i < cw && same; ++i) {
                        const uint32_t c = coin->GetBits()[j * cw + i], p = picture->GetBits()[(y + j) * 800 + x + i];
                        for (int shift = 0; shift < 24 && same; shift += 8)
                            same = (c >> 24) != 0xFF || std::abs(int((c >> shift) & 0xFF) - int((p >> shift) & 0xFF)) <= 2;
                    }
                if (same) return x;
            }
        return -1;
    };
    const auto& hire = game.params->Staff_bttn;
    const int onButton = coinAt(hire.x, hire.y, hire.x + hire.pic_wid, hire.y + hire.pic_hei);
    EXPECT_GE(onButton, hire.x) << "the hire button's price has its coin";
    EXPECT_LT(onButton, hire.x + hire.pic_wid / 2) << "left of the figure";
    const int onTag = coinAt(592, 392, 666, 440);
    EXPECT_GE(onTag, 592) << "the tag's price has its coin";
    EXPECT_LT(onTag, 629);
}

// The smile box of a level whose smiles task asks for fewer smiles than the cap (level 7: 20
// of 40): the smiles collected stand beside the smile, the cap on a line of its own under them
// ("max 40"), so that the two figures are not read as one "0/40" against the task's "0/20".
// More smiles change only the upper line, another cap only the lower one, both inside the box.
TEST(SceneLayoutTest, TheSmileBoxShowsTheSmilesAndUnderThemTheCapTheyCannotPass) {
    ShippedLevel level(7);
    TGame& game = level.Start();
    ASSERT_EQ(game.smilesMax, 40);
    ASSERT_EQ(game.params->levelRow.smilesTarget, 20);
    ShippedFonts fonts(*level.app.mResourceManager, {{&Res::FONT_ARIAL_11, "FONT_ARIAL_11"}, {&Res::FONT_ARIAL_18, "FONT_ARIAL_18"}});
    ASSERT_EQ(fonts.error, "");
    struct Rows {
        int top = 600, bottom = -1, left = 800, right = -1;
    };
    const auto changes = [](Kivo::MemoryImage& a, Kivo::MemoryImage& b) {
        Rows r;
        // Around the box (the task board left of it shows the smiles task's count too).
        for (int y = 500; y < 600; ++y)
            for (int x = 525; x < 645; ++x)
                if (a.GetBits()[y * 800 + x] != b.GetBits()[y * 800 + x])
                    r.top = std::min(r.top, y), r.bottom = std::max(r.bottom, y), r.left = std::min(r.left, x), r.right = std::max(r.right, x);
        return r;
    };
    game.smiles = 0;
    const auto none = level.Picture();
    game.smiles = 12;
    const auto some = level.Picture();
    game.smilesMax = 100;
    const auto otherCap = level.Picture();
    const Rows count = changes(*none, *some), cap = changes(*some, *otherCap);
    ASSERT_GE(count.bottom, 0);
    ASSERT_GE(cap.bottom, 0);
    EXPECT_GE(count.left, 558); // right of the smile
    EXPECT_LT(cap.top, 596);
    EXPECT_GT(cap.top, count.bottom) << "the cap's line lies under the smiles'";
    for (const Rows& r : {count, cap}) {
        EXPECT_GE(r.left, 531);
        EXPECT_LE(r.right, 631);
        EXPECT_GE(r.top, 515);
        EXPECT_LE(r.bottom, 595);
    }
}

// The board drawn by the real level with its money task at nothing and then at the
// largest money target of each mode's table (the story's largest row, survival 1200 on its
// last day, relax 1000): every pixel the larger numbers change lies in the money's own
// well, right of its icon, and they stand on one line. Among other tasks the money has its
// cell (wells 2,18 and 90,18, 86 x 31, on the board at 340,514, a 28 px icon), so no figure
// reaches the divider at 88-90 or the neighbouring cell; alone (survival and relax) it has the
// board's one wide well (3,18, 174 x 62) with its 34 px icon at 15,32, in the large figures.
TEST(SceneLayoutTest, TheMoneyTaskAtTheLargestTargetOfEachModeStaysInItsCell) {
    const struct {
        int mode, level, target;
        bool alone;
    } cases[] = {{Levels_Manager::kStory, 0, 0, false}, {Levels_Manager::kSurvival, 1, 1200, true}, {Levels_Manager::kRelax, 1, 1000, true}};
    for (auto c : cases) {
        if (c.mode == Levels_Manager::kStory) {
            ShippedLevel rows(1);
            rows.Load();
            for (int n = 1; Levels_Manager::GetInstance().LoadLevel(n) && n <= 200; ++n)
                if (rows.params.levelRow.moneyTarget > c.target) c.target = rows.params.levelRow.moneyTarget, c.level = n;
            ASSERT_GE(c.target, 500);
        }
        SCOPED_TRACE(c.mode);
        ShippedLevel level(c.level, c.mode);
        TGame& game = level.Start();
        // The board's fonts, as the game loads and binds them (its small figures from the manifest).
        Kivo::ResourceManager& manager = *level.app.mResourceManager;
        ASSERT_TRUE(manager.ReadManifestFile("data/properties/resources.xml")) << manager.GetErrorText();
        ASSERT_TRUE(manager.LoadGroup("Init")) << manager.GetErrorText();
        Kivo::Font& list = *manager.GetFontThrow("FONT_ARIAL_11");
        Kivo::Font& large = *manager.GetFontThrow("FONT_ARIAL_18");
        const auto bind = [&](bool on) {
            Res::FONT_ARIAL_11 = on ? &list : nullptr;
            Res::FONT_ARIAL_18 = on ? &large : nullptr;
        };
        bind(true);
        struct Unbind {
            ~Unbind() { Res::FONT_ARIAL_11 = Res::FONT_ARIAL_18 = nullptr; }
        } unbind;
        if (c.mode == Levels_Manager::kStory) {
            ASSERT_EQ(game.params->levelRow.moneyTarget, c.target);
            ASSERT_GT(game.taskList->CountOpenTasks(), 1);
        }
        if (c.mode == Levels_Manager::kSurvival) {
            ASSERT_EQ(game.survivalMoneyTargets.back(), c.target);
            game.difficulty = int(game.survivalMoneyTargets.size()) - 1;
        }
        if (c.mode == Levels_Manager::kRelax) {
            ASSERT_EQ(game.relaxMoneyTargets.front(), c.target);
            ASSERT_EQ(game.taskList->CountOpenTasks(), 1);
        }
        // The wells the figures may use (the money's own first), on the board, right of the icon.
        std::vector<Kivo::Rect> wells;
        if (c.alone)
            wells = {Kivo::Rect(15 + 34, 18, 3 + 174 - 15 - 34, 62)};
        else
            for (int top : {18, 49})
                for (int well : {2, 90}) wells.push_back(Kivo::Rect(well + 2 + 28, top, 86 - 2 - 28, 31));
        // The figures at nothing, and at the target; and the target's figures against none at all.
        game.cash = 0;
        const auto before = level.Picture();
        game.cash = c.target;
        const auto after = level.Picture();
        bind(false);
        const auto bare = level.Picture();
        bind(true);
        int changed = 0, outside = 0, top = 600, bottom = 0;
        for (int y = 514; y < 596; ++y)
            for (int x = 340; x < 520; ++x) {
                const size_t i = size_t(y) * 800 + size_t(x);
                if (before->GetBits()[i] == after->GetBits()[i]) continue;
                ++changed;
                const int bx = x - 340, by = y - 514;
                bool inWell = false;
                for (const Kivo::Rect& w : wells)
                    inWell = inWell || (bx >= w.mX && bx < w.mX + w.mWidth && by >= w.mY && by < w.mY + w.mHeight);
                if (!inWell) ++outside;
            }
        const Kivo::Rect& own = wells.front();
        for (int y = 514 + own.mY; y < 514 + own.mY + own.mHeight; ++y)
            for (int x = 340 + own.mX; x < 340 + own.mX + own.mWidth; ++x)
                if (after->GetBits()[size_t(y) * 800 + size_t(x)] != bare->GetBits()[size_t(y) * 800 + size_t(x)])
                    top = std::min(top, y), bottom = std::max(bottom, y);
        EXPECT_GT(changed, 0) << "the money figures drew nothing";
        EXPECT_EQ(outside, 0) << "pixels of the money figures outside their well";
        // One line of figures, not the value stacked over "/target": no taller than a line of its font.
        EXPECT_LT(bottom - top, (c.alone ? large : list).GetHeight()) << "the money figures stand on two lines";
    }
}

// The award page's two mode cups, at their places (the relax cup at 51, 15, the survival cup at
// 635, 0), won or not, stand on the shelf wall's wood: right under the lowest solid row of the
// foot's middle the wall gives way to a shelf or a block, and just above it the wall shows.
TEST(SceneLayoutTest, TheAwardPagesCupsStandOnTheirShelf) {
    ShippedLevel level(1);
    level.Start();
    auto* wall = dynamic_cast<Kivo::MemoryImage*>(level.app.GetSharedImage("data/images/gui/map/map_bg_3").GetImage());
    ASSERT_NE(wall, nullptr);
    const auto at = [&](Kivo::MemoryImage& image, int x, int y) { return image.GetBits()[y * image.GetWidth() + x]; };
    const auto differs = [](uint32_t a, uint32_t b) {
        int d = 0;
        for (int shift : {0, 8, 16}) d += std::abs(int(a >> shift & 0xFF) - int(b >> shift & 0xFF));
        return d > 40;
    };
    struct Cup {
        int x, y;
        const char* picture;
    };
    for (const Cup& cup : {Cup{51, 15, "cup_surv_relax_0"}, Cup{635, 0, "cup_surv_relax_0"}, Cup{51, 15, "cup_relax"},
                           Cup{635, 0, "cup_survival"}}) {
        SCOPED_TRACE(std::string(cup.picture) + " at " + std::to_string(cup.x));
        auto* image = dynamic_cast<Kivo::MemoryImage*>(level.app.GetSharedImage(std::string("data/images/gui/map/bonuses/") + cup.picture).GetImage());
        ASSERT_NE(image, nullptr);
        const int middle = image->GetWidth() / 2;
        int foot = -1;
        for (int y = 0; y < image->GetHeight(); ++y)
            if (at(*image, middle, y) >> 24 > 200) foot = y;
        ASSERT_GT(foot, 0);
        const int x = cup.x + middle, y = cup.y + foot;
        EXPECT_TRUE(differs(at(*wall, x, y + 2), at(*wall, x, y - 8))) << "the cup's foot at " << x << "," << y << " stands on the bare wall";
        EXPECT_FALSE(differs(at(*wall, x, y - 2), at(*wall, x, y - 8))) << "the cup's foot at " << x << "," << y << " sinks into its shelf";
    }
}

// Every medal of the award page, and its silhouette, stands whole on a shelf of its own: down the
// middle of its picture the wall behind it is bare wood from its ribbon's top to just above the
// lowest solid row of its disc, and a shelf's edge starts within 3 px of that row.
TEST(SceneLayoutTest, TheAwardPagesMedalsEachStandWholeOnAShelf) {
    ShippedLevel level(1);
    level.Start();
    struct Place {
        int x, y;
    };
    std::vector<Place> awards; // in file order, as the map numbers their pictures
    Kivo::XMLParser parser;
    ASSERT_TRUE(parser.OpenFile("data/properties/settings.xml"));
    for (Kivo::XMLElement e; parser.ReadElement(e);)
        if (e.mType == Kivo::XMLElementType::StartTag && e.mSection == "Settings/Map/Bonuses" && e.mValue.rfind("Bonus_", 0) == 0)
            awards.push_back({std::atoi(e.mAttributes["x"].c_str()), std::atoi(e.mAttributes["y"].c_str())});
    ASSERT_EQ(awards.size(), 20u);
    auto* wall = dynamic_cast<Kivo::MemoryImage*>(level.app.GetSharedImage("data/images/gui/map/map_bg_3").GetImage());
    ASSERT_NE(wall, nullptr);
    const auto at = [](Kivo::MemoryImage& image, int x, int y) { return image.GetBits()[y * image.GetWidth() + x]; };
    const auto differs = [](uint32_t a, uint32_t b) {
        int d = 0;
        for (int shift : {0, 8, 16}) d += std::abs(int(a >> shift & 0xFF) - int(b >> shift & 0xFF));
        return d > 40;
    };
    int n = 0;
    for (const Place& award : awards) {
        ++n;
        for (const char* look : {"_0", "_2"}) {
            SCOPED_TRACE("award " + std::to_string(n) + look);
            auto* image = dynamic_cast<Kivo::MemoryImage*>(
                level.app.GetSharedImage("data/images/gui/map/bonuses/bonus_" + std::to_string(n) + look).GetImage());
            ASSERT_NE(image, nullptr);
            const int middle = image->GetWidth() / 2;
            int top = -1, foot = -1;
            for (int y = 0; y < image->GetHeight(); ++y)
                if (at(*image, middle, y) >> 24 > 200) foot = y, top = top < 0 ? y : top;
            ASSERT_GT(foot, top);
            const int x = award.x + middle, y0 = award.y + top, y1 = award.y + foot;
            for (int y = y0; y <= y1 - 2; ++y)
                ASSERT_FALSE(differs(at(*wall, x, y), at(*wall, x, y0))) << "a shelf crosses the medal at " << x << "," << y;
            bool shelf = false;
            for (int y = y1; y <= y1 + 3; ++y) shelf = shelf || differs(at(*wall, x, y), at(*wall, x, y0));
            EXPECT_TRUE(shelf) << "the medal's foot at " << x << "," << y1 << " hangs over bare wall";
        }
    }
}

// The windows whose band the game writes a title on: each title fits between the band's two
// stars, and the free improvement's three offers are named on one line, each label under its
// own tab and inside its third of the window.
TEST(SceneLayoutTest, TheTitledWindowsTitlesFitTheirBandAndTheFreeImprovementStandsInTheMiddleWithEachOfferInItsThird) {
    ShippedLevel level(1);
    level.Start();
    ASSERT_TRUE(level.app.LoadPropertiesFile("data/properties/default.xml"));
    Kivo::ImageFont title(&level.app, "data/fonts/arial_20.txt"), labels(&level.app, "data/fonts/arial_gold_nums_small.txt");
    ASSERT_TRUE(title.mFontData->mInitialized && labels.mFontData->mInitialized);
    const Kivo::SharedImageRef panel = level.app.GetSharedImage("data/images/gui/map/info_bonus");
    const Kivo::SharedImageRef window = level.app.GetSharedImage("data/images/gfx/upgrade/offer_window");
    const Kivo::SharedImageRef award = level.app.GetSharedImage("data/images/gui/map/info_award");
    const Kivo::SharedImageRef tab = level.app.GetSharedImage("data/images/gfx/upgrade/tab_floor");
    ASSERT_TRUE(panel.ToImage() && window.ToImage() && award.ToImage() && tab.ToImage());
    ASSERT_EQ(panel.ToImage()->GetWidth(), 400);
    const int width = window.ToImage()->GetWidth();
    ASSERT_EQ(width, 448);
    ASSERT_EQ(award.ToImage()->GetWidth(), 320);
    // The band's stars stand a third of the width from its middle, each about 10 px across.
    const auto room = [](int w) { return 2 * (w * 33 / 100 - 12); };
    for (const char* id : {"IDS_GAME_TUTOR_TITLE_1", "IDS_GAME_TUTOR_TITLE_2", "IDS_GAME_TUTOR_TITLE_3", "IDS_MAP_AWARD_TITLE",
                           "IDS_INTERIER_UPG_WINDOW_TITLE"}) {
        const std::string text = level.app.GetString(id);
        EXPECT_NE(text, id);
        const std::string which = id;
        EXPECT_LE(title.StringWidth(text), room(which == "IDS_MAP_AWARD_TITLE" ? 320 : which == "IDS_INTERIER_UPG_WINDOW_TITLE" ? width : 400))
            << text;
    }
    const auto& layout = level.params.Interier.UpgradeWindow;
    const int tabWidth = tab.ToImage()->GetWidth();
    // The free improvement stands in the screen's middle; each offer's button (centred under its
    // icon) keeps 10 px and more from the frame's gold line, 17 px inside the window's edge, and
    // from its neighbours.
    const Kivo::SharedImageRef plate = level.app.GetSharedImage("data/images/gfx/upgrade/offer_0");
    ASSERT_TRUE(plate.ToImage());
    EXPECT_EQ(layout.window.x + width / 2, 400);
    int previousRight = layout.window.x + 17;
    for (int i = 0; i < 3; ++i) {
        const int left = layout.upg.At(i).x + tabWidth / 2 - plate.ToImage()->GetWidth() / 2;
        EXPECT_GE(left - previousRight, 10) << "offer " << i;
        previousRight = left + plate.ToImage()->GetWidth();
    }
    EXPECT_GE(layout.window.x + width - 17 - previousRight, 10);
    const char* names[3] = {"IDS_INTERIER_UPG_WINDOW_FLOOR", "IDS_INTERIER_UPG_WINDOW_WALLS", "IDS_INTERIER_UPG_WINDOW_TABLES"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(layout.upg.At(i).y, layout.upg.At(0).y);
        const int left = layout.window.x + width * i / 3 + 4, right = layout.window.x + width * (i + 1) / 3 - 4;
        const int middle = layout.upg.At(i).x + tabWidth / 2;
        const int w = labels.StringWidth(level.app.GetString(names[i]));
        EXPECT_GE(middle - w / 2, left);
        EXPECT_LE(middle + (w + 1) / 2, right);
    }
}

// The bar sells hiring only: its hire button fills the first slot, and the panel runs on plain
// from the next slot (x 76) to the task board's well (x 340, its rim a px or two before), no empty frame standing where no button
// will ever be. The panel's stripes repeat every 32 px, so every pixel of the plain strip matches
// the one 64 px to its right; the hire button's slot does not match the strip beside it. Resting
// the mouse on the strip opens no hint, on the hire button its own.
TEST(SceneLayoutTest, TheBarShowsItsHireButtonAndNoEmptySlotsAfterIt) {
    ShippedLevel level(7);
    TGame& game = level.Start();
    level.Play();
    const auto picture = level.Picture();
    const uint32_t* bits = picture->GetBits();
    const auto at = [bits](int x, int y) { return bits[y * 800 + x]; };
    int strip = 0, slot = 0;
    for (int y = 516; y < 596; ++y) {
        for (int x = 74; x < 336 - 64; ++x) strip += at(x, y) != at(x + 64, y);
        for (int x = 14; x < 70; ++x) slot += at(x, y) != at(x + 128, y);
    }
    EXPECT_EQ(strip, 0) << "a frame or a mark stands between the hire button and the task board";
    EXPECT_GT(slot, 56 * 60 / 2) << "the hire button does not fill its slot";
    const auto rest = [&](int x, int y) {
        game.MouseMove(x, y);
        level.Run(300);
        return game.hintShown ? game.hoveredZone : 0;
    };
    for (int x : {100, 170, 230, 300}) EXPECT_EQ(rest(x, 550), 0) << "a hint opens over the plain panel at x " << x;
    EXPECT_EQ(rest(40, 550), 1);
}

// Resting on the hire button opens its hint over it (the window 312 x 120 at 8,324, its title
// band from 4 to 34 px under its top, its gold line 17 px in from its edges): the title is written
// in the band's red in the large title letters, centred, and the words under it stay inside the
// gold line. Each is found as what the picture loses when its string is emptied.
TEST(SceneLayoutTest, TheHireHintIsTitledInItsBandAndItsWordsStayInsideTheFrame) {
    ShippedLevel level(7);
    TGame& game = level.Start();
    level.Play();
    ASSERT_TRUE(level.app.LoadPropertiesFile("data/properties/default.xml"));
    ShippedFonts fonts(*level.app.mResourceManager, {{&Res::FONT_ARIAL_11, "FONT_ARIAL_11"}, {&Res::FONT_ARIAL_12, "FONT_ARIAL_12"}, {&Res::FONT_ARIAL_20, "FONT_ARIAL_20"}});
    ASSERT_EQ(fonts.error, "");
    game.MouseMove(40, 550);
    level.Run(300);
    ASSERT_TRUE(game.hintShown);
    ASSERT_EQ(game.hoveredZone, 1);
    struct Box {
        int top = 600, bottom = -1, left = 800, right = -1;
    };
    const auto lost = [&level](const char* id) {
        const auto with = level.Picture();
        const std::string text = level.app.GetString(id);
        level.app.SetString(id, "");
        const auto without = level.Picture();
        level.app.SetString(id, text);
        Box b;
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 800; ++x)
                if (with->GetBits()[y * 800 + x] != without->GetBits()[y * 800 + x])
                    b.top = std::min(b.top, y), b.bottom = std::max(b.bottom, y), b.left = std::min(b.left, x), b.right = std::max(b.right, x);
        return b;
    };
    const Box title = lost("IDS_INTER_UI_TITLE_1"), words = lost("IDS_INTER_UI_TEXT_1");
    ASSERT_GE(title.bottom, 0);
    ASSERT_GE(words.bottom, 0);
    EXPECT_GE(title.top, 324 + 4);
    EXPECT_LE(title.bottom, 324 + 34);
    EXPECT_GE(title.bottom - title.top, 13) << "the title is not in the large letters";
    EXPECT_LE(std::abs((title.left + title.right) / 2 - (8 + 156)), 2);
    const uint32_t band = level.Picture()->GetBits()[(324 + 19) * 800 + title.left - 8];
    EXPECT_GT(int((band >> 16) & 0xFF), int((band >> 8) & 0xFF) + 60) << std::hex << band << " is not the red band";
    EXPECT_GE(words.top, 324 + 34);
    EXPECT_LE(words.bottom, 324 + 120 - 4 - 17);
    EXPECT_GE(words.left, 8 + 17);
    EXPECT_LE(words.right, 8 + 312 - 17);
}

// The hire button fills with its gold from the bottom while the hire runs: its face (the
// 54 x 58 rectangle 3 px in from its corner) is covered up to the share of the hire's 3
// seconds that has run. Half way, the lower half of the face has turned and the upper half
// has not.
TEST(SceneLayoutTest, TheHireButtonFillsFromItsBottomWhileTheHireRuns) {
    ShippedLevel level(4);
    level.profile.SetInteger("GAME_Tutor_enabled_4", 1);
    TGame& game = level.Start();
    level.Play();
    game.cash = 1000;
    const std::vector<TDevice*> buttons = game.devices->Family(DeviceRole::FolderButton);
    ASSERT_FALSE(buttons.empty());
    TDevice& hire = *buttons[0];
    const int bx = int(hire.x), by = int(hire.y);
    game.MouseDown(bx + 30, by + 32, 1);
    game.MouseUp(bx + 30, by + 32, 1);
    level.Run(1);
    auto draw = [&] {
        Kivo::MemoryImage picture;
        picture.Create(800, 600);
        Kivo::Graphics g(&picture);
        hire.Draw(&g);
        return std::vector<uint32_t>(picture.GetBits(), picture.GetBits() + 800 * 600);
    };
    const std::vector<uint32_t> start = draw();
    level.Run(150);
    const std::vector<uint32_t> half = draw();
    // Rows of the face's left and right strips, clear of the price and the icon in its middle.
    auto changed = [&](int top, int bottom) {
        int n = 0;
        for (int y = by + top; y < by + bottom; ++y)
            for (int x : {bx + 6, bx + 8, bx + 52, bx + 54}) n += start[size_t(y * 800 + x)] != half[size_t(y * 800 + x)];
        return n;
    };
    EXPECT_EQ(changed(4, 28), 0) << "the upper half of the face turned already";
    EXPECT_EQ(changed(36, 58), 4 * 22) << "the lower half of the face has not turned";
}


// A board of two tasks holds them in one row halfway down the cells' place (board y 18-80), not
// in the top row over an empty band; a board of three keeps its two rows. The cells are the pixels
// the tasks change on the board (340, 514): the 86 x 31 wells around the 28 px icons, one pixel
// out, at x 3 and 91; their rows at y 18 and 49, one row moved down by (50 - 19) / 2 = 15 to 33.
TEST(SceneLayoutTest, ABoardOfOneRowOfTasksStandsInTheMiddleOfTheBoard) {
    const struct {
        int level, tasks, top, bottom;
    } cases[] = {{17, 2, 514 + 33, 514 + 33 + 31}, {25, 3, 514 + 18, 514 + 49 + 31}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        ShippedLevel level(c.level);
        TGame& game = level.Start();
        ASSERT_EQ(game.taskList->CountOpenTasks(), c.tasks);
        const auto with = level.Picture();
        auto none = std::make_unique<TaskList>(game);
        std::swap(game.taskList, none);
        const auto without = level.Picture();
        std::swap(game.taskList, none);
        int left = 800, right = 0, top = 600, bottom = 0;
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 800; ++x) {
                const size_t i = size_t(y) * 800 + size_t(x);
                if (with->GetBits()[i] == without->GetBits()[i]) continue;
                left = std::min(left, x), right = std::max(right, x + 1);
                top = std::min(top, y), bottom = std::max(bottom, y + 1);
            }
        EXPECT_EQ(left, 340 + 3);
        EXPECT_EQ(right, 340 + 91 + 86);
        EXPECT_EQ(top, c.top);
        EXPECT_EQ(bottom, c.bottom);
    }
}
} // namespace
} // namespace PlayTest
