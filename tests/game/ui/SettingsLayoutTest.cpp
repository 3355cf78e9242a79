#include <gtest/gtest.h>

#include "game/ui/SettingsLayout.h"
#include "tests/support/TempDir.h"

namespace {

// Two windows, one nested under the other's section, and a value that is not a number.
const char* const kLayout = R"(<Settings>
  <Map>
    <InfoWindow x="10"><Arrow rotate_c_x="7" rotate_c_y="-3"/></InfoWindow>
  </Map>
  <Buttons><Big_1 pic_x="4" pic_wid="120" label="wide"/></Buttons>
</Settings>
)";

TEST(SettingsLayout, ReadsEveryValueOrOnlyTheSectionsNamed) {
    Kivo::Test::TempDir dir;
    const std::string path = dir.Write("settings.xml", kLayout);
    struct Case {
        const char* section;
        const char* element;
        const char* name;
        int whole, onlyArrow;
    };
    const Case cases[] = {
        {"Settings/Map/InfoWindow", "Arrow", "rotate_c_x", 7, 7},
        {"Settings/Map/InfoWindow", "Arrow", "rotate_c_y", -3, -3},
        {"Settings/Map", "InfoWindow", "x", 10, 0}, // the section above is not named
        {"Settings/Buttons", "Big_1", "pic_wid", 120, 0},
        {"Settings/Buttons", "Big_1", "label", 0, 0}, // not a number
        {"Settings/Buttons", "Big_1", "pic_y", 0, 0}, // not there
    };
    const SettingsLayout whole(path);
    const SettingsLayout onlyArrow(path, {"Settings/Map/InfoWindow"});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.section) + " " + c.element + " " + c.name);
        EXPECT_EQ(whole.Get(c.section, c.element, c.name), c.whole);
        EXPECT_EQ(onlyArrow.Get(c.section, c.element, c.name), c.onlyArrow);
    }
    ASSERT_EQ(onlyArrow.ElementsIn("Settings/Map/InfoWindow").size(), 1u);
    EXPECT_TRUE(onlyArrow.ElementsIn("Settings/Buttons").empty());
    EXPECT_EQ(whole.ElementsIn("Settings/Buttons").size(), 1u);
}

} // namespace
