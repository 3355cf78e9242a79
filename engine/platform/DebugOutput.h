#pragma once

namespace Kivo::Platform {

// Stands in for the debugger output: text goes to stderr while debug output is on.
void DebugOutput(const char* text);
void SetDebugOutputEnabled(bool enabled);
bool IsDebugOutputEnabled();

} // namespace Kivo::Platform
