#include "tools/autoplay/Campaign.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <mutex>
#include <sstream>
#include <thread>

#include "tools/autoplay/BalancePlot.h"

namespace Campaign {

namespace {

constexpr int kStoryLevels = 64, kLevelsPerStage = 8;
constexpr int kSurvivalRows = 4; // enough to show three rows won

std::string Quote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::string ThisProgram() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string("autoplay") : self.string();
}

// "1-64", "1,9,17" or a mix.
bool ParseLevels(const std::string& text, std::vector<int>& levels) {
    std::stringstream items(text);
    for (std::string item; std::getline(items, item, ',');) {
        const size_t dash = item.find('-');
        const int first = std::atoi(item.c_str());
        const int last = dash == std::string::npos ? first : std::atoi(item.c_str() + dash + 1);
        if (first < 1 || last < first || last > kStoryLevels) return false;
        for (int level = first; level <= last; ++level) levels.push_back(level);
    }
    return !levels.empty();
}

std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> parts;
    std::stringstream items(text);
    for (std::string item; std::getline(items, item, ',');)
        if (!item.empty()) parts.push_back(item);
    return parts;
}

// One level run of this program in a profile folder of its own; its output.
std::string RunLevel(const Options& options, const std::string& home, const std::string& mode, int level,
                     const std::string& skill, int seed, const std::string& extra = "") {
    std::string command = "XDG_DATA_HOME=" + Quote(home + "/data") + " XDG_CONFIG_HOME=" + Quote(home + "/config") +
                          " XDG_RUNTIME_DIR=" + Quote(home) + " " + Quote(ThisProgram()) + " -mode=" + mode +
                          " -level=" + std::to_string(level) + " -skill=" + skill + " -player=campaign -seed=" +
                          std::to_string(seed) + (mode == "story" ? " -map" : "") + extra;
    for (const std::string& option : options.passOn) command += " " + Quote(option);
    command += " 2>>" + Quote(home + "/errors.txt");
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
        pclose(pipe);
    }
    return output;
}

void WriteCsv(const std::vector<Row>& rows, const std::string& path) {
    std::ofstream csv(path);
    csv << "level,stage,mode,skill,result,clock,expert,master,cash,target,served,smiles,brand,cup,tries\n";
    for (const Row& r : rows) {
        const char* cup = r.result == 'G' ? "gold" : r.result == 'S' ? "silver" : r.result == 'N' ? "none" : "-";
        csv << r.level << ',' << r.stage << ',' << r.mode << ',' << r.skill << ',' << r.result << ',' << r.clock << ','
            << r.expert << ',' << r.master << ',' << r.cash << ',' << r.target << ',' << r.served << ',' << r.smiles
            << ',' << r.brand << ',' << cup << ',' << r.clocks << '\n';
    }
}

// One line of a run's output into the row; true for a result line.
bool ParseLine(std::string line, Row& row) {
    auto value = [&](const char* key) {
        const size_t at = line.find(std::string(" ") + key + "=");
        return at == std::string::npos ? 0 : std::atoi(line.c_str() + at + std::strlen(key) + 2);
    };
    if (line.rfind("limits ", 0) == 0) {
        row.expert = value("expert"), row.master = value("master");
        row.target = value("target");
    } else if (line.rfind("result=", 0) == 0 && line.size() > 7) {
        line = " " + line;
        row.result = line[8];
        row.clock = value("clock"), row.cash = value("cash"), row.smiles = value("smiles");
        row.served = value("served"), row.brand = value("brand");
        return true;
    }
    return false;
}

// A story level played `tries` times side by side, each try from a copy of the player's
// profile and with a seed of its own (the first with the level's number, as a single
// play has it); the median try's profile becomes the player's.
Row PlayTries(const Options& options, const std::string& home, int level, const std::string& skill) {
    namespace fs = std::filesystem;
    const int tries = std::max(1, options.tries);
    std::vector<Row> played(tries);
    std::vector<std::string> homes(tries, home);
    for (int k = 1; k < tries; ++k) {
        homes[k] = home + ".try" + std::to_string(k);
        fs::remove_all(homes[k]);
        fs::create_directories(homes[k]);
        for (const char* part : {"/data", "/config"}) fs::copy(home + part, homes[k] + part, fs::copy_options::recursive);
    }
    std::vector<std::thread> runs;
    for (int k = 0; k < tries; ++k)
        runs.emplace_back([&, k] {
            Row& row = played[k];
            row.level = level, row.stage = (level - 1) / kLevelsPerStage + 1, row.skill = skill;
            ParseRun(RunLevel(options, homes[k], "story", level, skill, level + 1000 * k), row);
        });
    for (std::thread& run : runs) run.join();
    const size_t median = MedianTry(played);
    for (int k = 1; k < tries; ++k) {
        if (size_t(k) == median)
            for (const char* part : {"/data", "/config"}) {
                fs::remove_all(home + part);
                fs::rename(homes[k] + part, home + part);
            }
        // The tries' error output goes on in the player's own file.
        std::ifstream errors(homes[k] + "/errors.txt");
        std::ofstream(home + "/errors.txt", std::ios::app) << errors.rdbuf();
        fs::remove_all(homes[k]);
    }
    Row row = played[median];
    if (tries > 1)
        for (const Row& each : played) row.clocks += (row.clocks.empty() ? "" : " ") + std::to_string(each.clock);
    return row;
}

