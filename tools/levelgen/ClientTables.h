#pragma once

// The arrival and order lists of every level, derived from the level table so
// that they cannot disagree with it: a story level's clients come as many as its
// client target, in a steady stream (or evenly over most of its expert time), and
// the list starts again when done; its orders name
// only burgers, toppings and side dishes of devices it owns or offers for sale.
// Survival and relax levels, whose devices change as the player buys, order
// only random items of whatever is owned.

#include "tools/levelgen/StoryTable.h"

#include <vector>

class ClientTables {
public:
    // One row per story level: the level, then arrival seconds (rising): one client every
    // `gap` seconds, or with no gap spread over most of the expert time.
    static std::vector<TableRow> StoryArrivals(const std::vector<TableRow>& story, int gap = 0);
    // One row per story level: the level, then order strings.
    static std::vector<TableRow> StoryOrders(const std::vector<TableRow>& story);
    // Rows 1..count for the survival levels (quicker arrivals each) or the one relax level.
    // Survival keeps its list's last entry as the time between clients once the list has run
    // out (relax starts the list again): with `endsWithGap` a row is its first client at 3 s
    // (sooner for a gap of 3 s or less) and the row's gap, so that its clients keep coming at that pace.
    static std::vector<TableRow> ModeArrivals(int count, int firstGap, int lastGap, bool endsWithGap = false);
    static std::vector<TableRow> ModeOrders(int count);
    static TableRow Header(const char* what);
};
