#pragma once

#include <filesystem>
#include <string>

#include "tests/support/TempDir.h"

namespace ShellTest {

// A fresh game root folder made current for the test's life, as the game runs in it.
class DataRoot {
public:
    DataRoot() : previous(std::filesystem::current_path()) { std::filesystem::current_path(dir.Path()); }
    ~DataRoot() { std::filesystem::current_path(previous); }
    DataRoot(const DataRoot&) = delete;
    DataRoot& operator=(const DataRoot&) = delete;

    void Write(const std::string& name, const std::string& text) const { dir.Write(name, text); }
    void Folder(const std::string& name) const { std::filesystem::create_directories(dir.File(name)); }

private:
    Kivo::Test::TempDir dir;
    std::filesystem::path previous;
};

} // namespace ShellTest
