// Feeds arbitrary bytes to the archive reader as a file, then opens and reads
// every record it accepted in the ways the engine reads files.

#include "engine/foundation/PakInterface.h"
#include "tools/fuzz/support/ScratchFile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

void ReadRecord(Kivo::PakInterface& pak, const std::string& key, const char* mode) {
    Kivo::PakFileHandle* handle = pak.FOpen(key, mode);
    if (!handle) return;
    char buffer[64];
    pak.FRead(buffer, 3, 5, handle);
    pak.FGetS(buffer, sizeof buffer, handle);
    pak.UnGetC(pak.FGetC(handle), handle);
    pak.FSeek(handle, -7, SEEK_END);
    while (pak.FGetC(handle) >= 0) {}
    pak.FEof(handle);
    pak.FSeek(handle, 0, SEEK_SET);
    while (pak.FRead(buffer, 1, sizeof buffer, handle) > 0) {}
    pak.FClose(handle);
}

void Find(Kivo::PakInterface& pak, const std::string& pattern) {
    Kivo::PakFindData data;
    Kivo::PakFindHandle* handle = pak.FindFirstFile(pattern, &data);
    if (handle == Kivo::kInvalidFindHandle) return;
    while (pak.FindNextFile(handle, &data)) {}
    pak.FindClose(handle);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const KivoFuzz::ScratchFile archive(".pak");
    const std::string& path = archive.Write(data, size);

    Kivo::PakInterface pak; // not put in use: the program's interface already is
    if (!pak.AddPakFile(path)) return 0;
    for (const auto& [key, record] : pak.GetRecords()) {
        if (record.start == 0) continue; // the archive itself
        ReadRecord(pak, key, "rb");
        ReadRecord(pak, key, "r");
        const size_t separator = key.rfind('\\');
        if (separator != std::string::npos) Find(pak, key.substr(0, separator + 1) + "*");
    }
    return 0;
}
