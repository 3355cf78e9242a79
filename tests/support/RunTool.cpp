#include "tests/support/RunTool.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sys/wait.h>

namespace Kivo::Test {

namespace {

std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

} // namespace

ToolRun RunTool(const std::string& name, const std::vector<std::string>& arguments, const std::string& folder) {
    const std::filesystem::path tool =
        std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "bin" / name;
    ToolRun run;
    if (!std::filesystem::exists(tool)) {
        ADD_FAILURE() << tool << " is missing: build the " << name << " target";
        return run;
    }
    std::string command = folder.empty() ? "" : "cd " + Quoted(folder) + " && ";
    command += Quoted(tool.string());
    for (const std::string& argument : arguments) command += " " + Quoted(argument);
    command += " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char chunk[4096];
    size_t got;
    while ((got = fread(chunk, 1, sizeof chunk, pipe)) > 0) run.output.append(chunk, got);
    const int status = pclose(pipe);
    if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    return run;
}

} // namespace Kivo::Test
