#include "game/screens/PlayerList.h"

namespace GameScreens {

PlayerList::PlayerList(GamePlay::Profile& players) : list(players.GetProfileFolder(), nullptr, std::string()) {}

bool PlayerList::Open() { return list.LoadUser(GamePlay::Profile::kUsersName) || list.CreateUser(GamePlay::Profile::kUsersName); }

std::vector<std::string> PlayerList::Names() {
    if (!list.LoadUser(GamePlay::Profile::kUsersName)) return {};
    return list.GetStringIds();
}

bool PlayerList::Add(const std::string& name) {
    if (!Open()) return false;
    list.SetString(name, std::string());
    return list.SaveUser();
}

bool PlayerList::Remove(const std::string& name) {
    if (!list.LoadUser(GamePlay::Profile::kUsersName)) return false;
    list.EraseString(name);
    return list.SaveUser();
}

} // namespace GameScreens
