#pragma once

#include <string>
#include <vector>

// The story played through as one new player per skill: this program runs once per
// level (a fresh game each time, the player's profile carrying the progress), the
// results go to balance.csv and balance.png, and the balance goals are printed as a
// pass/fail table. Survival is played in one sitting, day after day until a day is lost
// (four days at most), and the relax level once.
// One play of a level says little of its difficulty (the clients' orders are chance), so
// a skill that plays tries each story level a few times with other seeds, each from the
// same profile; the try with the median clock is the level's row, and the player goes on
// with its profile.
namespace Campaign {

struct Options {
    std::string out = ".";
    std::vector<int> levels;              // 1..64 when empty
    std::vector<std::string> skills = {"expert", "average", "idle"};
    bool modes = true;                    // survival and relax too
    int tries = 5;                        // plays of each story level by a skill that plays
    std::vector<std::string> passOn;      // options handed to every level run
};

// One level's run, as the csv holds it.
struct Row {
    int level = 0, stage = 0;
    std::string skill, mode = "story";
    char result = 'i';
    int clock = 0, expert = 0, master = 0, cash = 0, target = 0, served = 0, smiles = 0, brand = 0;
    std::string clocks; // every try's clock, when the level was played more than once
    bool Completed() const { return result == 'G' || result == 'S' || result == 'N' || result == 'U'; }
};

struct Goal {
    std::string text;
    bool pass = false;
    std::string detail;
};

// The goals over the rows of a campaign; a goal without the rows it needs is left out.
std::vector<Goal> CheckGoals(const std::vector<Row>& rows);
// Parses a level run's output (its "limits" and "result=" lines) into a row.
bool ParseRun(const std::string& output, Row& row);
// Each day of a survival run (a "limits" and a "result=" line a day) as a row, days from 1.
std::vector<Row> ParseDays(const std::string& output, const Row& first);
// The index of the try with the median clock (an unfinished try counts as the slowest).
size_t MedianTry(const std::vector<Row>& tries);
int Main(int argc, char** argv);

} // namespace Campaign
