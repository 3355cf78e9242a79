#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "tools/autoplay/PlayerView.h"

// A player's hand on the mouse and keyboard: what the automatic player does, in
// the window's coordinates. The program injects it where a player's input arrives.
struct PlayerInput {
    enum Verb { Click, RightClick, Key } verb = Click;
    int x = 0, y = 0;
    int key = 0;
};

// Decides, from what the screen shows, what a player of some skill does next.
// expert: the oldest order first, every device kept busy, foods straight to the
// counters, tips collected; average: the same with a reaction time of 0.5 to
// 1.5 s before each move and now and then a wrong food thrown away; idle: closes
// the intro and then watches. It keeps only its own intentions (the food it
// picked up and where it means to put it); everything else is read afresh.
class AutoPlayer {
public:
    enum Skill { Expert, Average, Idle };
    static bool ParseSkill(const std::string& name, Skill& skill);

    AutoPlayer(Skill skill, uint32_t seed);

    // Called after each update with the update number and the view; the inputs to
    // inject now (none most of the time).
    std::vector<PlayerInput> Step(int update, const PlayerView& view);

    Skill skill;
    int mistakes = 0; // foods thrown away on purpose (average)

private:
    struct Want {
        int order = 0; // index in the view's orders
        int code = -1;
        std::vector<int> layers; // for a burger
        int supply = -1;         // the matched supply, -1 none
    };
    struct Supply {
        enum Where { Counter, Hand, Machine, Stove, Pending, SideSlot, SideQueued } where = Pending;
        int code = -1;
        bool layers[3] = {false, false, false};
        int handId = -1;
        int device = -1; // stove, machine or side machine index
        bool busy = false; // a machine still works on it
        bool used = false;
    };

    bool Decide(const PlayerView& view, std::vector<PlayerInput>& out);
    bool HandleWindow(const PlayerView& view, std::vector<PlayerInput>& out);
    bool PutHeld(const PlayerView& view, std::vector<PlayerInput>& out);
    bool Purchase(const PlayerView& view, std::vector<PlayerInput>& out);
    void Match(const PlayerView& view);
    bool ClickOn(const PlayerView& view, const PlayerView::Box& box, uintptr_t who, PlayerInput::Verb verb,
                 std::vector<PlayerInput>& out) const;
    bool FreeCounter(const PlayerView& view) const;
    bool Paired(int handId) const; // the food is matched to a wanted one
    int FreeLayerMachine(const PlayerView& view, int layer) const;

    std::mt19937 random;
    int nextUpdate = 0;     // no move before this update
    int reactionUntil = -1; // average: the move decided waits until then
    int windowTries = 0;
    // The food picked up and where it goes: a layer machine (>= 0), the recycler (-2), none (-1).
    int carriedId = -1, carriedTarget = -1;
    PlayerView::Box staffTarget; // where the member in the hand goes
    uintptr_t staffTargetWho = 0;
    std::vector<Want> wants;
    std::vector<Supply> supplies;
};
