#pragma once

// The one naming of the temporary sibling an atomic save writes before it renames
// it over its file: "PATH.tmp<pid>-<n>". A process killed between the two leaves
// it behind; the sweep knows it by its form and removes it once its writer is gone.

#include <string>

namespace Kivo::Platform {

// A fresh sibling name of path for this process ("registry.txt.tmp4711-3").
std::string TempSiblingName(const std::string& path);
// The writer's process id when name has the temporary form, else 0.
long TempSiblingWriter(const std::string& name);
// Removes the temporary siblings in folder whose writers no longer run (and not
// this process's own, which may be writing); returns how many went.
int RemoveDeadTempFiles(const std::string& folder);

} // namespace Kivo::Platform
