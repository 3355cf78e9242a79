// profiletool [-folder=DIR] COMMAND: the player profiles of the game, in DIR or
// in the game's profile folder (the per-user data folder, "OrvanGames", "Zumbrel").
//   list                   the players: those of the list "Users" and those
//                          with a profile file
//   show NAME              the four saved maps, and the per-level values
//                          RestorePendingValues builds from them
//   create NAME            writes an empty profile for a new player and adds
//                          NAME to the list; an existing player is refused
//   set NAME KEY VALUE     stores an Integer; KEY may be "Float:K", "Bool:K" or "String:K"
//   delete NAME            removes the profile and its entry in the list
// Names and keys are taken and shown as UTF-8; profiles hold Windows-1252.
// The settings store ("Last_User") is not touched. list and show change no file:
// a damaged one is reported and left where it is.

#include "game/data/FieldRanges.h"
#include "game/data/PlayerList.h"
#include "game/data/Profile.h"

#include "engine/foundation/Common.h"
#include "engine/platform/TextCodec.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>
#include "tools/support/ToolOptions.h"

namespace {

using GamePlay::Profile;
using Kivo::Platform::Cp1252ToUtf8;
using Kivo::Platform::Utf8ToCp1252;

int Usage() {
    std::fprintf(stderr, "usage: profiletool [-folder=DIR] list | show NAME | create NAME | set NAME KEY VALUE | delete NAME\n");
    return 2;
}

int Fail(const std::string& text) {
    std::fprintf(stderr, "profiletool: %s\n", text.c_str());
    return 1;
}

void Out(const std::string& line) { std::printf("%s\n", Cp1252ToUtf8(line).c_str()); }

int List(const std::string& folder) {
    // Reading only: a damaged list is reported and left as it is, and the
    // players whose files are present are listed all the same.
    GamePlay::PlayerList list(folder, true);
    for (const std::string& name : list.Names()) Out(name);
    if (!list.Damage().empty()) return Fail(list.Damage() + "; the players above are those with a profile file");
    return 0;
}

int Show(Profile& profile, const std::string& name) {
    profile.SetReadOnly(true); // showing changes no file, not even a damaged one
    if (!profile.LoadUser(name)) {
        if (!profile.LastDamage().empty()) return Fail(profile.LastDamage() + "; left as it is");
        return Fail("no profile for " + Cp1252ToUtf8(name) + " in " + profile.GetProfileFolder());
    }
    for (const auto& [id, value] : profile.Integers()) Out(Kivo::FormatToString("Integer %s = %d", id.c_str(), value));
    for (const auto& [id, value] : profile.Floats()) Out(Kivo::FormatToString("Float %s = %f", id.c_str(), value));
    for (const auto& [id, value] : profile.Strings()) Out("String " + id + " = \"" + value + "\"");
    for (const auto& [id, value] : profile.Bools()) Out("Bool " + id + " = " + (value ? "true" : "false"));
    profile.RestorePendingValues();
    for (const auto& [id, value] : profile.PendingLevelValues()) Out(Kivo::FormatToString("Pending %s = %d", id.c_str(), value));
    return 0;
}

int Create(Profile& profile, const std::string& name) {
    if (!Profile::IsPlayerName(name)) {
        return Fail("not a player name: \"" + Cp1252ToUtf8(name) + "\"");
    }
    const std::string path = profile.GetProfilePath(name);
    if (!path.empty() && Profile::ProfileFileExists(path)) return Fail(Cp1252ToUtf8(name) + " already has a profile, " + path + "; left as it is");
    // The player's file first, then the list: a kill in between leaves a file
    // the list takes back, never a listed name without a file.
    if (!profile.CreateUser(name)) return Fail("cannot write " + path);
    GamePlay::PlayerList list(profile);
    if (!list.Add(name)) return Fail("cannot write the player list in " + profile.GetProfileFolder());
    return 0;
}

int Set(Profile& profile, const std::string& name, const std::string& key, const std::string& value) {
    if (!profile.LoadUser(name)) {
        if (!profile.LastDamage().empty()) return Fail(profile.LastDamage());
        return Fail("no profile for " + Cp1252ToUtf8(name));
    }
    const size_t colon = key.find(':');
    const std::string kind = colon == std::string::npos ? "Integer" : key.substr(0, colon);
    const std::string id = colon == std::string::npos ? key : key.substr(colon + 1);
    if (kind == "Integer") {
        int number = 0;
        if (!FieldRanges::IsWholeNumber(value) || !Kivo::StringToInt(value, &number)) return Fail("not a whole number in range: " + value);
        const std::string refusal = FieldRanges::Refusal(FieldRanges::OfProfileInteger(id), number);
        if (!refusal.empty()) return Fail(key + " " + value + " " + refusal);
        profile.SetInteger(id, number);
    } else if (kind == "Float") {
        double number = 0;
        if (!Kivo::StringToDouble(value, &number)) return Fail("not a number: " + value);
        profile.SetFloat(id, number);
    } else if (kind == "Bool") {
        if (value != "true" && value != "false") return Fail("not true or false: " + value);
        profile.SetBool(id, value == "true");
    } else if (kind == "String") {
        profile.SetString(id, value);
    } else {
        return Fail("unknown kind " + kind);
    }
    return profile.SaveUser() ? 0 : Fail("cannot write " + profile.GetProfilePath(name));
}

int Delete(Profile& profile, const std::string& name) {
    if (name == Profile::kUsersName) return Fail("the player list is not a player");
    const bool removed = profile.DeleteUser(name);
    GamePlay::PlayerList list(profile);
    const std::vector<std::string> names = list.Names();
    if (std::find(names.begin(), names.end(), name) != names.end() && !list.Remove(name)) return Fail("cannot write the player list");
    return removed ? 0 : Fail("no profile file for " + Cp1252ToUtf8(name));
}

} // namespace

const ToolOptions::Spec kOptions{"profiletool",
                                 "usage: profiletool [-folder=DIR] list | show NAME | create NAME | set NAME KEY VALUE | delete NAME\n",
                                 {{"-folder", ToolOptions::Option::Text}},
                                 1, INT_MAX};

int main(int argc, char** argv) {
    ToolOptions::Check(argc, argv, kOptions);
    std::vector<std::string> args;
    std::string folder;
    bool folderGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (args.empty() && arg.rfind("-folder=", 0) == 0) {
            folder = arg.substr(8);
            folderGiven = true;
        } else {
            args.push_back(args.empty() ? arg : Utf8ToCp1252(arg));
        }
    }
    if (args.empty()) return Usage();
    if (!folderGiven) folder = Profile::GetInstance().GetProfileFolder();
    Profile profile(folder, nullptr, "");
    const std::string& command = args[0];
    int status = 2;
    if (command == "list" && args.size() == 1) status = List(folder);
    else if (command == "show" && args.size() == 2) status = Show(profile, args[1]);
    else if (command == "create" && args.size() == 2) status = Create(profile, args[1]);
    else if (command == "set" && args.size() == 4) status = Set(profile, args[1], args[2], args[3]);
    else if (command == "delete" && args.size() == 2) status = Delete(profile, args[1]);
    else return Usage();
    return std::fflush(stdout) == 0 ? status : 1;
}
