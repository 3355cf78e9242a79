#pragma once
// A whole regular file mapped read-only into memory (the archive), kept until
// the object goes.
#include <cstddef>
#include <cstdint>
#include <string>

namespace Kivo::Platform {

class MappedFile {
public:
    MappedFile() = default;
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    // Maps the file of that (already resolved) name. False, with why in error
    // ("cannot be opened (<reason>)", "is empty", "is not a regular file",
    // "cannot be mapped (<reason>)"), when it cannot.
    bool Open(const std::string& path, std::string* error);
    const uint8_t* Data() const { return mData; }
    size_t Size() const { return mSize; }
    // The file's last write when it was mapped.
    int64_t ModifiedUnixNanos() const { return mModifiedUnixNanos; }

private:
    const uint8_t* mData = nullptr;
    size_t mSize = 0;
    int64_t mModifiedUnixNanos = 0;
};

} // namespace Kivo::Platform
