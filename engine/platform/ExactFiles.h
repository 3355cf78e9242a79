#pragma once
// Files by their exact names, never through the case-insensitive resolver: what
// the savers (settings, profiles) need so that names differing in case stay apart.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace Kivo::Platform {

struct FileStatus {
    bool isRegular = false;
    bool isDirectory = false;
    bool isSymbolicLink = false; // only when the link itself was asked for
    uint64_t size = 0;
    int64_t modifiedUnixNanos = 0;
};

// False when nothing has that name. followLinks false describes a symbolic link itself.
bool GetFileStatus(const std::string& path, FileStatus* status, bool followLinks = true);
// The names in the folder, "." and ".." left out, in no set order; empty when it cannot be read.
std::vector<std::string> ListFolderNames(const std::string& folder);
// Removes the file (a symbolic link itself, never a folder).
bool RemoveExactFile(const std::string& path);
// Gives the file the new name in one step, replacing a file that had it.
bool RenameExactFile(const std::string& from, const std::string& to);
// Moves the file to a name nobody has yet: NameTaken leaves both alone.
enum class MoveAsideResult { Moved, NameTaken, Failed };
MoveAsideResult MoveFileAside(const std::string& from, const std::string& to);
// The folder and every missing parent, private to the user; true when it exists afterwards.
bool MakePrivateFolders(const std::string& folder);
// The whole file. Missing: no such file (or folder on the way).
enum class ReadResult { Read, Missing, Unreadable };
ReadResult ReadWholeFile(const std::string& path, std::string* bytes);
// What tells an open file's bytes apart from any other: equal stamps, the same file
// unchanged. False when there is none, or when the file changed so lately (3 s) that
// another change within the same step of a coarse clock could leave its times as they were.
bool GetSettledFileStamp(std::FILE* file, std::string* stamp);

} // namespace Kivo::Platform