std::string Percent(int part, int whole) { return std::to_string(whole ? 100 * part / whole : 0) + "%"; }

} // namespace

size_t MedianTry(const std::vector<Row>& tries) {
    std::vector<size_t> order(tries.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    auto cost = [&](size_t i) { return tries[i].Completed() ? tries[i].clock : std::numeric_limits<int>::max(); };
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return cost(a) < cost(b); });
    return order.empty() ? 0 : order[order.size() / 2];
}

bool ParseRun(const std::string& output, Row& row) {
    bool found = false;
    std::stringstream lines(output);
    for (std::string line; std::getline(lines, line);) found = ParseLine(line, row) || found;
    return found;
}

std::vector<Row> ParseDays(const std::string& output, const Row& first) {
    std::vector<Row> days;
    Row row = first;
    std::stringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        if (!ParseLine(line, row)) continue;
        row.level = int(days.size()) + 1;
        days.push_back(row);
        row = first;
    }
    return days;
}

std::vector<Goal> CheckGoals(const std::vector<Row>& rows) {
    std::vector<Goal> goals;
    std::map<std::string, std::vector<const Row*>> story;
    std::vector<const Row*> survival, relax;
    for (const Row& row : rows) {
        if (row.mode == "story") story[row.skill].push_back(&row);
        else if (row.mode == "survival" && row.skill == "expert") survival.push_back(&row);
        else if (row.mode == "relax" && row.skill == "expert") relax.push_back(&row);
    }
    auto count = [](const std::vector<const Row*>& list, auto test) {
        return int(std::count_if(list.begin(), list.end(), test));
    };
    auto names = [](const std::vector<const Row*>& list, auto test) {
        std::string text;
        for (const Row* r : list)
            if (test(*r)) text += (text.empty() ? "" : " ") + std::to_string(r->level);
        return text;
    };
    if (story.count("expert")) {
        const auto& e = story["expert"];
        const int n = int(e.size());
        const int done = count(e, [](const Row* r) { return r->Completed(); });
        goals.push_back({"expert completes every level", done == n,
                         std::to_string(done) + "/" + std::to_string(n) + " " +
                             names(e, [](const Row& r) { return !r.Completed(); })});
        const int gold = count(e, [](const Row* r) { return r->result == 'G'; });
        goals.push_back({"expert wins the gold cup on every level", gold == n,
                         std::to_string(gold) + "/" + std::to_string(n) + " " +
                             names(e, [](const Row& r) { return r.result != 'G'; })});
        auto trivial = [](const Row& r) { return r.Completed() && r.master > 0 && 3 * r.clock < r.master; };
        goals.push_back({"no level is done in under a third of its silver limit",
                         count(e, [&](const Row* r) { return trivial(*r); }) == 0, names(e, trivial)});
        // The expert's margin: his time over the gold limit. A level may be at most a quarter
        // harder than the one before it, and a stage's first level is easier than the last one.
        std::string cliffs, starts;
        for (size_t i = 1; i < e.size(); ++i) {
            const Row& a = *e[i - 1];
            const Row& b = *e[i];
            if (b.level != a.level + 1 || a.expert <= 0 || b.expert <= 0 || !a.Completed() || !b.Completed()) continue;
            const double before = double(a.clock) / a.expert, now = double(b.clock) / b.expert;
            if (b.stage == a.stage && now > 1.25 * before) cliffs += (cliffs.empty() ? "" : " ") + std::to_string(b.level);
            if (b.stage != a.stage && now >= before) starts += (starts.empty() ? "" : " ") + std::to_string(b.level);
        }
        goals.push_back({"no level is over 25% harder than the one before", cliffs.empty(), cliffs});
        goals.push_back({"each stage starts easier than the last one ended", starts.empty(), starts});
    }
    if (story.count("average")) {
        const auto& a = story["average"];
        const int n = int(a.size());
        const int done = count(a, [](const Row* r) { return r->Completed(); });
        const int gold = count(a, [](const Row* r) { return r->result == 'G'; });
        goals.push_back({"average completes at least 90% of the levels", 10 * done >= 9 * n,
                         Percent(done, n) + " " + names(a, [](const Row& r) { return !r.Completed(); })});
        goals.push_back({"average wins the gold cup on fewer than half", 2 * gold < n, Percent(gold, n)});
    }
    if (story.count("idle")) {
        const auto& idle = story["idle"];
        const int done = count(idle, [](const Row* r) { return r->Completed(); });
        goals.push_back({"idle completes no level", done == 0, names(idle, [](const Row& r) { return r.Completed(); })});
    }
    if (!survival.empty()) {
        const int won = count(survival, [](const Row* r) { return r->Completed(); });
        goals.push_back({"survival: expert wins at least three rows", won >= 3, std::to_string(won) + " rows"});
    }
    if (!relax.empty()) {
        const int done = count(relax, [](const Row* r) { return r->Completed(); });
        goals.push_back({"relax: expert finishes its rows", done == int(relax.size()),
                         std::to_string(done) + "/" + std::to_string(relax.size())});
    }
    return goals;
}

