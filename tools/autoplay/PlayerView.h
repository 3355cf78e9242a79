#pragma once

#include <cstdint>
#include <string>
#include <vector>

class TGame;
namespace Kivo {
class WidgetManager;
}

// What a player sees of a running level, copied out of the game after an update:
// the waiting clients and their orders, the devices and what lies on them, the
// hand, the money, the clock, the task board and the windows open over the level.
// Reading it changes nothing in the game; the automatic player decides from it alone.
struct PlayerView {
    struct Box {
        int x = 0, y = 0, w = 0, h = 0;
        bool Empty() const { return w <= 0 || h <= 0; }
        bool Holds(int px, int py) const { return px >= x && py >= y && px < x + w && py < y + h; }
    };
    // A thing the hit test can find: its rectangle, its priority and who it is.
    struct Hit {
        Box box;
        int priority = 0;
        uintptr_t who = 0;
    };
    // A food lying somewhere or in the hand; handId -1: none.
    struct Food {
        int handId = -1;
        int code = -1;            // 0..9 a burger of that stove, 10..24 a side dish
        bool layers[3] = {false, false, false};
        Box box;
        uintptr_t who = 0;
        bool Has() const { return handId >= 0; }
    };
    struct Order {
        int place = 0;
        int client = 0; // grows with arrival: the oldest order has the least
        int burger = -1;
        std::vector<int> layers;
        std::vector<int> sides;
    };
    struct Stove {
        bool present = false;
        bool processing = false;
        int queued = 0;   // orders waiting in the stoves' queue for it
        int room = 0;     // burger places still free
        Box icon;         // where a click orders a patty
        uintptr_t who = 0;
        std::vector<Food> foods;
    };
    struct LayerMachine {
        bool present = false;
        bool processing = false;
        bool staffed = false;
        Box box;
        uintptr_t who = 0;
        Food food;
    };
    struct Counter {
        bool present = false;
        bool claimed = false; // a waiter is on his way for its food
        Box box;
        uintptr_t who = 0;
        Food food;
    };
    struct SideMachine {
        bool present = false;
        bool staffed = false;
        int kind = 0; // 0 ice cream, 1 cake, 2 juice, 3 potatoes, 4 tea
        Box buttons[3];
        uintptr_t buttonWho[3] = {0, 0, 0};
        Food slots[3];
        int queued[3] = {0, 0, 0}; // orders queued or in work per button
    };
    struct Table {
        bool tip = false;
        Box box;
        uintptr_t who = 0;
    };
    struct Task {
        char kind = 'm';
        int current = 0, target = 0;
        bool done = false;
        std::string food;
    };
    // A device for sale, bought by a click on its tab.
    struct Offer {
        char family = 's'; // 's' stove, 'f' food-upgrade machine, 'i' side-dish machine
        int device = 0;
        int price = 0;
        bool affordable = false;
        Box box;
        uintptr_t who = 0;
    };
    // The bottom bar's hire button.
    struct Hire {
        bool shown = false, affordable = false, maxed = false, busy = false;
        Box box;
        uintptr_t who = 0;
    };
    // A staff member: 'w' a waiter, 's' a cook, 'f' a food-upgrade hand, 'i' a side-dish hand.
    struct Member {
        char family = 'w';
        bool working = false;
        Box box;
        uintptr_t who = 0;
    };
    struct Button {
        Box box;
        std::string label;
    };

    bool inLevel = false;
    std::string topScreen;            // the stage's top screen
    std::vector<Button> windowButtons; // the buttons of the window in front, if any
    Box mapStart;                      // the world map's start button, when the map is on top
    bool windowOpen = false;          // something covers the level (intro, result, offer, dialog)
    int cash = 0, clock = 0, expertLimit = 0, masterLimit = 0, smiles = 0, served = 0, brand = 0;
    char result = 'i';
    bool closing = false;  // every task done: the entrance shuts
    bool finishing = false;
    int flights = 0;
    Food held;
    char heldKind = 'n';
    std::vector<Order> orders;
    std::vector<Stove> stoves;
    std::vector<LayerMachine> layerMachines;
    std::vector<Counter> counters;
    std::vector<SideMachine> sideMachines;
    std::vector<Table> tables;
    std::vector<Task> tasks;
    std::vector<Offer> offers;
    Hire hire;
    std::vector<Member> staff;
    std::vector<Food> flyingFoods; // foods on their way to a counter
    Box recycler;
    uintptr_t recyclerWho = 0;
    std::vector<Hit> hits;

    // Reads the running level (and the windows over it); an empty view without one.
    static PlayerView Read(const TGame* game, const Kivo::WidgetManager* widgets);
    // A point inside `box` where the hit test finds `who` first; false when it is covered.
    bool PointOn(const Box& box, uintptr_t who, int& px, int& py) const;
    const Food* FindFood(int handId) const;
    // One line of what the view shows: "clock 1200 orders 3:b0[01]+s10 | stoves {P q1 r2 b0[]#4}
    // | machines ... | counters ... | sides ... | held ... | cash ... staff ... tasks ..." (b: a
    // burger of that stove with its layers, s: a side dish, #: its hand id; P working, U no hand).
    std::string Describe() const;
    // What a click at the point finds first: "stove0", "machine1", "counter2", "recycler", a food,
    // "staff" and the family, or "other".
    std::string NameAt(int x, int y) const;
};
