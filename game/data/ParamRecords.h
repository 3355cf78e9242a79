#pragma once

#include "engine/graphics/Rect.h"
#include "game/data/ParamList.h"

#include <string>

// Small records the parameter lists hold. Every field starts at zero, so an
// entry that a list lacks reads as a zero record.

struct IntPair {
    int x = 0;
    int y = 0;
    bool operator==(const IntPair&) const = default;
};

// A placed device or click zone: position, hit priority, hit rectangle
// relative to the position, and the standing points of the three staff looks.
// Zones set only the first seven fields.
struct DevicePlacement {
    int x = 0;
    int y = 0;
    int priority = 0;
    int pic_x = 0;
    int pic_y = 0;
    int pic_wid = 0;
    int pic_hei = 0;
    int personal_male_x = 0;
    int personal_male_y = 0;
    int personal_FeMale_x = 0;
    int personal_FeMale_y = 0;
    int personal_Blonde_x = 0;
    int personal_Blonde_y = 0;
    bool operator==(const DevicePlacement&) const = default;
};

// A device's staff work animation: five lists indexed by staff look (0 man, 1
// woman, 2 blonde).
struct StaffWorkAnimParams {
    ParamList<int> dx{"StaffWorkAnimParams.dx"};
    ParamList<int> dy{"StaffWorkAnimParams.dy"};
    ParamList<int> cols{"StaffWorkAnimParams.cols"};
    ParamList<int> rows{"StaffWorkAnimParams.rows"};
    ParamList<int> cycleFrame{"StaffWorkAnimParams.cycle_frame"};
};

// Lists that carry a second list under their own name.
// "Personnel.Hand_food_S" {x, y} of a carried burger, and ".sfood" {sfood_x, sfood_y} of a side dish.
struct HandFoodList : ParamList<IntPair> {
    explicit HandFoodList(const char* name) : ParamList<IntPair>(name), sfood(name, ".sfood") {}
    ParamList<IntPair> sfood;
};

// "Tables.Table" and each table element's ".delay".
struct TablePlacementList : ParamList<DevicePlacement> {
    explicit TablePlacementList(const char* name) : ParamList<DevicePlacement>(name), delay(name, ".delay") {}
    ParamList<int> delay;
};

// The lists of one staff body animation, one entry per look section.
struct StaffAnimLists {
    explicit StaffAnimLists(const char* name)
        : rect(name, ".rect"), grid(name, ".grid"), delay(name, ".delay"), row(name, ".row"), col(name, ".col") {}
    ParamList<DevicePlacement> rect; // only the hit rectangle is set
    ParamList<IntPair> grid;         // {row, col}
    ParamList<int> delay;
    ParamList<int> row; // "Greet" and "JoyWin" keep rows and columns apart
    ParamList<int> col;
};

// Walk-in and walk-out cel grids {row, col} at one device family, by staff level 1 to 3.
struct StaffInOutLists {
    explicit StaffInOutLists(const char* name)
        : in_1(name, ".in_1"), in_2(name, ".in_2"), in_3(name, ".in_3"), out_1(name, ".out_1"), out_2(name, ".out_2"),
          out_3(name, ".out_3") {}
    ParamList<IntPair> in_1, in_2, in_3;
    ParamList<IntPair> out_1, out_2, out_3;
    ParamList<IntPair>& In(int level) { return level == 1 ? in_1 : level == 2 ? in_2 : in_3; }
    ParamList<IntPair>& Out(int level) { return level == 1 ? out_1 : level == 2 ? out_2 : out_3; }
};

// The lists of one client animation element, one entry per client type.
struct ClientAnimLists {
    explicit ClientAnimLists(const char* name)
        : img(name, ".img"), img_hand(name, ".img_hand"), delay(name, ".delay"), row(name, ".row"), col(name, ".col"),
          row_hand(name, ".row_hand"), col_hand(name, ".col_hand"), rect(name, ".rect") {}
    ParamList<std::string> img;
    ParamList<std::string> img_hand; // "eating_1" and "eating_3"
    ParamList<int> delay;
    ParamList<int> row;
    ParamList<int> col;
    ParamList<int> row_hand; // "eating_1"
    ParamList<int> col_hand;
    ParamList<Kivo::Rect> rect; // the clickable box {x, y, wid, hei}
};

// One kind of street passer-by.
struct PasserKind {
    int auto_ = 0; // "auto": not 0 for a wheeled kind
    ParamList<std::string> images{"PasserKind.images"}; // img_r, img_l, wheel_img
    ParamList<Kivo::Rect> pic{"PasserKind.pic"};        // walking right, left
    int cols = 0;
    int rows = 0;
    int anim_delay = 0;
    double scale = 0.0;
    std::string stages; // a stage's decimal text anywhere in it: the kind walks at that stage
    int freeze_time_a = 0; // ticks
    int freeze_time_b = 0; // ticks
    double move_speed = 0.0;
    ParamList<IntPair> wheel1{"PasserKind.wheel1"}; // right, left
    ParamList<IntPair> wheel2{"PasserKind.wheel2"};
    Kivo::Rect wheel_pic;
};

// A bonus device's image grid and its two times in ticks.
struct BonusTimes {
    int row = 0;
    int col = 0;
    int action_time = 0;
    int recovery_time = 0;
};

// A bottom-bar purchase button: position, hit priority and rectangle, purchase time in seconds.
struct UiButtonLayout {
    int x = 0;
    int y = 0;
    int priority = 0;
    int pic_x = 0;
    int pic_y = 0;
    int pic_wid = 0;
    int pic_hei = 0;
    int delay = 0;
};

// A hint zone of the panel and where its hint window opens.
struct InterUiZone {
    int x = 0;
    int y = 0;
    int wid = 0;
    int hei = 0;
    int id = 0;
    int wind_x = 0;
    int wind_y = 0;
};
