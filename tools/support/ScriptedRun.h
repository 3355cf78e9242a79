#pragma once

// What the demo programs share for scripted, headless runs: input read from a
// script file and injected through the window system, and every presented
// frame written as a PNG named by frame and update count.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/display/DDImage.h"
#include "engine/display/DDInterface.h"
#include "engine/graphics/imagelib/ImageLib.h"
#include "engine/platform/EventPump.h"
#include "engine/platform/Window.h"
#include "engine/widgets/WidgetManager.h"

namespace ScriptedRun {

// One line "<update> move|down|up|click x y [button]", "<update> key VK",
// "<update> text WORD", "<update> wheel STEPS" or "<update> close".
struct Action {
    int update = 0;
    std::string verb;
    std::vector<std::string> args;
};

inline bool ReadScript(const std::string& path, std::vector<Action>& script) {
    std::ifstream in(path);
    if (!in) return false;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        Action action;
        if (!(words >> action.update >> action.verb)) continue;
        for (std::string word; words >> word;) action.args.push_back(word);
        script.push_back(action);
    }
    return true;
}

// A point of the program's screen (800 x 600 for the game) as the window's own point,
// wherever the presented picture lies in the window (scaled and centred in full screen).
inline void ScreenPointToWindow(int& x, int& y, const Kivo::Platform::Window& window, const Kivo::WidgetManager* screen) {
    if (screen) screen->UnmapMouse(x, y);
    window.PicturePointToWindow(x, y);
}

// A script's points are the program's screen points (800 x 600 for the game) in every
// window mode: `screen`, when given, takes them to the presented picture's, the window
// to its own.
inline void Perform(const Action& action, Kivo::Platform::Window* window, const Kivo::WidgetManager* screen = nullptr) {
    namespace Platform = Kivo::Platform;
    if (!window) return;
    auto arg = [&](size_t i, int fallback) {
        return i < action.args.size() ? std::atoi(action.args[i].c_str()) : fallback;
    };
    int x = arg(0, 0), y = arg(1, 0);
    const int buttonNum = arg(2, 0);
    const bool point = action.verb == "move" || action.verb == "down" || action.verb == "up" || action.verb == "click";
    if (point) ScreenPointToWindow(x, y, *window, screen);
    if (action.verb == "move") {
        Platform::InjectMouseMove(*window, x, y);
    } else if (action.verb == "down" || action.verb == "up") {
        Platform::InjectMouseButton(*window, buttonNum, action.verb == "down", 1, x, y);
    } else if (action.verb == "click") {
        Platform::InjectMouseMove(*window, x, y);
        Platform::InjectMouseButton(*window, buttonNum, true, 1, x, y);
        Platform::InjectMouseButton(*window, buttonNum, false, 1, x, y);
    } else if (action.verb == "key") {
        Platform::InjectKey(*window, x, true);
        Platform::InjectKey(*window, x, false);
    } else if (action.verb == "text" && !action.args.empty()) {
        Platform::InjectText(*window, action.args[0]);
    } else if (action.verb == "wheel") {
        Platform::InjectMouseWheel(*window, x);
    } else if (action.verb == "close") {
        Platform::InjectWindowEvent(*window, Platform::InjectedWindowEvent::Close);
    }
}

// FNV-1a of the colour bytes of the screen, 0 without one.
inline uint32_t ScreenChecksum(Kivo::DDInterface* display) {
    Kivo::DDImage* screen = display ? display->GetScreenImage() : nullptr;
    uint32_t* bits = screen ? screen->GetBits() : nullptr;
    if (!bits) return 0;
    uint32_t hash = 2166136261u;
    for (int i = 0; i < screen->GetWidth() * screen->GetHeight(); ++i)
        for (int shift = 0; shift < 24; shift += 8) hash = (hash ^ ((bits[i] >> shift) & 0xFF)) * 16777619u;
    return hash;
}

// Writes the screen as folder/frame<frame>-u<update>.png: how many frames are
// presented depends on the machine's speed, the picture at an update count does not.
inline bool DumpFrame(Kivo::DDInterface* display, const std::string& folder, int frame, int update) {
    Kivo::DDImage* screen = display ? display->GetScreenImage() : nullptr;
    uint32_t* bits = screen ? screen->GetBits() : nullptr;
    if (!bits) return true;
    const int w = screen->GetWidth(), h = screen->GetHeight();
    Kivo::ImageLib::Image picture(w, h);
    for (int i = 0; i < w * h; ++i) picture.GetBits()[i] = bits[i] | 0xFF000000u;
    char name[48];
    std::snprintf(name, sizeof(name), "/frame%05d-u%05d.png", frame, update);
    return Kivo::ImageLib::WritePNGImage(folder + name, picture, true);
}

// The options both programs apply: -frames=N, -dump=DIR, -windowed, -fullscreen, -script=FILE,
// -fast[=N] (updates back to back, a draw every N-th update, 10 by default).
struct Options {
    static constexpr int kFastDrawStride = 10;
    int maxUpdates = 0;
    int drawStride = 0; // 0: paced by real time
    std::string dumpFolder;
    std::vector<Action> script;
    size_t nextAction = 0;
    std::string error; // set when an option cannot be applied

    // False when the option is none of these.
    bool Handle(const std::string& name, const std::string& value, bool& windowed) {
        if (name == "-frames") {
            maxUpdates = std::atoi(value.c_str());
        } else if (name == "-dump") {
            std::error_code failure;
            std::filesystem::create_directories(value, failure);
            dumpFolder = std::filesystem::absolute(value, failure).string();
        } else if (name == "-windowed" || name == "-fullscreen") {
            windowed = name == "-windowed";
        } else if (name == "-fast") {
            drawStride = value.empty() ? kFastDrawStride : std::atoi(value.c_str());
            if (drawStride < 1) error = "-fast takes a draw stride of at least 1, not " + value;
        } else if (name == "-script") {
            if (!ReadScript(value, script)) error = "cannot read the script " + value;
        } else {
            return false;
        }
        return true;
    }
    // After each update: the actions that are due; true once the run should end.
    bool AfterUpdate(int update, Kivo::Platform::Window* window, const Kivo::WidgetManager* screen = nullptr) {
        while (nextAction < script.size() && script[nextAction].update <= update)
            Perform(script[nextAction++], window, screen);
        return maxUpdates > 0 && update >= maxUpdates;
    }
};

} // namespace ScriptedRun
