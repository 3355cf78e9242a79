#include "tests/support/TempDir.h"

#include "engine/platform/Folders.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace Kivo::Test {

TempDir::TempDir() {
    mPath = Platform::MakeUniqueFolder((std::filesystem::temp_directory_path() / "kivo-test-").generic_string());
    if (mPath.empty()) throw std::runtime_error("no temporary folder could be made");
}

TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(mPath, ignored);
}

std::string TempDir::File(const std::string& name) const { return mPath + "/" + name; }

std::string TempDir::Write(const std::string& name, const std::string& bytes) const {
    const std::filesystem::path path = File(name);
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    return path.string();
}

std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

} // namespace Kivo::Test
