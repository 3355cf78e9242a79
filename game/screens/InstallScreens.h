#pragma once

namespace Kivo {
class GameApp;
}

namespace GameScreens {

// The one start-up call of every program that shows the game's screens: hands the
// shell the main menu and the level the world map and the options screen, which
// the layers below cannot include.
void InstallScreens(Kivo::GameApp& app);

// Only the level's screens (the world map and the options screen), for a program that
// builds levels without the shell's start-up.
void InstallLevelScreens();

} // namespace GameScreens
