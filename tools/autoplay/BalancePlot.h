#pragma once

#include <string>
#include <vector>

#include "tools/autoplay/Campaign.h"

// Draws the campaign as a picture: above, each level's finishing time against its
// gold (expert) and silver (master) limits; below, the cash made against the target;
// expert in blue, average in orange, the limits and target as lines, the stage
// borders as grey verticals and unfinished levels as marks on the bottom edge.
bool WriteBalancePlot(const std::vector<Campaign::Row>& rows, const std::string& path);
