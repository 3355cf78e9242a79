#include "engine/platform/MappedFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Kivo::Platform {

MappedFile::~MappedFile() {
    if (mData) ::munmap(const_cast<uint8_t*>(mData), mSize);
}

bool MappedFile::Open(const std::string& path, std::string* error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        *error = std::string("cannot be opened (") + std::strerror(errno) + ")";
        return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size <= 0) {
        ::close(fd);
        *error = info.st_size == 0 ? "is empty" : "is not a regular file";
        return false;
    }
    const size_t fileSize = static_cast<size_t>(info.st_size);
    void* view = ::mmap(nullptr, fileSize, PROT_READ, MAP_PRIVATE, fd, 0);
    ::close(fd); // the mapping keeps the file
    if (view == MAP_FAILED) {
        *error = std::string("cannot be mapped (") + std::strerror(errno) + ")";
        return false;
    }
    if (mData) ::munmap(const_cast<uint8_t*>(mData), mSize);
    mData = static_cast<const uint8_t*>(view);
    mSize = fileSize;
    mModifiedUnixNanos = static_cast<int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    return true;
}

} // namespace Kivo::Platform
