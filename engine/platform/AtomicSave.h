#pragma once
// Saves that replace a file whole: the new bytes go to a fresh temporary sibling
// (TempFiles.h names it), reach the disk, and only then take the file's name, so
// that a crash at any moment leaves the old file or the new one, never neither.
#include <cstdio>
#include <string>

namespace Kivo::Platform {

// A new temporary sibling of path, open for writing; its name goes to tempPath.
// privateToUser: readable by the user only (else as fopen would make it). Null
// (and tempPath empty) when none could be made.
std::FILE* CreateTempSibling(const std::string& path, std::string& tempPath, bool privateToUser);
// Flushes and closes the file, puts its bytes on the disk and moves it over path.
// False, with the temporary removed and path untouched, when any step fails.
bool CommitTempSibling(std::FILE* file, const std::string& tempPath, const std::string& path);
// Closes the file and removes it: the save is abandoned.
void DiscardTempSibling(std::FILE* file, const std::string& tempPath);

} // namespace Kivo::Platform
