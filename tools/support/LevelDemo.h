#pragma once

// One level of a recorded run of the automatic player, taken out of its demo file
// so that a program can play that level again from the same start inside a run of
// its own (which a whole-run replay cannot: it replays from the process's start).
// The recording names, in its markers, the level asked for (with the mode, the
// random seed and the new player's name), the update the level started at and its
// end line; the player's input follows by update after the level's start.

#include <cstdio>
#include <string>
#include <vector>

#include "engine/app/DemoFile.h"
#include "tools/support/ScratchHome.h"

namespace LevelRun {

class LevelDemo {
public:
    // What a recording marks: the level asked for, its start, its end line (the
    // marker's name is the line itself, at the update the run ended).
    static std::string AskedMarker(int level, const std::string& mode, unsigned seed, const std::string& player) {
        return "asked level=" + std::to_string(level) + " mode=" + mode + " seed=" + std::to_string(seed) +
               " player=" + player;
    }
    static constexpr const char* kStartMarker = "level start";
    static bool IsEndMarker(const std::string& name) { return name.rfind("result=", 0) == 0; }

    struct Input {
        enum Kind { Move, Down, Up, KeyDown, KeyUp, Char, Wheel };
        int update = 0; // level updates after the start at which the input comes (before that update)
        Kind kind = Move;
        int x = 0, y = 0; // the mouse's point, for every mouse input
        int value = 0;    // click count, key code, character or wheel steps
    };

    int level = 0;
    std::string mode;
    unsigned seed = 0;
    std::string player;
    int startUpdate = -1; // the recorded run's update counts
    int endUpdate = -1;
    std::string endLine;
    std::vector<Input> inputs;
    int earlyInputs = 0; // input before the level started, which the level never saw
    std::vector<std::pair<std::string, std::string>> playerFiles; // the player files the run started from

    int Length() const { return endUpdate - startUpdate; } // level updates the recording ran

    bool Load(const std::string& path, const std::string& productVersion, std::string& error) {
        Kivo::DemoFile file;
        return file.Load(path, productVersion, error) && Read(file, error);
    }

    bool Read(const Kivo::DemoFile& file, std::string& error) {
        bool asked = false;
        for (const Kivo::DemoMarker& marker : file.markers) {
            char modeText[32] = {}, playerText[64] = {};
            if (std::sscanf(marker.name.c_str(), "asked level=%d mode=%31s seed=%u player=%63s", &level, modeText, &seed,
                            playerText) == 4) {
                mode = modeText;
                player = playerText;
                asked = true;
            } else if (marker.name == kStartMarker) {
                startUpdate = marker.update;
            } else if (IsEndMarker(marker.name)) {
                endLine = marker.name;
                endUpdate = marker.update;
            }
        }
        if (!asked || startUpdate < 0 || endUpdate < startUpdate) {
            error = "the demo does not mark its level (its level, start and end line): record it again with autoplay";
            return false;
        }
        playerFiles = ScratchHome::PlayerFiles(file);
        ReadInputs(file.events);
        return true;
    }

private:
    void Add(int update, Input::Kind kind, int x, int y, int value) {
        if (update < startUpdate) {
            ++earlyInputs;
            return;
        }
        inputs.push_back({update - startUpdate, kind, x, y, value});
    }

    // The stream as a replay walks it; the program's calls to the outside world
    // (settings, files) are answers a new run makes for itself, and are passed over.
    void ReadInputs(const std::vector<uint8_t>& events) {
        namespace Event = Kivo::DemoEvent;
        Kivo::DemoReader in;
        in.SetEvents(events);
        while (in.ReadHeader()) {
            in.Consume();
            const int update = in.eventUpdate;
            if (in.compact) {
                if (in.type == Event::CompactMouseMove) {
                    const int dx = in.ReadBits(6, true), dy = in.ReadBits(6, true);
                    in.mouseX += dx;
                    in.mouseY += dy;
                    if (!in.exhausted) Add(update, Input::Move, in.mouseX, in.mouseY, 0);
                } else {
                    const bool down = in.ReadBits(1) != 0;
                    const int clicks = in.ReadBits(3, true);
                    if (!in.exhausted) Add(update, down ? Input::Down : Input::Up, in.mouseX, in.mouseY, clicks);
                }
                continue;
            }
            switch (in.type) {
            case Event::MouseMove:
                in.mouseX = in.ReadBits(12);
                in.mouseY = in.ReadBits(12);
                if (!in.exhausted) Add(update, Input::Move, in.mouseX, in.mouseY, 0);
                break;
            case Event::KeyDown:
            case Event::KeyUp: {
                const int key = in.ReadBits(8);
                if (!in.exhausted) Add(update, in.type == Event::KeyDown ? Input::KeyDown : Input::KeyUp, in.mouseX, in.mouseY, key);
                break;
            }
            case Event::Char: {
                const bool wide = in.ReadBits(1) != 0;
                const int character = in.ReadBits(wide ? 16 : 8);
                if (!in.exhausted) Add(update, Input::Char, in.mouseX, in.mouseY, character & 0xFF);
                break;
            }
            case Event::MouseWheel: {
                const int steps = in.ReadBits(8, true);
                if (!in.exhausted) Add(update, Input::Wheel, in.mouseX, in.mouseY, steps);
                break;
            }
            case Event::Active: in.ReadBits(1); break;
            case Event::Minimized: in.ReadBits(8); break;
            case Event::DisplayInit: in.ReadBits(16); break;
            case Event::RegistryRead:
                if (in.ReadBits(1)) {
                    in.ReadLong();
                    in.SkipBytes(in.ReadLong());
                }
                break;
            case Event::RegistryWrite: in.ReadBits(1); break;
            case Event::FileRead:
                if (in.ReadBits(1)) in.SkipBytes(in.ReadLong());
                break;
            case Event::SyncBuffer: in.SkipBytes(in.ReadLong()); break;
            case Event::HTTPResult:
                in.ReadLong();
                in.ReadBits(8);
                in.SkipBytes(uint32_t(in.ReadShort()));
                break;
            default: break; // nothing beyond the header
            }
        } // a cut stream ends the input where it is cut, as a replay ends there
    }
};

} // namespace LevelRun
