#include "game/data/PlayerList.h"

#include <algorithm>

namespace GamePlay {

PlayerList::PlayerList(Profile& players) : list(players.GetProfileFolder(), nullptr, std::string()) {}

PlayerList::PlayerList(const std::string& folder, bool readOnly) : list(folder, nullptr, std::string()) {
    list.SetReadOnly(readOnly);
}

bool PlayerList::LoadList() {
    if (list.LoadUser(Profile::kUsersName)) return true;
    const std::string path = list.GetProfilePath(Profile::kUsersName);
    const std::string aside = list.TakeSetAsidePath();
    if (!aside.empty()) damage = path + " could not be read; kept as " + aside;
    else if (!path.empty() && Profile::ProfileFileExists(path)) damage = path + " could not be read";
    return false;
}

bool PlayerList::Open() {
    // A list that cannot be read starts empty; Add and Remove save it at once.
    if (!LoadList() && !list.StartUser(Profile::kUsersName)) return false;
    // The files are the players; a list that lost one takes it back.
    for (const std::string& name : list.PlayerFileNames()) list.SetString(name, std::string());
    return true;
}

std::vector<std::string> PlayerList::Names() {
    std::vector<std::string> names;
    // A name no new player could take ("../evil", "a/b") names no file of the folder:
    // it is left out, and the list's file is left as it is.
    if (LoadList())
        for (const std::string& name : list.GetStringIds())
            if (Profile::IsPlayerName(name)) names.push_back(name);
    for (const std::string& name : list.PlayerFileNames())
        if (!std::binary_search(names.begin(), names.end(), name)) names.insert(std::upper_bound(names.begin(), names.end(), name), name);
    return names;
}

bool PlayerList::Add(const std::string& name) {
    if (!Open()) return false;
    list.SetString(name, std::string());
    return list.SaveUser();
}

bool PlayerList::Remove(const std::string& name) {
    if (!Open()) return false;
    list.EraseString(name);
    return list.SaveUser();
}

} // namespace GamePlay
