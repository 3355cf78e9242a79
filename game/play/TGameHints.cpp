// Interface zone hints: a small window explains a part of the interface once
// the mouse has rested on it.

#include "game/play/TGame.h"

void TGame::HoverZoneHint(int x, int y) { (void)x, (void)y; }