int Main(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const size_t eq = arg.find('=');
        const std::string name = arg.substr(0, eq), value = eq == std::string::npos ? "" : arg.substr(eq + 1);
        if (name == "-campaign") continue;
        if (name == "-out") options.out = value;
        else if (name == "-levels") {
            if (!ParseLevels(value, options.levels)) {
                std::fprintf(stderr, "autoplay: -levels takes levels 1 to 64, as 1-64 or 1,9,17\n");
                return 2;
            }
        } else if (name == "-skills") {
            options.skills = Split(value);
            for (const std::string& skill : options.skills)
                if (skill != "expert" && skill != "average" && skill != "idle") {
                    std::fprintf(stderr, "autoplay: unknown skill %s (expert, average or idle)\n", skill.c_str());
                    return 2;
                }
        } else if (name == "-modes") {
            if (value != "0" && value != "1") {
                std::fprintf(stderr, "autoplay: -modes takes 0 or 1, not \"%s\"\n", value.c_str());
                return 2;
            }
            options.modes = value == "1";
        } else if (name == "-tries") {
            options.tries = std::atoi(value.c_str());
            if (options.tries < 1 || options.tries > 9) {
                std::fprintf(stderr, "autoplay: -tries takes 1 to 9\n");
                return 2;
            }
        }
        else options.passOn.push_back(arg);
    }
    if (options.levels.empty())
        for (int level = 1; level <= kStoryLevels; ++level) options.levels.push_back(level);
    std::error_code error;
    std::filesystem::create_directories(options.out, error);
    const std::string out = std::filesystem::absolute(options.out, error).string();

    std::vector<Row> rows;
    std::mutex guard;
    auto keep = [&](const Row& row) {
        std::lock_guard<std::mutex> lock(guard);
        std::printf("%-8s %-7s level %2d stage %d: result %c clock %d (gold %d, silver %d) cash %d/%d served %d%s%s\n",
                    row.mode.c_str(), row.skill.c_str(), row.level, row.stage, row.result, row.clock, row.expert,
                    row.master, row.cash, row.target, row.served, row.clocks.empty() ? "" : " tries ",
                    row.clocks.c_str());
        std::fflush(stdout);
        rows.push_back(row);
    };
    // Each skill is one new player with a folder of his own; the skills play side by side.
    std::vector<std::thread> players;
    for (const std::string& skill : options.skills) {
        players.emplace_back([&, skill] {
            const std::string home = out + "/players/" + skill;
            std::filesystem::remove_all(home);
            std::filesystem::create_directories(home + "/data");
            std::filesystem::create_directories(home + "/config");
            for (int level : options.levels) {
                // The idle player's plays are all alike.
                Options once = options;
                if (skill == "idle") once.tries = 1;
                keep(PlayTries(once, home, level, skill));
            }
            if (!options.modes || skill != "expert") return;
            // Survival is one sitting, day after day until a day is lost (leaving it loses the
            // progress): a row a day.
            Row first;
            first.level = 1, first.skill = skill, first.mode = "survival";
            std::vector<Row> days =
                ParseDays(RunLevel(options, home, "survival", 1, skill, 1, " -days=" + std::to_string(kSurvivalRows)), first);
            if (days.empty()) days.push_back(first);
            for (const Row& day : days) keep(day);
            Row row;
            row.level = 1, row.skill = skill, row.mode = "relax";
            ParseRun(RunLevel(options, home, "relax", 1, skill, 1), row);
            keep(row);
        });
    }
    for (std::thread& player : players) player.join();
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        if (a.mode != b.mode) return a.mode > b.mode; // story, survival, relax
        if (a.skill != b.skill) return a.skill < b.skill;
        return a.level < b.level;
    });
    WriteCsv(rows, out + "/balance.csv");
    if (!WriteBalancePlot(rows, out + "/balance.png")) std::fprintf(stderr, "autoplay: cannot write %s/balance.png\n", out.c_str());
    bool all = true;
    std::printf("\n%-4s  %-56s  %s\n", "", "balance goal", "detail");
    for (const Goal& goal : CheckGoals(rows)) {
        std::printf("%-4s  %-56s  %s\n", goal.pass ? "pass" : "FAIL", goal.text.c_str(), goal.detail.c_str());
        all = all && goal.pass;
    }
    std::printf("%s: %s/balance.csv, %s/balance.png\n", all ? "balanced" : "not balanced", out.c_str(), out.c_str());
    return all ? 0 : 1;
}

} // namespace Campaign
