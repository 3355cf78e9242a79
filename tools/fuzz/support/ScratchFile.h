#pragma once

// The engine's readers take file names, so a fuzz target writes each input to
// one scratch file (with the extension its reader expects) that lives for the
// whole run and is removed at its end.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <system_error>
#include <unistd.h>

namespace KivoFuzz {

// Where scratch files go: memory when the system has a memory folder, so that
// writing and syncing each input costs no disk time, else the temporary folder.
inline std::string ScratchFolder() {
    return access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
}

// Writes one input as a whole file; a target cannot go on without it. Straight to the
// file, without a stream's buffer: it is written once per input.
inline void WriteWholeFile(const std::string& path, const uint8_t* data, size_t size) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) std::abort();
    for (size_t done = 0; done < size;) {
        const ssize_t n = write(fd, data + done, size - done);
        if (n <= 0) std::abort();
        done += static_cast<size_t>(n);
    }
    if (close(fd) != 0) std::abort();
}

// Removes the files of a scratch folder: what the last input left, and its kept-aside copies.
// Those named in kept stay, for a target that writes them over next.
inline void EmptyFolder(const std::string& path, std::initializer_list<const char*> kept = {}) {
    DIR* folder = opendir(path.c_str());
    if (!folder) return;
    while (const dirent* entry = readdir(folder)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        if (std::any_of(kept.begin(), kept.end(), [&name](const char* keep) { return name == keep; })) continue;
        unlink((path + "/" + name).c_str());
    }
    closedir(folder);
}

// A folder of its own in the scratch place, removed with all it holds when it goes:
// a target keeps it in a static, so it goes at the end of the run.
class ScratchTree {
public:
    explicit ScratchTree(const std::string& name) {
        std::string pattern = ScratchFolder() + "/kivo_fuzz_" + name + "_XXXXXX";
        if (!mkdtemp(pattern.data())) std::abort();
        path = pattern;
    }
    ~ScratchTree() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    ScratchTree(const ScratchTree&) = delete;
    ScratchTree& operator=(const ScratchTree&) = delete;

    std::string path;
};

// One scratch file in a folder of its own: readers that look for files beside the one
// they read (a picture's alpha, an effect's textures) list a near-empty folder, not the
// whole shared scratch place.
class ScratchFile {
public:
    explicit ScratchFile(const char* extension = "") : folder("file") {
        path = folder.path + "/input" + extension;
        WriteWholeFile(path, nullptr, 0);
    }
    ~ScratchFile() { unlink(path.c_str()); }
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    // Replaces the file's contents with prefix + data; returns its path.
    const std::string& Write(const uint8_t* data, size_t size, const std::string& prefix = {}) const {
        FILE* file = std::fopen(path.c_str(), "wb");
        if (!file) std::abort();
        if (!prefix.empty() && std::fwrite(prefix.data(), 1, prefix.size(), file) != prefix.size()) std::abort();
        if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
        if (std::fclose(file) != 0) std::abort();
        return path;
    }

    const std::string& Path() const { return path; }

private:
    const ScratchTree folder;
    std::string path;
};

} // namespace KivoFuzz
