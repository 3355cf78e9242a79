#pragma once

// Runs one of the build's programs (placed in bin/ beside tests/) with its
// arguments, and gives what it printed on both streams and its exit code.

#include <string>
#include <vector>

namespace Kivo::Test {

struct ToolRun {
    std::string output; // stdout, then stderr
    int exitCode = -1;  // -1: it could not run
};

// Fails the calling test when the program is missing. Runs in folder when one is given.
ToolRun RunTool(const std::string& name, const std::vector<std::string>& arguments, const std::string& folder = "");

} // namespace Kivo::Test
