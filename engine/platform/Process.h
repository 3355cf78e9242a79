#pragma once

// The running process as the engine's start-up sees it.

#include <string>

namespace Kivo::Platform {

// The program file's full path; empty when it cannot be found.
std::string GetExecutablePath();
// Makes the folder the current directory; false when it cannot.
bool ChangeWorkingDirectory(const std::string& folder);

// The process's command line in the single-text form the engine splits: the
// program path first, then each argument, separated by spaces; the program
// path and any argument holding a space are put in double quotes.
std::string GetProcessCommandLine();

// This process's id, as the system numbers processes.
long GetProcessId();
// True when a process of that id runs (also one that is not ours to signal).
bool IsProcessRunning(long pid);
// Sets a variable of this process's environment, as getenv then reads it.
void SetEnvironmentValue(const std::string& name, const std::string& value);
void UnsetEnvironmentValue(const std::string& name);
// The name the user logged in with (UTF-8); empty when the system gives none.
std::string GetLoginName();
// Gives the memory the process has freed back to the system where the allocator keeps
// it (many freed pictures leave their pages in the heap otherwise).
void ReturnFreedMemory();

// The crash test: a memory-access fault on the calling thread, as an
// unhandled one reaches the crash handler.
[[noreturn]] void RaiseAccessFault();

} // namespace Kivo::Platform
