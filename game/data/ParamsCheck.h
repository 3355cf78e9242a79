#pragma once

// Checks the loaded settings for what the game would divide by or index past:
// the counts of devices, looks, client types and passer kinds the game
// creates, equal lengths of the per-type lists, cel grids and intervals of at
// least 1, the client-type switches, and that a waiter stands on one spot at
// each counter and the client place above it. One text per problem, each naming
// its section ("Settings/InGame/Stoves: 2 stoves, 3 needed"); none for a
// record the game can run on.

#include <string>
#include <vector>

class TXML_params;

std::vector<std::string> CheckParams(const TXML_params& params);
