// The settings file reader: any bytes either fail cleanly or parse into
// contents that survive writing and reading back unchanged.
#include "engine/platform/SettingsFile.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using Kivo::Platform::SettingsFile;
    SettingsFile contents;
    if (!SettingsFile::Parse(std::string(reinterpret_cast<const char*>(data), size), &contents)) return 0;
    const std::string text = contents.Format();
    SettingsFile again;
    if (!SettingsFile::Parse(text, &again) || !(again == contents) || again.Format() != text) std::abort();
    return 0;
}
