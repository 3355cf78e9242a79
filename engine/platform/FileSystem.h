#pragma once

// File-system services in place of the Windows ones. Engine paths may use '\'
// and any letter case; every disk lookup goes through ResolvePath.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace Kivo::Platform {

// Turns '\' into '/' and matches each component case-insensitively against
// what is on disk (an exact match wins). Components that do not exist are kept
// as written, so the result can name a file about to be created.
std::string ResolvePath(const std::string& path);

struct DirEntry {
    std::string name;         // the name within its folder
    bool isDirectory = false; // a real folder; a link to one is not, so tree walks stay in the tree
    bool isSymbolicLink = false;
    uint64_t size = 0;
    int64_t modifiedUnixNanos = 0;
};

// The entries of one folder whose names match a wildcard pattern ('*' and '?',
// compared ignoring case), e.g. "data/images/*.png". "." and ".." are left out;
// "*.*" matches every name, as "*" does. Entries come sorted by name. Size and
// time follow a symbolic link.
std::vector<DirEntry> ListDirectory(const std::string& pattern);

bool PathExists(const std::string& path);      // exact name after resolving; no wildcards
bool IsDirectory(const std::string& path);     // follows symbolic links
bool MakeDirectory(const std::string& path);   // one level; false when it fails or exists
bool RemoveDirectory(const std::string& path); // an empty folder; never follows symbolic links
bool RemoveFile(const std::string& path);      // a symbolic link is removed, not its target
bool GetFileSize(const std::string& path, uint64_t* size); // false for a folder
std::string GetCurrentDir();
// True when the open stream is a folder (the Linux C library opens one for reading).
bool IsOpenFolder(std::FILE* file);                   // ends without a separator ("/" itself excepted)
// Why a file cannot be read, for messages: "missing", "a folder" or
// "unreadable (<reason>)"; empty when it opens for reading.
std::string DescribeUnreadable(const std::string& path);

} // namespace Kivo::Platform
