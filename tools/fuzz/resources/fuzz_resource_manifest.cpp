// The resource manifest reader on arbitrary bytes, read as a file through the
// file layer, then the group counts and one step-by-step load of every group
// (with no application, every load fails cleanly).

#include "engine/app/ResourceManager.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

const std::string& ScratchFile() {
    static const std::string path = [] {
        char pattern[] = "/tmp/fuzz_resource_manifest-XXXXXX";
        const int fd = mkstemp(pattern);
        if (fd < 0) std::abort();
        close(fd);
        static std::string name = pattern;
        std::atexit([] { unlink(name.c_str()); });
        return name;
    }();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FILE* file = std::fopen(ScratchFile().c_str(), "wb");
    if (!file) std::abort();
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    Kivo::ResourceManager manager(nullptr);
    const bool ok = manager.ReadManifestFile(ScratchFile());
    if (ok == manager.HadError()) std::abort(); // the result must agree with the error record
    for (const auto* map : {&manager.GetImageMap(), &manager.GetSoundMap(), &manager.GetFontMap()})
        for (const auto& [id, res] : *map) {
            if (res->mId != id) std::abort();
            manager.GetNumResources(res->mGroup);
            manager.StartLoadResources(res->mGroup);
            while (manager.LoadNextInGroup()) {
            }
        }
    return 0;
}
