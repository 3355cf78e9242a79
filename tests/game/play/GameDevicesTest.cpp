#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/play/GameDevices.h"
#include "tests/game/play/HandFixture.h"

namespace PlayTest {
namespace {

// One family of a test level: it owns the devices it was given, answers a few
// questions with set values and logs the operations that reach it.
class FakeFamily : public LevelDevices {
public:
    FakeFamily(std::string name, Trace& trace) : name(std::move(name)), trace(trace) {}
    DeviceRole RoleOf(const TDevice* device) override {
        for (TDevice* own : owned)
            if (own == device) return role;
        return DeviceRole::Other;
    }
    std::vector<TDevice*> Family(DeviceRole asked) override { return asked == role ? owned : std::vector<TDevice*>{}; }
    std::vector<int> ItemsOf(const TDevice*) override { return items; }
    int StaffLevel() override { return staffLevel; }
    int SideDishKind(int index) override { return sideKind < 0 ? index : sideKind; }
    std::string EffectsText(char kind) override { return kind == letter ? name : std::string(); }
    bool LayerDone(int machine, int) override { return machine == layer; }
    int TableCount() override { return tables; }
    bool TableUsable(int index) override { return index < tables; }
    void LandingPoint(const TDevice*, int, float& x, float& y) override { x = 7, y = float(tables); }
    void QueueCookOrder(TDevice*) override { trace.push_back("queue " + name); }
    void ClearQueues() override { trace.push_back("clear " + name); }
    TDevice* ClickZone(DeviceRole asked, int n) override {
        return asked == role && n >= 0 && size_t(n) < zones.size() ? zones[size_t(n)] : nullptr;
    }
    // Every device of the family answers its button n and slot n alike.
    TDevice* OrderButton(const TDevice*, int n) override { return ClickZone(role, n); }
    int SlotItem(const TDevice*, int slot) override { return slot < int(items.size()) ? items[size_t(slot)] : -1; }

    std::string name;
    Trace& trace;
    DeviceRole role = DeviceRole::Other;
    std::vector<TDevice*> owned;
    std::vector<int> items;
    std::vector<TDevice*> zones;
    int staffLevel = 1, sideKind = -1, layer = -1, tables = 0;
    char letter = 'n';
};

class GameDevicesTest : public ::testing::Test {
protected:
    FakeFamily& Family(const std::string& name, DeviceRole role) {
        auto family = std::make_unique<FakeFamily>(name, trace);
        family->role = role;
        FakeFamily& made = *family;
        families.push_back(std::move(family));
        return made;
    }
    TDevice* Device(FakeFamily& family) {
        things.push_back(std::make_unique<FakeDevice>(family.name, trace, 0, 0, 1, 1));
        family.owned.push_back(things.back().get());
        return things.back().get();
    }
    GameDevices Make() { return GameDevices(std::move(families)); }

