#pragma once

#include <string>
#include <vector>

#include "game/data/Profile.h"

namespace GameScreens {

// The list of local players, the profile "Users", kept in a profile object of
// its own beside the current player's, so that reading or writing the list
// never touches the player's values or files, nor "Last_User".
class PlayerList {
public:
    explicit PlayerList(GamePlay::Profile& players);

    // The names, in ascending order; empty without a list file.
    std::vector<std::string> Names();
    // Adds the name, creating the list on first use; false when it was not written.
    bool Add(const std::string& name);
    bool Remove(const std::string& name);

private:
    bool Open();
    GamePlay::Profile list;
};

} // namespace GameScreens
