// The profile reader on a file read through the file layer; what it accepts
// is written back as a profile and must read again, with the same integers.

#include "game/data/Profile.h"

#include "engine/foundation/XMLParser.h"
#include "tools/fuzz/support/ScratchFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const KivoFuzz::ScratchFile input(".xml");
    static const KivoFuzz::ScratchFile output(".xml");
    const std::string& path = input.Write(data, size);

    GamePlay::Profile profile("", nullptr, "");
    Kivo::XMLParser parser;
    if (!parser.OpenFile(path)) std::abort();
    profile.ParseXml(parser);
    if (parser.HasFailed()) return 0;

    if (!profile.WriteFile(output.Path())) std::abort();
    GamePlay::Profile again("", nullptr, "");
    if (!again.LoadFile(output.Path()) || again.Integers() != profile.Integers() || again.Bools() != profile.Bools()) {
        std::abort();
    }
    return 0;
}
