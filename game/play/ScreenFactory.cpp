#include "game/play/ScreenFactory.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "engine/app/KivoAppBase.h"
#include "engine/foundation/Debug.h"

namespace {

ScreenFactory& Makers() {
    static ScreenFactory makers;
    return makers;
}

// Not a silent missing screen: a program that forgot the start-up call is a
// build mistake, and it is told so the first time the screen is wanted.
[[noreturn]] void Missing(const std::string& screen) {
    const std::string text = ScreenFactory::MissingText(screen);
    Kivo::DebugPrint("%s\n", text.c_str());
    std::fprintf(stderr, "%s\n", text.c_str());
    if (Kivo::gKivoApp) Kivo::gKivoApp->ShowPopup(text);
    std::fflush(stdout);
    std::exit(1);
}

} // namespace

void ScreenFactory::Install(ScreenFactory makers) { Makers() = std::move(makers); }

const ScreenFactory& ScreenFactory::Installed() { return Makers(); }

std::string ScreenFactory::MissingText(const std::string& screen) {
    return "No " + screen + " screen was installed: the program must call GameScreens::InstallScreens at start-up.";
}

Kivo::Widget* ScreenFactory::MakeMap(bool storyComplete) {
    if (!Makers().map) Missing("world map");
    return Makers().map(storyComplete);
}

Kivo::Widget* ScreenFactory::MakeOptions() {
    if (!Makers().options) Missing("options");
    return Makers().options();
}
