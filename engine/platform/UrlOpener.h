#pragma once

// Opening a web address in the user's browser, in place of the shell's "open".

#include <string>

namespace Kivo::Platform {

// Only "http://" and "https://" addresses (scheme in any letter case) with no
// control characters pass; anything else could make the opener run a program
// or read a local file.
bool IsOpenableUrl(const std::string& url);

// Starts "xdg-open" with the address as its one argument (never through a
// shell; on Windows the shell's "open" of the address) and does not wait for the browser. False when the address is refused
// or the opener could not be started.
bool OpenUrl(const std::string& url);

// The program started instead of "xdg-open" (tests); empty restores it.
void SetUrlOpenerProgram(const std::string& program);

} // namespace Kivo::Platform
