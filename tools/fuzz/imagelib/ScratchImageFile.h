#pragma once

// The image readers take file names, so each input is written to one scratch
// file (with the reader's extension) that lives for the whole run.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace KivoFuzz {

class ScratchImageFile {
public:
    explicit ScratchImageFile(const char* extension) {
        std::string pattern = std::string("/tmp/fuzz_image_XXXXXX") + extension;
        const int fd = mkstemps(pattern.data(), static_cast<int>(std::string(extension).size()));
        if (fd < 0) std::abort();
        close(fd);
        path = pattern;
    }
    ~ScratchImageFile() { unlink(path.c_str()); }

    const std::string& Write(const uint8_t* data, size_t size) const {
        FILE* file = std::fopen(path.c_str(), "wb");
        if (!file) std::abort();
        if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
        std::fclose(file);
        return path;
    }

private:
    std::string path;
};

} // namespace KivoFuzz
