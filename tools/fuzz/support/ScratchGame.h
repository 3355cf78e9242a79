#pragma once

// A game folder holding one fuzz input in each of the given data files, for targets
// whose readers take the game's own relative paths; it goes at the end of the run with
// whatever the readers left in it. It is entered only while an input runs: libFuzzer
// writes the corpus by the paths it was given.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "tools/fuzz/support/ScratchFile.h"

namespace KivoFuzz {

class ScratchGame {
public:
    // Every file lies under data/properties/.
    ScratchGame(const std::string& name, std::vector<std::string> files)
        : files(std::move(files)), holding(this->files.size(), false), present(this->files.size(), true), tree(name) {
        mkdir((Root() + "/data").c_str(), 0700);
        mkdir((Root() + "/data/properties").c_str(), 0700);
        for (const std::string& path : this->files) WriteWholeFile(Root() + "/" + path, nullptr, 0);
    }

    void Write(const uint8_t* data, size_t size) const {
        for (const std::string& path : files) WriteWholeFile(Root() + "/" + path, data, size);
    }

    // The input as the files at CHOSEN; the others are left empty (an earlier input in them
    // emptied once), so that no reader meets what an earlier input left while the folder
    // itself stays as it is.
    void WriteSome(const std::vector<size_t>& chosen, const uint8_t* data, size_t size) const {
        for (size_t i = 0; i < files.size(); ++i) {
            bool picked = false;
            for (size_t index : chosen) picked = picked || index == i;
            if (!picked && !holding[i]) continue;
            WriteWholeFile(Root() + "/" + files[i], data, picked ? size : 0);
            holding[i] = picked && size > 0;
        }
    }

    // The input as the one file at INDEX; the others are removed, so that no reader
    // meets what an earlier input left (only those still there: most inputs pick the
    // file the one before picked).
    void WriteOne(size_t index, const uint8_t* data, size_t size) const {
        for (size_t i = 0; i < files.size(); ++i) {
            if (i != index && !present[i]) continue;
            const std::string path = Root() + "/" + files[i];
            if (i == index) WriteWholeFile(path, data, size);
            else unlink(path.c_str());
            present[i] = i == index;
        }
    }

    // Makes the folder current until the returned guard goes.
    class Entered {
    public:
        explicit Entered(const ScratchGame& game) {
            if (!getcwd(here, sizeof here) || chdir(game.Root().c_str()) != 0) std::abort();
        }
        ~Entered() {
            if (chdir(here) != 0) std::abort();
        }
        Entered(const Entered&) = delete;
        Entered& operator=(const Entered&) = delete;

    private:
        char here[4096];
    };

    const std::string& Root() const { return tree.path; }
    const std::vector<std::string> files;

private:
    mutable std::vector<bool> holding; // which files hold an input's bytes
    mutable std::vector<bool> present; // which files WriteOne left in place (all, at first)
    const ScratchTree tree;
};

} // namespace KivoFuzz
