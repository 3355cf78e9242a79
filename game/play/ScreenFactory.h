#pragma once

#include <functional>
#include <string>

namespace Kivo {
class Widget;
}

// The screens the level and the game manager open above themselves: the world
// map after a level, the options screen from the pause menu. They live in
// game/screens, which includes the game manager, so the level cannot include them
// back: the programs install their makers at start-up (GameScreens::InstallScreens,
// which also hands the shell the main menu) and the level asks here.
class ScreenFactory {
public:
    // The world map; it shows the end of the story when storyComplete.
    std::function<Kivo::Widget*(bool storyComplete)> map;
    std::function<Kivo::Widget*()> options;

    // Replaces the installed makers; an empty factory uninstalls them.
    static void Install(ScreenFactory makers);
    static const ScreenFactory& Installed();

    // The screens, owned by the caller. A program that never installed the maker asked
    // for cannot go on: the error names the missing screen and how to install it, and
    // the game ends with a failure status.
    static Kivo::Widget* MakeMap(bool storyComplete);
    static Kivo::Widget* MakeOptions();

    // The text of that error.
    static std::string MissingText(const std::string& screen);
};
