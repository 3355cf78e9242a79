#pragma once

#include <string>
#include <vector>

#include "game/data/Profile.h"

namespace GamePlay {

// The list of local players, the profile "Users", kept in a profile object of
// its own beside the current player's, so that reading or writing the list
// never touches the player's values or files, nor "Last_User". A player whose
// profile file is present is always listed, even when the list file lost it
// (cut, damaged, or a create killed between the two writes).
class PlayerList {
public:
    explicit PlayerList(Profile& players);
    // The list of a profile folder; a reading list changes no file.
    PlayerList(const std::string& folder, bool readOnly);

    // The names, in ascending order: the list's and those of the profile files.
    std::vector<std::string> Names();
    // Adds the name, creating the list on first use; false when it was not written.
    bool Add(const std::string& name);
    bool Remove(const std::string& name);
    // Why the list file could not be read, when it could not (moved aside, or
    // left as it is by a reading list); empty otherwise.
    const std::string& Damage() const { return damage; }

private:
    bool Open();
    bool LoadList();
    Profile list;
    std::string damage;
};

} // namespace GamePlay
