#pragma once

#include <string>

namespace Kivo::Test {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return mPath; }
    // Path() + "/" + name
    std::string File(const std::string& name) const;
    // Writes bytes to Path()/name (folders along the way are created) and returns the full path.
    std::string Write(const std::string& name, const std::string& bytes) const;

private:
    std::string mPath;
};

std::string ReadWholeFile(const std::string& path);

} // namespace Kivo::Test
