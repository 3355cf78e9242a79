// The resource manifest reader on arbitrary bytes, read as a file through the
// file layer; then every entry must be found in its group's list and the
// counts must agree with the maps.

#include "engine/app/ResourceManager.h"
#include "tools/fuzz/support/ScratchFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const KivoFuzz::ScratchFile scratch(".xml");
    const std::string& path = scratch.Write(data, size);

    Kivo::ResourceManager manager(nullptr);
    const bool ok = manager.ReadManifestFile(path);
    if (ok == manager.HadError()) std::abort(); // the result must agree with the error record
    int total = 0;
    for (const auto* map : {&manager.GetImageMap(), &manager.GetSoundMap(), &manager.GetFontMap()})
        for (const auto& [id, res] : *map) {
            if (res->mId != id) std::abort();
            ++total;
            const Kivo::ResourceManager::ResList* list = manager.GetGroupList(res->mGroup);
            if (!list) std::abort();
            bool listed = false;
            for (const Kivo::ResourceManager::BaseRes* entry : *list) listed = listed || entry == res.get();
            if (!listed) std::abort();
        }
    if (manager.GetNumResources("") != total) std::abort();
    return 0;
}
