#pragma once

#include <string>

// What the level offers every screen even while no level runs; the level's
// TGame forwards its WriteConsole and ShowSystemCursor here.
namespace GameConsole {

// A trace line to the engine's debug output.
void WriteConsole(const std::string& text);
// true: the arrow (cursor 0); false: no pointer (cursor 11).
void ShowSystemCursor(bool show);

} // namespace GameConsole
