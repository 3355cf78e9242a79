#pragma once

// The per-user folders in place of SHGetFolderPath. Callers append the company
// and product names. Both follow the XDG base-directory variables, which is
// also how tests point them at a temporary folder (on Windows too, where the
// known folders stand in otherwise).

#include <string>

namespace Kivo::Platform {

// $XDG_CONFIG_HOME, else $HOME/.config. No trailing separator; empty when no
// home folder can be found (files then go to the current folder).
std::string GetConfigFolder();
// $XDG_DATA_HOME, else $HOME/.local/share; otherwise as GetConfigFolder.
std::string GetDataFolder();
// $TMPDIR when it is absolute, else /tmp (on Windows the user's temporary folder).
std::string GetTempFolder();
// Makes a new folder named prefix plus six characters nobody has used; its
// path, or empty when none could be made.
std::string MakeUniqueFolder(const std::string& prefix);

} // namespace Kivo::Platform