    Trace trace;
    std::vector<std::unique_ptr<LevelDevices>> families;
    std::vector<std::unique_ptr<FakeDevice>> things;
};

TEST_F(GameDevicesTest, AQuestionAboutADeviceGoesToItsFamilyOnly) {
    FakeFamily& stoves = Family("stoves", DeviceRole::Stove);
    FakeFamily& sides = Family("sides", DeviceRole::SideDish);
    TDevice* stove = Device(stoves);
    TDevice* machine = Device(sides);
    stoves.items = {4, 5};
    sides.items = {9};
    sides.tables = 3; // the landing point tells the families apart
    FakeDevice stranger("stranger", trace, 0, 0, 1, 1);
    GameDevices devices = Make();

    EXPECT_EQ(devices.RoleOf(stove), DeviceRole::Stove);
    EXPECT_EQ(devices.RoleOf(machine), DeviceRole::SideDish);
    EXPECT_EQ(devices.RoleOf(&stranger), DeviceRole::Other);
    EXPECT_EQ(devices.RoleOf(nullptr), DeviceRole::Other);
    EXPECT_EQ(devices.ItemsOf(machine), std::vector<int>{9});
    EXPECT_TRUE(devices.ItemsOf(&stranger).empty());
    float x = -1, y = -1;
    devices.LandingPoint(machine, 10, x, y);
    EXPECT_EQ(y, 3.0f);
    devices.LandingPoint(&stranger, 10, x, y);
    EXPECT_EQ(x, 0.0f);
    devices.QueueCookOrder(stove);
    devices.QueueCookOrder(&stranger);
    EXPECT_EQ(trace, (Trace{"queue stoves"}));
}

TEST_F(GameDevicesTest, ListsJoinInFamilyOrderAndOperationsReachEveryFamily) {
    FakeFamily& first = Family("first", DeviceRole::Stove);
    FakeFamily& second = Family("second", DeviceRole::Stove);
    TDevice* a = Device(first);
    TDevice* b = Device(second);
    TDevice* c = Device(second);
    GameDevices devices = Make();
    EXPECT_EQ(devices.Family(DeviceRole::Stove), (std::vector<TDevice*>{a, b, c}));
    EXPECT_TRUE(devices.Family(DeviceRole::Recycler).empty());
    devices.ClearQueues();
    EXPECT_EQ(trace, (Trace{"clear first", "clear second"}));
}

TEST_F(GameDevicesTest, AnAnswerIsTheFirstThatIsNotTheInertOne) {
    FakeFamily& plain = Family("plain", DeviceRole::Stove);
    FakeFamily& staff = Family("staff", DeviceRole::StaffMember);
    FakeFamily& sides = Family("sides", DeviceRole::SideDish);
    FakeFamily& later = Family("later", DeviceRole::Other);
    staff.staffLevel = 3, later.staffLevel = 2;
    sides.sideKind = 4;
    staff.letter = 'a';
    sides.layer = 1;
    later.tables = 2, sides.tables = 0;
    (void)plain;
    GameDevices devices = Make();
    EXPECT_EQ(devices.StaffLevel(), 3);
    EXPECT_EQ(devices.SideDishKind(0), 4);
    EXPECT_EQ(devices.EffectsText('a'), "staff");
    EXPECT_EQ(devices.EffectsText('s'), "");
    EXPECT_TRUE(devices.LayerDone(1, 0));
    EXPECT_FALSE(devices.LayerDone(2, 0));
    EXPECT_EQ(devices.TableCount(), 2);
    EXPECT_TRUE(devices.TableUsable(1));
    EXPECT_FALSE(devices.TableUsable(2));
    EXPECT_EQ(devices.FirstFreeCounter(), nullptr);
    EXPECT_EQ(devices.DevicesInPlace(1), nullptr);
}

TEST_F(GameDevicesTest, TheTutorialsZonesButtonsAndSlotsComeFromTheirFamily) {
    FakeFamily& stoves = Family("stoves", DeviceRole::Stove);
    FakeFamily& sides = Family("sides", DeviceRole::SideDish);
    TDevice* stove = Device(stoves);
    TDevice* machine = Device(sides);
    TDevice* stoveZone = Device(stoves);
    TDevice* button = Device(sides);
    stoves.zones = {stoveZone};
    sides.zones = {button};
    stoves.items = {4};
    sides.items = {9, -1, 11};
    FakeDevice stranger("stranger", trace, 0, 0, 1, 1);
    GameDevices devices = Make();
    EXPECT_EQ(devices.ClickZone(DeviceRole::Stove, 0), stoveZone);
    EXPECT_EQ(devices.ClickZone(DeviceRole::SideDish, 0), button);
    EXPECT_EQ(devices.ClickZone(DeviceRole::Stove, 1), nullptr);
    EXPECT_EQ(devices.ClickZone(DeviceRole::FoodUpgrade, 0), nullptr);
    // Asked of the machine's own family only: the stoves' slot 0 would be 4.
    EXPECT_EQ(devices.OrderButton(machine, 0), button);
    EXPECT_EQ(devices.OrderButton(stove, 0), stoveZone);
    EXPECT_EQ(devices.OrderButton(&stranger, 0), nullptr);
    EXPECT_EQ(devices.SlotItem(machine, 0), 9);
    EXPECT_EQ(devices.SlotItem(machine, 2), 11);
    EXPECT_EQ(devices.SlotItem(stove, 0), 4);
    EXPECT_EQ(devices.SlotItem(&stranger, 0), -1);
    EXPECT_EQ(devices.SlotItem(nullptr, 0), -1);
}

TEST_F(GameDevicesTest, WithoutFamiliesEveryAnswerIsInert) {
    GameDevices devices = Make();
    EXPECT_EQ(devices.StaffLevel(), 1);
    EXPECT_EQ(devices.SideDishKind(2), 2);
    EXPECT_EQ(devices.TableCount(), 0);
    EXPECT_FALSE(devices.TableHasTip(0));
    float x = 5, y = 5;
    devices.TableNextSeat(0, x, y);
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(devices.FoodBoxImage(), nullptr);
    EXPECT_EQ(devices.ClickZone(DeviceRole::FoodUpgrade, 0), nullptr);
    EXPECT_EQ(devices.SlotItem(nullptr, 0), -1);
}

} // namespace
} // namespace PlayTest
