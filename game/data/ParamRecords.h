#pragma once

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
